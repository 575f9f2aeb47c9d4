#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupManager.h"
#include "tests/support/FakeAdverts.h"
#include "tests/support/RuntimeTest.h"

namespace lark {
struct LevelData;
}

namespace lark::test {

// A level of two rows that the swap of (3, 1) and (2, 1) wins in its one move.
LevelData EasyLevel(int gid);

// The game from its start-up scene on, with the shipped data and no server.
class LobbyTest : public RuntimeTest {
protected:
    // With an adult's age stored, so that the age gate asks nothing.
    LobbyTest() { StoreAnAge(); }
    static void StoreAnAge(int age = 30);
    // Starts the game and waits until the title shows its start button.
    void LaunchToTitle();
    // And presses it, and waits until the lobby has placed its map. A level puts the player there
    // first.
    void LaunchToLobby(int level = 0);
    // Leaves the lobby for a level and comes back, for a fresh entry.
    void ReenterLobby();
    // From the map into the player's level, played as a level that one move wins, and back to
    // the map through the success popup (and the next level's start popup, closed).
    void WinTheNextLevel();
    void AwaitLobby();
    // Copies of level 1 fill the store up to that level.
    static void StoreLevelsUpTo(int maxLevel);
    [[nodiscard]] bool Reaches(std::string_view scene);
    // Runs frames until the condition holds, for as long as a busy machine's network may take.
    [[nodiscard]] bool Await(const std::function<bool()>& condition);

    // Waits for popups to stand still, then taps the active object of that name.
    void Tap(std::string_view name);
    void TapObject(const rt::GameObject& object);

    static PopupBase* Popup() { return PopupManager::Instance()->GetActivePopup(); }
    template <class T>
    static T* PopupOf() {
        return dynamic_cast<T*>(Popup());
    }
    // Closes every popup as the player would, one after another.
    void CloseAllPopups();
    static std::vector<std::string> Texts();
    // The text of the active object of that name.
    static std::string TextOf(std::string_view name);

    // Started by the title; ready, and each advert rewards at once.
    FakeAdverts adverts{false};
};

}  // namespace lark::test
