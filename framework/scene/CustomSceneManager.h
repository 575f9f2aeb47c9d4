#pragma once

#include <string>
#include <utility>

#include "runtime/core/Scenes.h"
#include "runtime/core/Static.h"

namespace lark {

// Loads scenes by plain name, past the SceneController.
class CustomSceneManager {
public:
    // Set by the developers' level picker: a failed level then leaves no statistics.
    static inline bool& IS_FROM_TEST_LOBBY = rt::Static<bool>(false);
    static inline std::string& lastSceneName = rt::Static<std::string>();

    static void ChangeScene(std::string sceneName) {
        rt::Scenes::Current().LoadAsync(std::move(sceneName));
    }

    static void ChangeScene(std::string lastScene, std::string sceneName) {
        lastSceneName = std::move(lastScene);
        ChangeScene(std::move(sceneName));
    }
};

}  // namespace lark
