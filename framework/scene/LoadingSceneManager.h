#pragma once

#include "runtime/core/Behaviour.h"

namespace lark {

struct LevelData;

// The loading scene of the developer tools: on from the lobby to the level, or back to the lobby.
class LoadingSceneManager final : public rt::Behaviour {
public:
    // The hand-over level, else back to the lobby with an error line.
    void Load();
    void OnFail();
    void OnComplete(const LevelData& level);

private:
    void Start() override;
};

class LoadingScene final : public rt::Behaviour {};
class LoadingSceneIngame final : public rt::Behaviour {};

}  // namespace lark
