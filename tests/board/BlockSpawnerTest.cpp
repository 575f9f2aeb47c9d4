/*
 * Checks how a spawner feeds its column: which code comes next, when the entry is clear, what
 * holds it back, and what happens if a block cannot be made. The column's fixed list is used up
 * first and its weighted rates follow, with a requested flamingo going ahead of both in bring-down
 * mode. Tests either let the drop run through Step and Settle or call SpawnUpdate for a single
 * attempt.
 */
#include "board/drop/BlockSpawner.h"

#include <map>

#include "board/model/MapDataManager.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "framework/events/SignalManager.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "tests/support/BoardTest.h"
#include "tests/support/CountingRandom.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class BlockSpawnerTest : public BoardTest {
protected:
    static LevelData Level(std::string_view picture, std::string_view rates,
                           std::string fixedDrops = "") {
        LevelData level = LevelFromPicture(picture);
        SetDropRates(level, rates);
        level.drop_block_data = std::move(fixedDrops);
        return level;
    }

    static void RequestFlamingo(int col) {
        SignalManager<int>::Notify("signal_start_create_flamingo", col);
    }

    // The level parser would not let these through.
    static void QueueCodes(std::vector<std::string> codes) {
        // The spawner already took up its list when the level was built, so it has to be connected
        // again to see the new one.
        MapDataManager::Instance()->dicDefaultDropBlocks[0] = std::move(codes);
        Slot(0, 0).blockSpawner->ConnectSlot(Slot(0, 0));
    }
};

TEST_F(BlockSpawnerTest, FillsItsColumnThroughPipesFromItsFixedListAndThenByItsOwnRates) {
    LevelData level = Level("v v \n . . \n . . \n | . \n . .", "", "b1/br/b2");
    level.drop_rate = "b3_1|b4_1";
    Build(level);
    Settle();
    // Column 0 reads b1, pipe, b2, b3 from the bottom. The br in its list leaves no block behind,
    // and after b2 the rate for that column supplies b3.
    EXPECT_BOARD("b3 b4 \n b2 b4 \n | b4 \n b1 b4");
}

TEST_F(BlockSpawnerTest, DoesNotFeedPastAHoleOrABlock) {
    Build("v v \n . . \n # ot1 \n . .");
    Slot(0, 2).blockSpawner->SpawnUpdate();
    Slot(1, 2).blockSpawner->SpawnUpdate();
    EXPECT_BOARD("? ? \n # ot1 \n . .");
}

TEST_F(BlockSpawnerTest, TheRandomCodeAmongItsRatesIsDrawnAgain) {
    Build(Level("v \n .", "br_1/b2_1"));
    CountingRandom::Install();
    // br and b2 weigh the same, but br only asks for a random block, so getCode draws again
    // instead of passing it on.
    EXPECT_EQ(Slot(0, 0).blockSpawner->getCode(), "b2");
}

TEST_F(BlockSpawnerTest, EachCodeGetsExactlyItsShareOfTheDraws) {
    Build(Level("v \n .", "b4_0/b1_25/b2_25/b3_50"));
    CountingRandom::Install();
    std::map<std::string, int> drawn;
    for (int i = 0; i < 100; ++i) ++drawn[Slot(0, 0).blockSpawner->getCode()];
    EXPECT_THAT(drawn, ElementsAre(Pair("b1", 25), Pair("b2", 25), Pair("b3", 50)));
}

TEST_F(BlockSpawnerTest, TheNextBlockWaitsForTheEntryToClearAndFollowsAtTheSameSpeed) {
    Build("v \n . \n . \n .");
    StartDrop();
    Step();
    const Block& first = BlockAt(0, 0);
    // The entry is one unit above the top slot, row 2. The first block already owns row 0 while it
    // is still drawn there.
    const float entry = 3;
    EXPECT_EQ(first.gameObject().localPosition.y, entry);

    // Until the first block is more than 0.9 below the entry, a second one would overlap it.
    // Sharing its speed then keeps the gap even, and row 2 stays empty because the third block has
    // to wait in the same way.
    while (entry - first.gameObject().localPosition.y <= 0.9f) {
        ASSERT_TRUE(Slot(0, 1).IsEmpty());
        Step();
    }
    Step();
    EXPECT_EQ(BlockAt(0, 1).velocity(), first.velocity());
    EXPECT_TRUE(Slot(0, 2).IsEmpty());
}

TEST_F(BlockSpawnerTest, ItsLastBlockMeansNothingToItOnceThePoolHasReusedIt) {
    Build("v - \n . .");
    Settle();
    const Block* last = &BlockAt(0, 0);
    Slot(0, 0).DestroyBlock();

    // Now it passes the entry at speed, as a piece on its way to the goal panel may.
    Block& reused = BlockFactory::Instance()->GetBlock("b1");
    ASSERT_EQ(&reused, last);
    Slot(1, 0).AddBlock(reused);
    // The reused object belongs to the other column but is drawn right at this entry with a speed
    // of 10. A spawner still following it would wait for it or copy its speed; the new block must
    // start from 0.
    reused.gameObject().localPosition = {0, 1, 0};
    reused.dropper->velocity = 10;

    Slot(0, 0).blockSpawner->SpawnUpdate();
    EXPECT_EQ(BlockAt(0, 0).velocity(), 0);
}

TEST_F(BlockSpawnerTest, ABlockThatCannotFallIsPutInItsSlotAndDoesNotJamTheEntry) {
    // The fixed list sends an obstacle first. Left at the entry, it would keep the spawner waiting
    // for it to move away; placed straight in row 0, it lets b1 follow.
    Build(Level("v \n . \n .", "b1_1", "ot2"));
    Settle();
    EXPECT_BOARD("b1 \n ot2");
}

TEST_F(BlockSpawnerTest, WhatHoldsItBack) {
    using enum CURRENT_LEVEL_RESULT;
    const auto result = [](CURRENT_LEVEL_RESULT value) {
        return [value] { LevelResultChecker::currentResult = value; };
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool spawns;
    } cases[] = {
        {"finale", result(FINALE), true},
        {"success", result(SUCCESS), false},
        {"failure", result(FAIL), false},
        {"result popup", result(END), false},
        {"level over", [] { GameManager::Instance()->IsLevelFinish = true; }, false},
        {"slot locked", [] { Slot(0, 0).Lock(); }, false},
        {"slot asleep", [] { Slot(0, 0).Sleep(); }, true},
        {"spawners locked", BlockSpawner::LockByTime, false},
        {"nothing", [] {}, true},
    };
    // Each case gets a fresh board, and its arrangement comes after Build. The last case directly
    // follows the lock on all spawners and so also shows that the lock does not outlive a level.
    for (const auto& [name, arrange, spawns] : cases) {
        Build("v \n .");
        arrange();
        StartDrop();
        Step();
        EXPECT_EQ(!Slot(0, 0).IsEmpty(), spawns) << name;
    }
}

TEST_F(BlockSpawnerTest, ARequestedFlamingoComesFirstOnceInItsColumnAndOnlyInItsMode) {
    // The underscore moves on to the next column, so b2 is the fixed first block of column 1.
    LevelData level = Level("v v \n . . \n . .", "b1_1", "_b2");
    Build(level);
    RequestFlamingo(1);
    Settle();
    EXPECT_BOARD("b1 b1 \n b1 b2");

    level.game_mode = GameDefine::BRING_DOWN_MODE;
    Build(level);
    RequestFlamingo(1);
    RequestFlamingo(1);
    Settle();
    // Two requests bring one flamingo, and it goes ahead of the fixed b2, which follows on top of
    // it.
    EXPECT_BOARD("b1 b2 \n b1 brf");

    // The spawner is freed while its signal still exists, so it has to have signed off by itself.
    // The slot's pointer is cleared so that nothing else leads to it.
    Slot(1, 1).blockSpawner->gameObject().DestroyNow();
    Slot(1, 1).blockSpawner = nullptr;
    RunFrames(1);
    RequestFlamingo(1);  // Must not reach the freed spawner.
}

TEST_F(BlockSpawnerTest, ThreeFailuresInARowAreForgiven) {
    Build("v \n .");
    QueueCodes({"no", "no", "no", "b1", "no", "no", "no", "b2"});
    for (const char* code : {"b1", "b2"}) {
        Slot(0, 0).DestroyBlock();
        // Four attempts use up three bad codes and one good one. Six failures in all stay without
        // an exception because each success starts the count again.
        for (int i = 0; i < 4; ++i) Slot(0, 0).blockSpawner->SpawnUpdate();
        EXPECT_EQ(Slot(0, 0).code(), code);
        EXPECT_EQ(TakeErrors().size(), 3u);
    }
}

TEST_F(BlockSpawnerTest, TheFourthFailureOpensTheErrorAndQuitPopupsOnce) {
    Build("v \n .");
    CreatePopupLibrary().IngameQuitPopUp =
        RegisterPopup("Quit", [](rt::GameObject& root) { root.Add<DefaultPopup>(); });
    QueueCodes(std::vector<std::string>(9, "no"));
    BlockSpawner& spawner = *Slot(0, 0).blockSpawner;

    for (int i = 0; i < 3; ++i) spawner.SpawnUpdate();
    PopupManager& popups = *PopupManager::Instance();
    EXPECT_FALSE(popups.AreThereActivePopups());
    EXPECT_THAT([&] { spawner.SpawnUpdate(); },
                testing::ThrowsMessage<rt::Error>("BlockSpawner :: Spawn() : 블럭 생성 실패"));
    // Of nine bad codes just four are reported, so the spawner makes no further attempt once it
    // has given up.
    Settle();
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(4), testing::Each(HasSubstr(": no"))));

    ASSERT_TRUE(dynamic_cast<ErrorPopup*>(popups.GetActivePopup()));
    popups.GetActivePopup()->Close();
    // The quit popup waits behind the error and opens once that is closed.
    ASSERT_TRUE(RunUntil([&] { return popups.GetActivePopup(); }));
    EXPECT_EQ(popups.GetActivePopup()->gameObject().name, "Quit");
}

}  // namespace
}  // namespace lark::test
