#pragma once

#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"

namespace rt {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace rt

namespace lark {

// How a background looks: a flat sky, a sun and a band of hills along the bottom; the blurred look
// softens every edge and dims it all.
struct ThemeLook {
    rt::Color sky;
    rt::Color hills;
    bool blurred = false;
    bool operator==(const ThemeLook&) const = default;
};

// How one of the ten themes of the map looks.
struct StageThemeData {
    int Sid = 0;
    std::string ThemeName;
    ThemeLook BGLobby;
    ThemeLook BGBlur;  // The lobby behind a stage the player has not reached.
    rt::Color StageBallIcon;
};

// The ten themes, by index. The map repeats them from stage 11 on.
class StageThemeDB {
public:
    static constexpr int kThemeCount = 10;

    // Null for an index without a theme, after an error line.
    static const StageThemeData* GetThemeData(int themeIndex);
    static int StageCount() { return kThemeCount; }
    // An index without a theme gives the first theme's, after the error line.
    static const ThemeLook& GetBGLobby(int themeIndex);
    static const ThemeLook& GetBGLobbyBlur(int themeIndex);
};

// One background over its object's rectangle, fading as a whole. Only the hills are a picture:
// a full-screen picture costs a software painter several milliseconds a frame, a flat sky next
// to nothing.
class ThemeBackdrop final : public rt::Behaviour {
public:
    rt::Ref<rt::CanvasGroup> group;
    rt::Ref<rt::Image> sky;
    rt::Ref<rt::Image> sun;
    rt::Ref<rt::Image> hills;

    const ThemeLook& look() const { return look_; }
    void Show(const ThemeLook& look);
    float alpha() const;
    void SetAlpha(float alpha);

private:
    ThemeLook look_;
};

// Fills the parent. The hills stand on a floor that far above its bottom edge, where something
// opaque lies over the backdrop anyway.
ThemeBackdrop& AddThemeBackdrop(rt::GameObject& parent, std::string name, float sunSize,
                                float floor = 0);

// The lobby's background, painted in a stage's theme, and its blurred copy for the stages ahead.
class ThemeManager final : public rt::Behaviour {
public:
    static ThemeManager* Instance() { return instance_; }

    rt::Ref<ThemeBackdrop> BGLobby;
    rt::Ref<ThemeBackdrop> BGBlur;

    static int GetThemeIndexByStageNum(int stageNum);
    // Shows the theme's clear background and hides the blurred one.
    void SetTheme(int themeIndex);
    void SetBlur(int themeIndex);
    int currentTheme() const { return currentTheme_; }

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<ThemeManager> instance_;
    int currentTheme_ = 0;
};

}  // namespace lark
