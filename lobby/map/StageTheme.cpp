/*
 * Turns one base colour per theme into a clear look and a blurred one, and paints those looks onto
 * a three-part backdrop of sky, sun and hills. The theme table is built once, on first use, and
 * lookups hand out pointers and references into it. ThemeManager turns a stage number into a theme
 * index, fetches that theme's look and passes it to one of its two backdrops. A bad index is
 * logged, after which the look getters fall back to the first theme while SetTheme changes
 * nothing.
 */
#include "lobby/map/StageTheme.h"

#include <array>

#include "data/GameDefine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"

namespace lark {
namespace {

constexpr float kHillsShare = 0.4f;  // Of the backdrop's height, up from its floor.

// Splits 0xRRGGBB into channels from 0 to 1: 0x5d9b54 gives 93/255, 155/255 and 84/255, about
// 0.36, 0.61 and 0.33.
constexpr rt::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255,
            static_cast<float>((rgb >> 8) & 0xff) / 255, static_cast<float>(rgb & 0xff) / 255};
}

// Alpha is forced to 1, so a mixed colour is opaque whatever alpha its inputs carry; fading is
// left to the backdrop's group.
constexpr rt::Color Mix(rt::Color from, rt::Color to, float share) {
    return rt::Lerp(from, to, share).WithAlpha(1);
}

// The sky is the theme's colour paled, the hills the colour itself; blurred, both go toward grey
// and darken, as a stage seen through frosted glass.
ThemeLook Clear(rt::Color color) {
    // A channel of 0.2 becomes 0.56 in the sky and 0.32 in the hills, so the hills stay the
    // stronger of the two.
    return {Mix(color, {1, 1, 1}, 0.45f), Mix(color, {1, 1, 1}, 0.15f), false};
}
ThemeLook Blurred(rt::Color color) {
    const rt::Color grey{0.55f, 0.55f, 0.58f};
    const ThemeLook clear = Clear(color);
    // Grey goes in before black. A clear sky channel of 0.56 moves to about 0.557 toward the grey
    // 0.55, then loses a quarter and ends near 0.42.
    return {Mix(Mix(clear.sky, grey, 0.35f), {0, 0, 0}, 0.25f),
            Mix(Mix(clear.hills, grey, 0.35f), {0, 0, 0}, 0.2f), true};
}

// The table is a function-local static, so it is filled on the first call and its entries keep
// their addresses until the program ends. Callers may hold on to what the lookups return.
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
            // Sid is the position in the table, so reordering the list above changes which stages
            // get which theme.
            built[k] = {k, looks[k].first, Clear(color), Blurred(color), color};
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

// Keeps a copy of the look, then repaints the parts that exist. Alpha and the active state are
// untouched, so callers that fade or switch the backdrop do that themselves.
void ThemeBackdrop::Show(const ThemeLook& look) {
    look_ = look;
    if (sky) sky->color = look.sky;
    if (sun) {
        sun->sprite = {"", look.blurred ? "scenery_glow" : "disc"};
        // The sun has no colour of its own: it is the sky taken 40% of the way to white, and so
        // follows both the theme and the blur.
        sun->color = Mix(look.sky, {1, 1, 1}, 0.4f);
    }
    if (hills) {
        hills->sprite = {"", look.blurred ? "scenery_blur" : "scenery"};
        hills->color = look.hills;
    }
}

float ThemeBackdrop::alpha() const {
    return group ? group->alpha : 1;
}

void ThemeBackdrop::SetAlpha(float alpha) {
    if (group) group->alpha = alpha;
}

ThemeBackdrop& AddThemeBackdrop(rt::GameObject& parent, std::string name, float sunSize,
                                float floor) {
    namespace ui = rt::ui;
    rt::GameObject& root = ui::AddRect(parent, std::move(name), {});
    root.Get<rt::RectTransform>()->Stretch();
    auto& backdrop = root.Add<ThemeBackdrop>();
    backdrop.group = &root.Add<rt::CanvasGroup>();
    backdrop.group->blocksPointer = false;
    backdrop.sky = &ui::AddPanel(root, "Sky", {}, {}, 0);
    backdrop.sky->gameObject().Get<rt::RectTransform>()->Stretch();
    backdrop.sun = &ui::AddImage(root, "Sun", {}, {});
    auto& sun = *backdrop.sun->gameObject().Get<rt::RectTransform>();
    sun.anchorMin = sun.anchorMax = {0.74f, 0.8f};
    sun.sizeDelta = {sunSize, sunSize};
    backdrop.hills = &ui::AddImage(root, "Hills", {}, {});
    auto& hills = *backdrop.hills->gameObject().Get<rt::RectTransform>();
    hills.Stretch();
    // Only the top anchor is lowered, after Stretch, which leaves a band over the lowest 40% of
    // the parent.
    hills.anchorMax = {1, kHillsShare};
    // Shrinking the band by the floor and raising it by half of that lifts the bottom edge alone.
    // With a centred pivot, a parent 1000 high and a floor of 100, the band runs from 100 to 400.
    hills.sizeDelta = {0, -floor};
    hills.SetAnchoredPosition({0, floor / 2});
    return backdrop;
}

int ThemeManager::GetThemeIndexByStageNum(int stageNum) {
    const int index = (stageNum - 1) % GameDefine::CURRENT_THEME_MAX_COUNT;
    // The remainder keeps the sign of its left side, so stage 0 gives -1 and needs the count
    // added. With ten themes, stage 0 maps to 9, and stages 1 and 11 both map to 0.
    return index < 0 ? index + GameDefine::CURRENT_THEME_MAX_COUNT : index;
}

void ThemeManager::SetTheme(int themeIndex) {
    const StageThemeData* theme = StageThemeDB::GetThemeData(themeIndex);
    if (!theme) return;
    // Recorded before the backdrops are looked at, so currentTheme() is right even when neither is
    // set.
    currentTheme_ = themeIndex;
    if (BGBlur) BGBlur->gameObject().SetActive(false);
    if (!BGLobby) return;
    BGLobby->gameObject().SetActive(true);
    BGLobby->Show(theme->BGLobby);
}

// Leaves currentTheme_ and the clear backdrop as they are; a later SetTheme switches the blurred
// one off again.
void ThemeManager::SetBlur(int themeIndex) {
    if (!BGBlur) return;
    BGBlur->gameObject().SetActive(true);
    BGBlur->Show(StageThemeDB::GetBGLobbyBlur(themeIndex));
}

}  // namespace lark
