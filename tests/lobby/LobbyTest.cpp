/*
 * Drives the real game through its scenes for lobby tests: launch to the title, press on to the
 * lobby, play one winning level and return. Each step taps objects found by name and then waits
 * for the state that the next step needs, so the helpers depend on their order. Waiting goes
 * through Await, which pumps frames until a condition holds. The tests share the game's own
 * singletons (preferences, DataManager, the current world), and some helpers rewrite level data
 * there.
 */
#include "tests/lobby/LobbyTest.h"

#include "data/DataManager.h"
#include "framework/scene/SceneController.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "lobby/map/Stage.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/LoginScene.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "services/age/GoogleFamilyPolicyManager.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/PumpUntil.h"

namespace lark::test {

void LobbyTest::StoreAnAge(int age) {
    rt::Preferences& preferences = rt::Preferences::Current();
    preferences.SetInt(GoogleFamilyPolicyManager::GFPKey, age);
    preferences.SetString(
        GoogleFamilyPolicyManager::GFPRegDataKey,
        std::to_string(GoogleFamilyPolicyManager::ToStoredDate(rt::Clock::Current().UtcNow())));
    // Kept across a restart of the runtime too.
    preferences.Save();
}

void LobbyTest::LaunchToTitle() {
    LaunchGame(std::nullopt);
    ASSERT_TRUE(Await([] {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }));
}

// With level 0 the player's stored progress is left alone. With a level, the store is first filled
// to at least level 20, so a jump to 3 still leaves levels 4 to 20 on the map. Both changes come
// before the tap on Start, because the lobby builds its map from them.
void LobbyTest::LaunchToLobby(int level) {
    LaunchToTitle();
    if (level > 0) {
        StoreLevelsUpTo(std::max(level, 20));
        DataManager::MyInfo().LevelJump(level);
    }
    Tap("Start");
    AwaitLobby();
}

// Appends copies only above the present maximum, so existing levels keep their data and a second
// call with the same limit adds nothing. The list must hold at least one level to copy from.
void LobbyTest::StoreLevelsUpTo(int maxLevel) {
    GameLevelDataContainer& store = DataManager::LevelData();
    const LevelData first = *store.levelDataList.front();
    for (int gid = store.MaxLevel() + 1; gid <= maxLevel; ++gid) {
        auto copy = std::make_shared<LevelData>(first);
        copy->gid = gid;
        store.levelDataList.push_back(std::move(copy));
    }
}

void LobbyTest::AwaitLobby() {
    ASSERT_TRUE(Reaches("Lobby"));
    // The scene's name alone is not enough: the map must have cells and the switch must be over
    // before a tap can count on finding its target.
    ASSERT_TRUE(Await([] {
        const auto* map = rt::World::Current().Find<UIStageListController>();
        return map && map->vScrollView->cellCount() > 0 && !SceneController::IsSwitching();
    }));
    RunFrames(2);
}

void LobbyTest::ReenterLobby() {
    // The detour must be reached and its switch finished before going back. Otherwise AwaitLobby
    // could be satisfied by the lobby that is being left.
    rt::Scenes::Current().Register("_2_Lobby", [] {});  // Somewhere else for a moment.
    SceneController::SwitchScene(EnumSceneNames::_2_Lobby);
    ASSERT_TRUE(Reaches("_2_Lobby"));
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsSwitching(); }));
    SceneController::SwitchScene(EnumSceneNames::Lobby);
    AwaitLobby();
}

// Cells count from zero, with row 1 on top. Swapping (3, 1) and (2, 1) turns the top row from b1
// b1 b2 b1 b3 into b1 b1 b1 b2 b3, three b1 in a line, with the single move allowed.
LevelData EasyLevel(int gid) {
    LevelData level = LevelFromPicture(R"(
        b1 b1 b2 b1 b3
        b4 b5 b4 b4 b5)");
    level.gid = gid;
    level.goal_data = "b1_3";
    level.move = 1;
    return level;
}

void LobbyTest::WinTheNextLevel() {
    // The stored level is overwritten in place before its ball is tapped, so it must already exist
    // in the store, and it stays easy afterwards.
    const int gid = DataManager::MyInfo().GetCurrentGameLevel();
    *DataManager::LevelData().GetLevelData(gid) = EasyLevel(gid);
    DataManager::GameInfo().tutorialIngameList.clear();  // Its rows teach the shipped board.
    const auto* map = rt::World::Current().Find<UIStageListController>();
    ASSERT_NE(map, nullptr);
    LevelBall* ball = map->GetLevelBall(DataManager::Instance()->MyStage(), gid);
    ASSERT_NE(ball, nullptr);
    // TapObject, unlike Tap, does not wait first, so the pause is made here.
    RunSeconds(1);
    TapObject(ball->gameObject());
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    // The pointer works in screen positions, so a board cell goes from its slot's world position
    // through the main camera.
    const auto onScreen = [](Coordi cell) {
        return rt::Camera::Main().WorldToScreen(
            BoardBench::Slot(cell.col, cell.row).gameObject().position());
    };
    rt::Input::Current().PressPointer(onScreen({3, 1}));
    rt::Input::Current().MovePointer(onScreen({2, 1}));
    rt::Input::Current().ReleasePointer();
    ASSERT_TRUE(Await([] { return dynamic_cast<PopUpLevelSuccess*>(Popup()) != nullptr; }));
    Tap("NextOrOk");
    // Two outcomes are accepted: the lobby itself, or the next level's start popup, which has to
    // be closed to get there.
    ASSERT_TRUE(Await([] {
        return rt::Scenes::Current().activeName() == "Lobby" ||
               dynamic_cast<LevelStartPopup*>(Popup()) != nullptr;
    }));
    if (rt::Scenes::Current().activeName() != "Lobby") Tap("Close");
    AwaitLobby();
}

bool LobbyTest::Reaches(std::string_view scene) {
    return Await([&] { return rt::Scenes::Current().activeName() == scene; });
}

bool LobbyTest::Await(const std::function<bool()>& condition) {
    // A server's answers come in real time, so the wait is not counted in frames.
    return PumpUntil([this] { RunFrames(1); }, condition);
}

void LobbyTest::Tap(std::string_view name) {
    RunSeconds(1);
    const rt::GameObject* object = rt::World::Current().FindByName(name);
    ASSERT_NE(object, nullptr) << name;
    TapObject(*object);
}

void LobbyTest::TapObject(const rt::GameObject& object) {
    rt::Input::Current().Tap(rt::UiScreenPosition(object));
    RunFrames(2);
}

void LobbyTest::CloseAllPopups() {
    // Ten rounds at most, so a popup that keeps coming back cannot hang the test. The popup is
    // fetched again after the pause because it may have gone by then.
    for (int k = 0; k < 10 && PopupManager::Instance()->AreThereActivePopups(); ++k) {
        RunSeconds(1);
        if (PopupBase* popup = Popup()) popup->Close();
        RunSeconds(1);
    }
}

std::vector<std::string> LobbyTest::Texts() {
    std::vector<std::string> texts;
    for (const rt::Text* text : rt::World::Current().FindAll<rt::Text>())
        texts.push_back(text->text);
    return texts;
}

std::string LobbyTest::TextOf(std::string_view name) {
    const rt::GameObject* object = rt::World::Current().FindByName(name);
    const rt::Text* text = object ? object->Get<rt::Text>() : nullptr;
    // The marker tells a missing object or text component from a text that is empty.
    return text ? text->text : "<none>";
}

}  // namespace lark::test
