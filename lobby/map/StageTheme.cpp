#include "lobby/map/StageTheme.h"

#include <array>

#include "data/GameDefine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Image.h"

namespace lark {
namespace {

constexpr rt::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255,
            static_cast<float>((rgb >> 8) & 0xff) / 255, static_cast<float>(rgb & 0xff) / 255};
}

// The backdrop's sky takes the theme's colour lightened, its hills the colour itself.
constexpr rt::Color Sky(rt::Color color) {
    return rt::Lerp(color, rt::Color{1, 1, 1}, 0.3f);
}

const std::array<StageThemeData, StageThemeDB::kThemeCount>& Themes() {
    static const std::array<StageThemeData, StageThemeDB::kThemeCount> themes = [] {
        constexpr std::array<std::pair<const char*, unsigned>, StageThemeDB::kThemeCount> looks{{
            {"Meadow", 0x5d9b54},
            {"Orchard", 0x8fae3c},
            {"Harbour", 0x3f7fa8},
            {"Dunes", 0xc79a52},
            {"Lantern Town", 0xa8553f},
            {"Glacier", 0x7fb3c7},
            {"Canyon", 0xa86d3f},
            {"Reef", 0x3fa89a},
            {"Moorland", 0x7a5d8f},
            {"Starfall", 0x3a4170},
        }};
        std::array<StageThemeData, StageThemeDB::kThemeCount> built;
        for (int k = 0; k < StageThemeDB::kThemeCount; ++k) {
            const rt::Color color = Hex(looks[k].second);
            built[k] = {k,
                        looks[k].first,
                        {{"", "scenery"}, Sky(color)},
                        {{"", "scenery_blur"}, Sky(color)},
                        color};
        }
        return built;
    }();
    return themes;
}

const StageThemeData& ThemeOrFirst(int themeIndex) {
    const StageThemeData* theme = StageThemeDB::GetThemeData(themeIndex);
    return theme ? *theme : Themes().front();
}

}  // namespace

void ThemeLook::ApplyTo(rt::Image& image) const {
    image.sprite = sprite;
    image.color = tint.WithAlpha(image.color.a);
}

const StageThemeData* StageThemeDB::GetThemeData(int themeIndex) {
    if (themeIndex < 0 || themeIndex >= kThemeCount) {
        rt::LogError("StageThemeDBstage is not exist");
        return nullptr;
    }
    return &Themes()[themeIndex];
}

const ThemeLook& StageThemeDB::GetBGLobby(int themeIndex) {
    return ThemeOrFirst(themeIndex).BGLobby;
}

const ThemeLook& StageThemeDB::GetBGLobbyBlur(int themeIndex) {
    return ThemeOrFirst(themeIndex).BGBlur;
}

int ThemeManager::GetThemeIndexByStageNum(int stageNum) {
    const int index = (stageNum - 1) % GameDefine::CURRENT_THEME_MAX_COUNT;
    return index < 0 ? index + GameDefine::CURRENT_THEME_MAX_COUNT : index;
}

void ThemeManager::SetTheme(int themeIndex) {
    const StageThemeData* theme = StageThemeDB::GetThemeData(themeIndex);
    if (!theme) return;
    currentTheme_ = themeIndex;
    if (BGBlur) BGBlur->gameObject().SetActive(false);
    if (!BGLobby) return;
    BGLobby->gameObject().SetActive(true);
    theme->BGLobby.ApplyTo(*BGLobby);
}

void ThemeManager::SetBlur(int themeIndex) {
    if (!BGBlur) return;
    BGBlur->gameObject().SetActive(true);
    StageThemeDB::GetBGLobbyBlur(themeIndex).ApplyTo(*BGBlur);
}

}  // namespace lark
