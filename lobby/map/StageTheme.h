#pragma once

#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"
#include "runtime/render/Sprite.h"

namespace rt {
class Image;
}

namespace lark {

// A backdrop: a picture and the colour it is painted in.
struct ThemeLook {
    rt::Sprite sprite;
    rt::Color tint;

    // Keeps the image's own alpha, which its fades own.
    void ApplyTo(rt::Image& image) const;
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

// The lobby's background, painted in a stage's theme, and its blurred copy for the stages ahead.
class ThemeManager final : public rt::Behaviour {
public:
    static ThemeManager* Instance() { return instance_; }

    rt::Ref<rt::Image> BGLobby;
    rt::Ref<rt::Image> BGBlur;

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
