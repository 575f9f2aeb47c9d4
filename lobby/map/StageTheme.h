#pragma once

#include <array>
#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"

namespace rt {
class Image;
}

namespace lark {

// How one of the ten themes of the map looks.
struct StageThemeData {
    int Sid = 0;
    std::string ThemeName;
    rt::Color BGLobby;
    rt::Color BGBlur;  // The lobby behind a stage the player has not reached.
    rt::Color StageBallIcon;
};

// The ten themes, by index. The map repeats them from stage 11 on.
class StageThemeDB {
public:
    static constexpr int kThemeCount = 10;

    // Null for an index without a theme, after an error line.
    static const StageThemeData* GetThemeData(int themeIndex);
    static int StageCount() { return kThemeCount; }
};

// The lobby's background, painted in a stage's theme.
class ThemeManager final : public rt::Behaviour {
public:
    static ThemeManager* Instance() { return instance_; }

    rt::Ref<rt::Image> BGLobby;

    static int GetThemeIndexByStageNum(int stageNum);
    void SetTheme(int themeIndex);
    int currentTheme() const { return currentTheme_; }

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<ThemeManager> instance_;
    int currentTheme_ = 0;
};

}  // namespace lark
