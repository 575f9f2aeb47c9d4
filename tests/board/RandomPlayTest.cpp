#include <cstdlib>

#include "board/flow/DropController.h"
#include "board/matching/MatchFinder.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::IsEmpty;

int SettingOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Short by default. For a soak, in the release preset: LARKSPIRE_SEEDS=200 LARKSPIRE_TURNS=99.
class RandomPlayTest : public RuntimeTest {
protected:
    void PlayWithManySeeds(const LevelData& level) {
        for (int round = 0; round < SettingOr("LARKSPIRE_SEEDS", 2) && !HasFailure(); ++round) {
            config.seed = 1000 * level.gid + round;
            SCOPED_TRACE(rt::Format("level {0}, seed {1}", level.gid, config.seed));
            Restart();
            Play(level);
        }
    }

private:
    void Play(const LevelData& level) {
        rt::SeededRandom choice(config.seed);
        LevelPlayer player(level);
        player.Begin();
        const int turns = SettingOr("LARKSPIRE_TURNS", 4);
        for (int turn = 1; turn <= turns && !player.IsOver() && !HasFailure(); ++turn) {
            ExpectNothingLeftToDo();
            player.TakeSteps();
            const int moves = IngameDataStorage::Instance()->moveCount.Get();
            player.Play(player.RandomSwap(choice), player.RandomGesture(choice));
            const std::string steps = player.TakeSteps();
            // Only a swap that matched spends a move.
            const bool matched = steps.starts_with("MATCHING ");
            EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Get(), moves - (matched ? 1 : 0))
                << steps;
            EXPECT_EQ(steps.find("LEVEL_RESULT_CHECK"), steps.rfind("LEVEL_RESULT_CHECK")) << steps;
        }
        EXPECT_THAT(TakeErrors(), IsEmpty()) << PictureOfBoard();
    }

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
