/*
 * Drives scene switches through the static functions of SceneController and checks which scenes
 * load, in what order and after how many frames. The fixture registers three scenes whose load
 * callbacks append their names to one list, which is the record the tests compare. The callbacks
 * also ensure the keep-alive root, and destroying that root leaves no active controller. Later
 * tests cover a restart of the whole game and the loading scene, which forwards to a level or back
 * to the lobby.
 */
#include "framework/scene/SceneController.h"

#include "data/GlobalDataStorage.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/LoadingSceneManager.h"
#include "platform/files/Files.h"
#include "services/AssetBundleDataManager.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum EnumSceneNames;

class SceneControllerTest : public RuntimeTest {
protected:
    SceneControllerTest() {
        for (const std::string name : {"_1_Login", "Lobby", "Ingame"}) {
            // The name is captured by value because the callback runs long after the loop variable
            // is gone.
            runtime().scenes().Register(name, [this, name] {
                EnsureKeepAliveRoot();
                loaded.push_back(name);
            });
        }
        EnsureKeepAliveRoot();
        // One frame carries the new root past the frame of waking, which has a test of its own
        // below.
        RunFrames(1);
    }

    void Settle() {
        EXPECT_TRUE(RunUntil([] { return !SceneController::IsSwitching(); }, 100));
    }

    std::vector<std::string> loaded;
};

TEST_F(SceneControllerTest, ASwitchNamesItsTargetEarlyAndTakesAtLeastEightFrames) {
    std::vector<float> progress;
    SceneController::SwitchScene(Lobby, {this, [&](float share) { progress.push_back(share); }});
    RunFrames(2);
    // After two frames the target already counts as the current scene though nothing is loaded.
    // After seven the switch is still running, so the eighth is the earliest end.
    EXPECT_EQ(SceneController::ThisSceneName(), Lobby);
    EXPECT_THAT(loaded, IsEmpty());
    RunFrames(5);
    EXPECT_TRUE(SceneController::IsSwitching());

    Settle();
    EXPECT_THAT(loaded, ElementsAre("Lobby"));
    EXPECT_LT(progress.front(), 1);
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(SceneControllerTest, RequestsWhileBusyOrForTheCurrentSceneAreIgnored) {
    SceneController::SwitchScene(Lobby);
    SceneController::SwitchScene(Ingame);
    Settle();
    // The second request comes during a switch and the third names the scene already reached.
    // Twenty frames would be enough for a wrongly accepted request to show up in the list.
    SceneController::SwitchScene(Lobby);
    RunFrames(20);
    EXPECT_THAT(loaded, ElementsAre("Lobby"));
}

TEST_F(SceneControllerTest, ARequestInTheFrameOfWakingIsCarriedOut) {
    EnsureKeepAliveRoot().DestroyNow();
    // With the root destroyed no controller is active, so this request is dropped: Ingame is
    // missing from the list at the end.
    SceneController::SwitchScene(Ingame);
    EXPECT_FALSE(SceneController::IsActivated());

    EnsureKeepAliveRoot();
    SceneController::SwitchScene(Lobby);
    RunFrames(20);
    EXPECT_THAT(loaded, ElementsAre("Lobby"));
}

TEST_F(SceneControllerTest, ARequestAcceptedDuringTheFirstSwitchIsNotLost) {
    EnsureKeepAliveRoot().DestroyNow();
    EnsureKeepAliveRoot();
    SceneController::SwitchScene(Ingame);
    // Waiting for the list rather than for IsSwitching places the next request right after the
    // load, at the tail of the first switch.
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }));
    SceneController::SwitchScene(Lobby);
    RunFrames(30);
    EXPECT_THAT(loaded, ElementsAre("Ingame", "Lobby"));
}

TEST_F(SceneControllerTest, AnOlderControllerLeavingDoesNotUnregisterTheNewer) {
    // This controller registers after the one on the keep-alive root, so destroying the root
    // removes the older of the two.
    Spawn<SceneController>();
    EnsureKeepAliveRoot().DestroyNow();
    EXPECT_TRUE(SceneController::IsActivated());
}

TEST_F(SceneControllerTest, WithoutActivationTheLoadedSceneWaits) {
    SceneController::SwitchScene(Lobby, {}, false);
    // Thirty frames are more than a normal switch takes, so an empty list means that the scene is
    // held back until ActivateScene.
    RunFrames(30);
    EXPECT_THAT(loaded, IsEmpty());
    SceneController::ActivateScene();
    Settle();
    EXPECT_THAT(loaded, ElementsAre("Lobby"));
}

TEST_F(SceneControllerTest, ARestartClearsEverythingButTheStartUpObjects) {
    const auto record = config.folders.persistent / "cacheUserInfo.dat";
    ASSERT_TRUE(platform::WriteFileWhole(record, "{}"));
    AssetBundleDataManager::Instance()->InitAssetBundleLoader();
    PopupManager::Instance()->ShowPopup(CreatePopupLibrary().ExitPopup);
    // These references turn false once their object is destroyed, which lets the test ask after
    // the restart who survived.
    const rt::Ref<rt::GameObject> root = &EnsureKeepAliveRoot();
    const rt::Ref<DontDestroy> unmarked = &Spawn<DontDestroy>();
    const rt::Ref<DoNotDestroyObjects> marked = &Spawn<DoNotDestroyObjects>();
    // Parent and child both carry the component, yet the restart is expected to log a single error
    // line.
    marked->gameObject().CreateChild("Child").Add<DoNotDestroyObjects>();

    SceneController::ResetAndRestartGame();
    // The clean-up is checked before any frame runs, so it has to happen within the call; the
    // login scene loads later.
    EXPECT_FALSE(marked);
    EXPECT_THAT(TakeErrors(), ElementsAre("DoNotDestroyObjects"));
    EXPECT_FALSE(platform::FileExists(record));
    EXPECT_FALSE(AssetBundleDataManager::Instance()->IsReady());
    EXPECT_FALSE(PopupManager::Instance()->AreThereActivePopups());

    Settle();
    EXPECT_THAT(loaded, ElementsAre("_1_Login"));
    EXPECT_TRUE(root && unmarked);
}

TEST_F(SceneControllerTest, ARestartLoadsTheLoginSceneAlsoDuringASwitchAndFromThere) {
    SceneController::SwitchScene(Lobby);
    RunFrames(3);
    SceneController::ResetAndRestartGame();
    Settle();
    SceneController::ResetAndRestartGame();
    Settle();
    // The interrupted switch still completes its load of the lobby before the login scene follows.
    // The second restart loads the login scene again from itself, where a plain SwitchScene to the
    // current scene would be ignored.
    EXPECT_THAT(loaded, ElementsAre("Lobby", "_1_Login", "_1_Login"));
}

// From the lobby it goes on to the level handed over, network or none; without one it goes back
// with an error line rather than wait on its own screen.
TEST_F(SceneControllerTest, TheLoadingSceneMovesOnToTheHandedOverLevelElseBackToTheLobby) {
    runtime().scenes().Register("Loading", [this] { Spawn<LoadingSceneManager>(); });
    const auto level = std::make_shared<LevelData>();
    const struct {
        const char* from;
        bool online;
        bool handedOver;
        const char* reached;
    } cases[] = {{"Ingame", true, true, "Lobby"},
                 {"Lobby", false, true, "Ingame"},
                 {"Lobby", true, true, "Ingame"},
                 {"Lobby", true, false, "Lobby"}};
    for (const auto& [from, online, handedOver, reached] : cases) {
        device.reachable = online;
        // The cases share one runtime, so the field is set on each pass, to null as well;
        // otherwise the last case would find the level of the case before.
        GlobalDataStorage::Instance()->loadLevelData = handedOver ? level : nullptr;
        CustomSceneManager::ChangeScene(from, "Loading");
        RunSeconds(1.5f);
        EXPECT_EQ(runtime().scenes().activeName(), reached) << from << online << handedOver;
        EXPECT_EQ(TakeErrors().size(), handedOver ? 0u : 1u);
    }
}

}  // namespace
}  // namespace lark::test
