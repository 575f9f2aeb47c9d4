/*
 * Plays levels into each state worth seeing and stores offscreen pictures of them, naming parts
 * that must be visible in each. The usual path is to switch to a level, act until the wanted popup
 * is the active one, give it a second to settle, and shoot. The last three tests also judge the
 * result themselves, by comparing pixels with the background or by the drawing order of sprites
 * and canvases. Where a Restart comes in between, the window has to be opened again before the
 * next level.
 */
#include <memory>

#include "board/model/MapDataManager.h"
#include "data/GameDefine.h"
#include "level_ui/items/PopUpIngameItemRewardAD.h"
#include "level_ui/items/PopUpIngameItemShop.h"
#include "level_ui/popups/IngamePopups.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Canvas.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/ButtonsUnder.h"
#include "tests/support/LevelTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

// Pictures of the HUD and of every popup of a level, for a person to look at.
class LevelScreenshotsTest : public LevelTest {
protected:
    // Runs ahead of the test body, so the window is there before the first level is switched to.
    LevelScreenshotsTest() { OpenWindow(); }
    // And starts the desktop's adverts, as the title does.
    void OpenWindow() {
        shots_.Open(runtime());
        GoogleMobileAdsManager::Instance()->InitAD(Enum_AgeGrade::MaturAudience);
    }
    // The picture must show each of these parts of the active popup, else of the scene.
    void Shoot(const std::string& name, std::initializer_list<std::string_view> parts) {
        std::vector<const rt::GameObject*> regions;
        for (const std::string_view part : parts) regions.push_back(Part(part));
        shots_.Shoot(name, regions);
    }
    // With a popup open only its own children are searched, with no fall back to the scene. HUD
    // parts such as MOVES can therefore be named only while no popup is up.
    static const rt::GameObject* Part(std::string_view name) {
        if (Popup()) return Popup()->gameObject().FindChild(name);
        return rt::World::Current().FindByName(name);
    }
    // False if the popup has not come when RunUntil gives up. The cast yields null for no popup
    // and for another kind alike.
    template <class T>
    bool Shows() {
        return RunUntil([] { return dynamic_cast<T*>(Popup()) != nullptr; });
    }
    // For popups told apart by object name; a prefix is enough, so a suffix on the name does no
    // harm.
    bool ShowsNamed(std::string_view prefix) {
        return RunUntil(
            [prefix] { return Popup() && Popup()->gameObject().name.starts_with(prefix); });
    }
    // Five columns, two rows of blocks and a spawner over each column. In the upper row, swapping
    // the b2 with the b1 on its right lines up three b1, which meets the goal b1_3 in one move.
    static LevelData Level(int moves, const char* goals) {
        LevelData level = LevelFromPicture(R"(
            v  v  v  v  v
            b1 b1 b2 b1 b3
            b4 b5 b4 b4 b5)");
        level.move = moves;
        level.goal_data = goals;
        return level;
    }

    // Built after the base class, whose temp directory it needs.
    OffscreenShots shots_{temp.path() / "shots"};
};

TEST_F(LevelScreenshotsTest, TheHudAndThePopupsOfALevel) {
    SwitchTo(Level(5, "b1_3/b4_4"));
    // The slide shows only while the level starts, so it is caught before the wait for the
    // player's turn.
    ASSERT_TRUE(Shows<PopUpLevelStartSlidePopUp>());
    RunSeconds(1);
    Shoot("start_slide", {"Panel"});
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    RunSeconds(1);
    Shoot("hud", {"MOVES", "Pause", "BannerStrip"});
    // The banner strip must hold no button.
    EXPECT_THAT(ButtonsUnder(*rt::World::Current().FindByName("BannerStrip")),
                ::testing::IsEmpty());
    rt::Input::Current().Tap(rt::UiScreenPosition(*rt::World::Current().FindByName("Item5")));
    RunFrames(3);
    // Selecting an item opens no popup, so these names are found in the scene.
    Shoot("item_selected", {"MOVES", "Pause"});
    rt::Input::Current().Tap(rt::UiScreenPosition(*rt::World::Current().FindByName("Item5")));
    RunFrames(3);  // The second tap takes the selection back.
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    PopupManager::Instance()
        ->ShowPopup<PopUpIngameItemShop>(&PopupLibrary::PopUpItemStore)
        ->SetData(static_cast<int>(Enum_ItemIID::Rocket_H));
    RunSeconds(1);
    Shoot("item_shop", {"Panel", "Buy"});
    // Each popup is closed and given a second to go before the next one opens, or Popup() could
    // still be the old one.
    Popup()->Close();
    RunSeconds(1);
    PopupManager::Instance()
        ->ShowPopup<PopUpIngameItemRewardAD>(&PopupLibrary::PopUpIngameItemRewardAD)
        ->SetData(static_cast<int>(Enum_ItemIID::Hammer));
    RunSeconds(1);
    Shoot("item_advert", {"Panel", "Watch"});
    Popup()->Close();
    RunSeconds(1);
    Manager().BtnPause();
    ASSERT_TRUE(Shows<PopUpOptionIngame>());
    RunSeconds(1);
    Shoot("option", {"Panel", "Quit"});
    Press("Quit");
    ASSERT_TRUE(Shows<PopUpExitIngame>());
    RunSeconds(1);
    Shoot("quit", {"Panel", "Retry"});
}

// Walks the whole way down from a lost level: continue offer, jewel store, extra moves, lost
// connection, advert, and at last the restart popup. Each step relies on the popup that the one
// before it left open.
TEST_F(LevelScreenshotsTest, ThePopupsOfALoss) {
    // One move against nine b2, with a single b2 on the board, so that the first move loses the
    // level.
    SwitchTo(Level(1, "b2_9"));
    DataManager::MyInfo().cash = 10;
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    RunSeconds(1);
    Shoot("continue", {"Panel", "Buy"});
    // Short of jewels: the first Buy starts the store, which the title would have; the second
    // finds a payer the jewel store, a notice in a level entered without the lobby.
    Press("Buy");
    RunFrames(2);
    DataManager::StatisticInfo().isPaymentUser = 1;
    Press("Buy");
    ASSERT_TRUE(ShowsNamed("PopUpJewelStore"));
    RunSeconds(1);
    Shoot("level_jewel_store", {"Buy"});
    Popup()->Close();
    // Closing the store brings the continue offer back, and only from there does the refusal lead
    // on to the extra moves.
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    RunSeconds(1);
    Shoot("extra_moves", {"Panel", "Watch"});
    // Without a connection Watch gives a notice in place of an advert; closing it returns to the
    // same offer, which is then tried again with the connection back.
    device.reachable = false;
    Press("Watch");
    ASSERT_TRUE(ShowsNamed("PopUpConnectionLost"));
    RunSeconds(1);
    Shoot("connection_lost", {"Panel", "OK"});
    Popup()->Close();
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    device.reachable = true;
    Press("Watch");
    RunFrames(30);  // Real time: the advert stops the game.
    // The overlay is not part of a popup, so its parts are looked up in the scene and not through
    // Part.
    shots_.Shoot("advert_overlay", {rt::World::Current().FindByName("AdvertPanel"),
                                    rt::World::Current().FindByName("Skip")});
    // The move count was down to zero, so three moves mean that the advert's reward has arrived.
    ASSERT_TRUE(RunUntil([] { return LevelPlayer::IsPlayersTurn() && Moves() == 3; }));

    // Makes the next move the last one again, without playing the other two.
    IngameDataStorage::Instance()->moveCount.Set(1);
    // The board has changed since the first move, so a move is picked from those it offers now;
    // the fixed seed keeps the pick repeatable.
    rt::SeededRandom random(7);
    Drag(LevelPlayer::RandomMove(random));
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    // With the advert already used, refusing leads to the restart popup and not to the extra moves
    // again.
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpLevelRestart>());
    RunSeconds(1);
    Shoot("restart", {"Panel", "Advert"});
}

TEST_F(LevelScreenshotsTest, ThePopupsOfAWin) {
    // The tenth level opens the reward box; the third goes on to the next level's start.
    for (const int gid : {10, 3}) {
        Restart();
        OpenWindow();
        LevelData level = Level(1, "b1_3");
        level.gid = gid;
        SwitchTo(level);
        // The player's progress is set to the same number as the level being played.
        DataManager::UserInfo().myInfo.current_game_level = gid;
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kFirstMove);
        ASSERT_TRUE(Shows<PopUpLevelSuccess>());
        RunSeconds(3);
        if (gid == 10) {
            Shoot("success_reward", {"Back", "Claim"});
        } else {
            Shoot("success", {"Panel", "NextOrOk"});
        }
    }
    // Belongs to the last pass of the loop, level 3, whose success popup is still open; with the
    // two levels in the other order the reward box would be here instead.
    Press("NextOrOk");
    ASSERT_TRUE(ShowsNamed("LevelStartPopup"));
    RunSeconds(1);
    Shoot("level_start", {"Panel", "Play"});
}

// Blocks from the spawners appear at the board's top edge, not above its frame.
TEST_F(LevelScreenshotsTest, BlocksEnterInsideTheFrame) {
    // Puts a line of nine spawners on top of the full board, so that each column refills from
    // above.
    LevelData level = LevelFromPicture(std::string("v v v v v v v v v\n") + kWholeBoardOfColours);
    level.goal_data = "b6_99";  // Nothing flies to the goal panel across the picture.
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    const rt::Camera& camera = rt::Camera::Main();
    const rt::Vec3 corner = Slot(0, 8).gameObject().position();
    // Screen y grows upwards here, so the larger y is the higher one. The frame's edge lies 0.56
    // above the centre of the top cell.
    const float frameTop = camera.WorldToScreen(corner + rt::Vec3{0, 0.56f, 0}).y;
    const float left = camera.WorldToScreen(corner).x;
    const float right = camera.WorldToScreen(Slot(8, 8).gameObject().position()).x;

    const std::vector<Swap> moves = LevelPlayer::Moves();
    ASSERT_FALSE(moves.empty());
    Drag(moves.front());
    int entering = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const rt::sdl::Screenshot shot = shots_.Capture();
        // Taken at the left border of the picture, halfway up, beside the board.
        const rt::art::Rgba background = shot.At(2, shot.height / 2);
        int above = 0;
        // A strip from 3 to 39 pixels above the frame; the gap of 3 keeps the frame's own edge out
        // of the count. Each second column of pixels is enough to meet a block.
        for (int y = static_cast<int>(frameTop) + 3; y < static_cast<int>(frameTop) + 40; ++y) {
            for (int x = static_cast<int>(left); x < static_cast<int>(right); x += 2) {
                above += shot.At(x, y) != background;
            }
        }
        EXPECT_EQ(above, 0) << "frame " << frame << ": a block shows above the board";
        if (above > 0) {
            ASSERT_TRUE(shots_.Keep(shot, "spawn_above_board"));
        }
        // Looks for a block more than 0.3 above the centre of the top row, one still on its way
        // in. Without such a block an empty strip would prove nothing.
        const bool someEnter = std::ranges::any_of(
            MapDataManager::Instance()->GetAllSlots(), [&](const TileSlot* slot) {
                const Block* block = slot->getBlock();
                return block && block->gameObject().position().y > corner.y + 0.3f;
            });
        // The counter moves only in frames with an entering block, so the picture kept is that of
        // the ninth.
        if (someEnter && entering++ == 8) {
            ASSERT_TRUE(shots_.Keep(shot, "spawn_clip"));
        }
    }
    EXPECT_GT(entering, 0) << "no block entered from a spawner";
}

// On a board that is no rectangle, a column whose top cells are missing fills from below them, and
// its new blocks show only once they reach its cells.
TEST_F(LevelScreenshotsTest, BlocksEnterOnlyOverTheBoardsCells) {
    // The lines with v hold spawners and are no rows of cells. The seven lowest lines are rows 0
    // to 6 and the two with # are rows 7 and 8, so column 0 ends at row 6 with its spawner right
    // above, under two missing cells.
    LevelData level = LevelFromPicture(R"(
        -  v  v
        #  ?  ?
        #  ?  ?
        v  -  -
        ?  ?  ?
        ?  ?  ?
        ?  ?  ?
        ?  ?  ?
        ?  ?  ?
        ?  ?  ?
        ?  ?  ?)");
    level.goal_data = "b6_99";
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    const rt::Camera& camera = rt::Camera::Main();
    const auto centreOf = [&camera](int col, int row) {
        return camera.WorldToScreen(Slot(col, row).gameObject().position());
    };
    // Taken at rest, when the hole at the top of column 0 shows nothing but the background.
    const rt::sdl::Screenshot before = shots_.Capture();
    const rt::Vec2 topHole = centreOf(0, 8);
    const rt::art::Rgba background =
        before.At(static_cast<int>(topHole.x), static_cast<int>(topHole.y));
    // Over the missing cells: from the frame of the column's top cell up to the top of the board.
    const float low = centreOf(0, 6).y + 0.6f * (centreOf(0, 7).y - centreOf(0, 6).y);
    const float high = topHole.y;
    // Stays 0.4 of a cell to each side of the centre, so blocks of column 1, which has cells at
    // rows 7 and 8, do not get into the count.
    const float halfWidth = 0.4f * (centreOf(1, 6).x - centreOf(0, 6).x);

    // The top three cells of the column are emptied, so what refills them must come from the
    // spawner. No move was made, so the drop is started by hand.
    for (int row = 4; row <= 6; ++row) Slot(0, row).DestroyBlock();
    StartDrop();
    int entering = 0;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        const rt::sdl::Screenshot shot = shots_.Capture();
        int over = 0;
        for (int y = static_cast<int>(low); y <= static_cast<int>(high); y += 2) {
            for (int x = static_cast<int>(topHole.x - halfWidth); x <= topHole.x + halfWidth;
                 x += 2) {
                over += shot.At(x, y) != background;
            }
        }
        EXPECT_EQ(over, 0) << "frame " << frame << ": a block shows over a missing cell";
        if (over > 0) {
            ASSERT_TRUE(shots_.Keep(shot, "spawn_over_missing_cells"));
        }
        const float topCell = Slot(0, 6).gameObject().position().y;
        bool enters = false;
        // A block belongs to its slot already while it is still gliding down to it, so a block of
        // this column seen above the top cell is a new one.
        for (int row = 0; row <= 6; ++row) {
            const Block* block = Slot(0, row).getBlock();
            enters = enters || (block && block->gameObject().position().y > topCell + 0.3f);
        }
        if (enters && entering++ == 6) {
            ASSERT_TRUE(shots_.Keep(shot, "spawn_cell_clip"));
        }
    }
    // More than six means that the seventh entering frame came, the one whose picture is kept
    // above.
    EXPECT_GT(entering, 6) << "no block entered from the spawner";
    EXPECT_TRUE(Slot(0, 4).getBlock() && Slot(0, 6).getBlock());
}

// The goal panel's digits stay readable while the collected pieces fly past them.
TEST_F(LevelScreenshotsTest, FlightsPassUnderTheDigits) {
    SwitchTo(Level(5, "b1_3/b4_4"));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    bool shot = false;
    for (int frame = 0; frame < 120 && !shot; ++frame) {
        RunFrames(1);
        // Searched anew in each frame, as pieces come and go; the sorting layer tells the
        // collected ones from other sprites.
        for (const rt::SpriteRenderer* piece : rt::World::Current().FindAll<rt::SpriteRenderer>()) {
            if (piece->sortingLayer != GameDefine::BLOCK_COLLECT_MOVE_LAYER) continue;
            for (const rt::Canvas* digits : rt::World::Current().FindAll<rt::Canvas>()) {
                if (!digits->gameObject().name.starts_with("Count_")) continue;
                EXPECT_TRUE(rt::IsBehind(*piece, *digits)) << digits->gameObject().name;
            }
            // Several pieces can be that high in one frame, so the flag is tested here too and one
            // picture is taken.
            if (!shot &&
                piece->gameObject().position().y > Slot(0, 8).gameObject().position().y + 2.6f) {
                shot = true;
                Shoot("flight_under_digits", {"Goals", "Pause"});
            }
        }
    }
    // Also guards the order checks above, which would pass unrun if no piece ever flew.
    EXPECT_TRUE(shot) << "no piece flew to the goals";
}

}  // namespace
}  // namespace lark::test
