#include <algorithm>
#include <cstdlib>

#include "board/flow/DropController.h"
#include "board/matching/MatchFinder.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/result/LevelResultChecker.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

int SettingOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

int Occurrences(const std::string& text, std::string_view word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

// Short by default. For a soak, in the release preset: LARKSPIRE_SEEDS=200 LARKSPIRE_TURNS=99.
class RandomPlayTest : public RuntimeTest {
protected:
    void PlayWithManySeeds(const LevelData& level) {
        for (int round = 0; round < SettingOr("LARKSPIRE_SEEDS", 2) && !HasFailure(); ++round) {
            config.seed = 1000 * level.gid + round;
            SCOPED_TRACE(rt::Format("level {0}, seed {1}", level.gid, config.seed));
            Restart();
            Play(level, SettingOr("LARKSPIRE_TURNS", 4));
        }
    }

    void Play(const LevelData& level, int turns) {
        rt::SeededRandom choice(config.seed);
        LevelPlayer player(level);
        player.Begin();
        for (int turn = 1; turn <= turns && !player.IsOver() && !HasFailure(); ++turn) {
            ExpectNothingLeftToDo();
            player.TakeSteps();
            const int moves = IngameDataStorage::Instance()->moveCount.Get();
            // Drawn one after the other: the order of a call's arguments is the compiler's choice,
            // and a seed must play the same game whichever compiler built it.
            const Gesture gesture = player.RandomGesture(choice);
            const Swap swap = player.RandomSwap(choice);
            player.Play(swap, gesture);
            const std::string steps = player.TakeSteps();
            // Only a swap that matched spends a move. A win counts the moves left down in its
            // finale and then checks the result once more.
            const IngameDataStorage& data = *IngameDataStorage::Instance();
            const bool won = LevelResultChecker::currentResult == CURRENT_LEVEL_RESULT::SUCCESS ||
                             LevelResultChecker::isLevelCleared;
            const bool matched = steps.starts_with("MATCHING ");
            EXPECT_EQ(won ? data.moveCountBeforeFinale : data.moveCount.Get(),
                      moves - (matched ? 1 : 0))
                << steps;
            EXPECT_LE(Occurrences(steps, "LEVEL_RESULT_CHECK"), won ? 2 : 1) << steps;
        }
        EXPECT_THAT(TakeErrors(), IsEmpty()) << PictureOfBoard();
    }

private:
    // Also a little later: no effect may wake the board up behind the player's back.
    void ExpectNothingLeftToDo() {
        const std::string picture = PictureOfBoard();
        RunSeconds(0.3f);
        EXPECT_EQ(PictureOfBoard(), picture);
        EXPECT_FALSE(DropController::Instance()->isCheckEnable());
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
        EXPECT_EQ(IngameDataStorage::Instance()->comboCount, 1);
        for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
            EXPECT_FALSE(MatchFinder::FindCascadeMatch(*slot).IsMatch())
                << "a match at " << slot->gameObject().name << " in\n"
                << picture;
        }
    }
};

class ShippedLevelTest : public RandomPlayTest, public ::testing::WithParamInterface<LevelData> {};

TEST_P(ShippedLevelTest, StaysSoundUnderRandomPlay) {
    PlayWithManySeeds(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Store, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& test) { return "Level" + std::to_string(test.param.gid); });

// An open board of four colours makes specials as it cascades; with this seed its 15th turn runs
// past the cascade bound, and the turn after must still start on a settled board.
TEST_F(RandomPlayTest, AChainPastTheCascadeBoundLeavesNoMatchStanding) {
    const std::vector<LevelData> levels = ShippedLevels();
    const auto level = std::ranges::find(levels, 28, &LevelData::gid);
    ASSERT_NE(level, levels.end());
    config.seed = 28002;
    Restart();
    Play(*level, 16);
    EXPECT_THAT(logLines, Contains("The cascade stopped after 50 matches in one turn"));
}

TEST_F(RandomPlayTest, ARainOfRocketsAmongHolesAndPipesStaysSound) {
    LevelData level = LevelFromPicture(R"(
        v v v v v v v
        ? ? ? ? ? ? ?
        ? ? ? | ? ? ?
        ? # ? | ? # ?
        ? ? ? ? ? ? ?
        ? ? # ? ? ? ?
        ? ? ? ? ? ? ?)");
    SetDropRates(level, "b1_9/b2_9/b3_9/b4_9/Rr_b1_1/Rr_b2_1/Rr_b3_1/Rr_b4_1");
    PlayWithManySeeds(level);
}

// Every obstacle, cover and tile kind on one board, each goal counting, and a fixed list that drops
// more of them, so that they meet specials, cascades and each other.
TEST_F(RandomPlayTest, ABoardOfEveryObstacleCoverAndTileStaysSound) {
    LevelData level = LevelFromPicture(R"(
        v        v        v        v        v        v        v
        ot3      ?+oac2   obr2     obg2     obr2     ?+obu    ocu2
        ?        ?        ?        ?        ?        ?        ?
        och+opu2 ?+oro2   oto      ?@tw     opo2     ?+opu3   ocu
        ?~th2    ?        ?~th1    ?        ?        brf      ?
        ?        ?        #        ?@tsf1x21~th1 ?   ?        ?+oac1
        ?@tsp    ?        ?        ?        ?+oro1   ?        ot1)");
    level.drop_block_data =
        "br_ot2_br_br_br_ocu/br/br_opo1_br_och/br/br_br_oto/br/br_ot1_br_br_opo1";
    // The goal panel has room for four.
    for (const char* goals : {"ot_99/ocu_99/och_99/oto_99", "opo_99/oac_99/obu_99/oro_99"}) {
        SCOPED_TRACE(goals);
        level.goal_data = goals;
        PlayWithManySeeds(level);
    }
}

// Every kind among the drops, at about the shipped levels' share of specials, and a board laid
// with specials of every kind, so that chains of them and all the combinations are met.
TEST_F(RandomPlayTest, ABoardFullOfSpecialsOfEveryKindStaysSound) {
    LevelData level = LevelFromPicture(R"(
        v     v     v     v     v     v     v
        R0_b1 T_b2  B_b3  UFO   R1_b4 T_b1  B_b2
        ?     ?     ?     ?     ?     ?     ?
        B_b4  UFO   R1_b2 T_b3  ?     UFO   R0_b3
        ?     ?     ?     ?     ?     ?     ?
        T_b4  R0_b2 ?     B_b1  UFO   ?     T_b3
        ?     ?     ?     ?     ?     ?     ?)");
    SetDropRates(level, "b1_30/b2_30/b3_30/b4_30/Rr_b1_1/T_b2_1/B_b3_1/Rr_b4_1");
    PlayWithManySeeds(level);
}

}  // namespace
}  // namespace lark::test
