#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/LevelScene.h"
#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "lobby/LobbyScene.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Text.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {

// Two moves, one after the other, and no spawners.
constexpr char kTwoMoves[] = R"(
    b1 b1 b2 b1 b3
    b4 b5 b4 b4 b5)";
constexpr Swap kFirstMove{{3, 1}, {2, 1}};

class LevelTest : public BoardTest {
protected:
    static GameManager& Manager() { return *GameManager::Instance(); }
    static int Moves() { return IngameDataStorage::Instance()->moveCount.Get(); }
    static PopupBase* Popup() { return PopupManager::Instance()->GetActivePopup(); }

    // As the game does: with the player's data and a lobby, and through the scene controller. The
    // player has done the levels' tutorials, which would hold a drawn level (its gid is 1).
    void SwitchTo(const LevelData& level) {
        LoadPlayerData();
        DataManager::GameInfo().tutorialIngameList.clear();
        SwitchToLoaded(level);
    }
    void LoadPlayerData() {
        RegisterLevelScene();
        RegisterLobbyScene();
        EnsureKeepAliveRoot();
        DataManager::Instance()->InitAllData();
        ASSERT_TRUE(RunUntil([] { return DataManager::Instance()->IsReady(); }));
        RunFrames(1);
    }
    // The same, with the data as it stands.
    void SwitchToLoaded(const LevelData& level) {
        GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(level);
        SceneController::SwitchScene(EnumSceneNames::Ingame);
        ASSERT_TRUE(Reaches("Ingame"));
    }
    bool Reaches(std::string_view scene) {
        return RunUntil([&] { return rt::Scenes::Current().activeName() == scene; }, 600);
    }

    static void Drag(Swap swap) {
        const auto onScreen = [](Coordi cell) {
            return rt::Camera::Main().WorldToScreen(
                Slot(cell.col, cell.row).gameObject().position());
        };
        rt::Input::Current().PressPointer(onScreen(swap.from));
        rt::Input::Current().MovePointer(onScreen(swap.to));
        rt::Input::Current().ReleasePointer();
    }
    void Press(std::string_view button) {
        RunSeconds(1);  // Popups answer once they have slid in.
        rt::Input::Current().Tap(rt::UiScreenPosition(*rt::World::Current().FindByName(button)));
        RunFrames(2);
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const rt::Text* text : rt::World::Current().FindAll<rt::Text>()) {
            texts.push_back(text->text);
        }
        return texts;
    }
};

}  // namespace lark::test
