#pragma once

#include <optional>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"

namespace lark {

enum class PathType { Linear, CatmullRom };
// Which way an object would face along its path. Ours never turn, so every mode moves alike.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

struct TweenPath {
    std::vector<rt::Vec3> wayPoints;
    float duration = 1;
    PathType pathType = PathType::CatmullRom;
    PathMode pathMode = PathMode::Ignore;
    float delay = 0;
};

// Flies its object along a path that was drawn for a screen of 1920 by 1080.
class TweenPathControl final : public rt::Behaviour {
public:
    // Set by the template. Waking scales it to the screen and takes it over as `path`.
    std::optional<TweenPath> targetPath;
    const TweenPath& path() const { return path_; }

    void Do(rt::Delegate<> onComplete = {});

    // An index outside the path is an error line.
    void UpdateWayPoint(int index, rt::Vec3 point);
    void SetDestinationObject(const rt::GameObject& destination);

    static rt::Vec3 ChangeWayPositionByRatio(rt::Vec3 point);

private:
    void Awake() override;

    TweenPath path_;
};

}  // namespace lark
