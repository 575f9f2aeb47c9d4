/*
 * Starts automatic play of a level inside the running game. It sets the clock's speed, refreshes
 * the level cache from the tools server if one is named, and switches scenes only when the cache
 * has a record of the level. The player can join only once the level scene is up, so a helper
 * under the keep-alive root survives the switch and adds it then.
 */
#include "devtools/autoplay/AutoPlayStart.h"

#include <algorithm>

#include "board/flow/GameManager.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "devtools/autoplay/AutoTestInputController.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scenes.h"
#include "runtime/time/Clock.h"

namespace lark::devtools {
namespace {

// Waits across the switch for the level scene, and puts the automatic player into it.
class AutoPlayHandOver final : public rt::Behaviour {
private:
    void Update() override {
        // Tried again each frame until the scene is active and its GameManager exists.
        if (rt::Scenes::Current().activeName() != "Ingame" || !GameManager::Instance()) return;
        rt::GameObject::Create("AutoPlayer").Add<AutoTestInputController>().autoPlay = true;
        // The helper goes once its work is done, or it would add another player in the next frame.
        gameObject().Destroy();
    }
};

}  // namespace

bool StartAutoPlay(const std::string& toolsServer) {
    GlobalDataStorage& settings = *GlobalDataStorage::Instance();
    const int level = settings.AutoPlayStartLevel;
    // A negative setting becomes 0.
    rt::Clock::Current().timeScale = static_cast<float>(std::max(settings.AutoPlayTimeScale, 0));
    if (!DataManager::Instance()->HasAllData()) {
        rt::LogError("Level {0} cannot start for automatic play: the data has not loaded", level);
        return false;
    }
    GameLevelDataContainer& cache = DataManager::LevelData();
    if (!toolsServer.empty()) {
        if (auto fetched = FetchLevelFromToolsServer(toolsServer, level)) {
            cache.UpdateLevelData(*fetched);
        } else {
            // Only a warning, since a record already in the cache can still serve.
            rt::LogWarning("Level {0} was not fetched: {1}", level, fetched.error());
        }
    }
    // The last download may be of another level, so its gid has to match.
    const bool fetched =
        cache.lastDownloadedLevelData && cache.lastDownloadedLevelData->gid == level;
    const bool stored =
        std::ranges::find(cache.levelDataList, level, &LevelData::gid) != cache.levelDataList.end();
    if (!fetched && !stored) {
        rt::LogError("Level {0} is not in the level cache: automatic play does not start", level);
        return false;
    }
    settings.loadLevelData = cache.GetLevelData(level);
    // The helper must be in place before the switch, to be there when the new scene comes up.
    EnsureKeepAliveRoot().CreateChild("AutoPlayHandOver").Add<AutoPlayHandOver>();
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    return true;
}

}  // namespace lark::devtools
