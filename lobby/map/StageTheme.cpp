#include "lobby/map/StageTheme.h"

#include "data/GameDefine.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Image.h"

namespace lark {
namespace {

constexpr rt::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255,
            static_cast<float>((rgb >> 8) & 0xff) / 255, static_cast<float>(rgb & 0xff) / 255};
}

constexpr rt::Color Dim(rt::Color color) {
    return {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f};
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
            built[k] = {k, looks[k].first, color, Dim(color), color};
        }
        return built;
    }();
    return themes;
}

}  // namespace

const StageThemeData* StageThemeDB::GetThemeData(int themeIndex) {
    if (themeIndex < 0 || themeIndex >= kThemeCount) {
        rt::LogError("StageThemeDBstage is not exist");
        return nullptr;
    }
    return &Themes()[themeIndex];
}

int ThemeManager::GetThemeIndexByStageNum(int stageNum) {
    const int index = (stageNum - 1) % GameDefine::CURRENT_THEME_MAX_COUNT;
    return index < 0 ? index + GameDefine::CURRENT_THEME_MAX_COUNT : index;
}

void ThemeManager::SetTheme(int themeIndex) {
    const StageThemeData* theme = StageThemeDB::GetThemeData(themeIndex);
    if (!theme) return;
    currentTheme_ = themeIndex;
    if (BGLobby) BGLobby->color = theme->BGLobby;
}

}  // namespace lark
