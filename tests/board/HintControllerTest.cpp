#include "board/input/HintController.h"

#include "board/input/InputController.h"
#include "board/pieces/Block.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

// Swapping (1,1) with (1,0) makes a row of three.
constexpr char kBasic[] = "b1 b2 b1 b3\n b3 b1 b5 b4";

class HintControllerTest : public LevelTest {
protected:
    static HintController& Hint() { return *Manager().getController<HintController>(); }
    void Start(std::string_view picture) {
        player_.emplace(LevelFromPicture(picture));
        player_->Begin();
    }
    static bool Pulsing(Coordi cell) {
        return Slot(cell.col, cell.row).getBlock()->gameObject().localScale.x < 0.99f;
    }
    std::optional<LevelPlayer> player_;
};

TEST_F(HintControllerTest, TheBestRankWinsWithItsBlocks) {
    using Rank = HintController::Rank;
    const struct {
        const char* board;
        Rank rank;
        std::size_t blocks;
    } cases[] = {
        // A line of 5 beats a line of 3.
        {"b1 b1 b2 b1 b1 b5\n b3 b4 b1 b4 b3 b1", Rank::WILD, 5},
        // Two specials side by side beat any match.
        {"R0_b1 R1_b2 b3 b4\n b1 b1 b2 b1", Rank::MIX, 2},
        // But a covered one does not combine, so only the match is hinted.
        {"R0_b1+obu R1_b2 b3 b4\n b1 b1 b2 b1", Rank::BASIC, 3},
        // A row and a column of 3 through the moved block.
        {"b5 b3 b1 b5\n b5 b3 b1 b4\n b1 b1 b4 b1", Rank::TNT, 6},
        {"b1 b1 b2 b1 b3\n b3 b4 b1 b4 b3", Rank::ROCKET, 4},
        // A square alone, and one with a matching block that touches it.
        {"b1 b1 b3 b4\n b1 b2 b1 b3", Rank::BOOMERANG, 4},
        {"b2 b1 b1 b4\n b3 b1 b2 b1\n b4 b5 b1 b5", Rank::BOOMERANG, 5},
        {kBasic, Rank::BASIC, 3},
    };
    for (const auto& [board, rank, blocks] : cases) {
        Restart();
        Start(board);
        const auto& found = Hint().Check();
        int best = HintController::LENGTH;
        for (int r = 0; r < HintController::LENGTH; ++r) {
            if (!found[r].empty()) {
                best = r;
                break;
            }
        }
        EXPECT_EQ(best, rank) << board;
        ASSERT_LT(best, HintController::LENGTH) << board;
        EXPECT_TRUE(std::ranges::any_of(found[best], [&](const auto& targets) {
            return targets.size() == blocks;
        })) << board;
        EXPECT_TRUE(Hint().GetHintTargets()) << board;
        EXPECT_BOARD(board);  // The search leaves the board alone.
    }
}

TEST_F(HintControllerTest, AHintComesAfterFourIdleSecondsAndAgainFourLater) {
    Start(kBasic);
    const auto hinted = [] { return Pulsing({0, 1}); };
    RunSeconds(3.0f / 1.3f);  // Game seconds run 1.3 times as fast.
    EXPECT_FALSE(hinted());
    ASSERT_TRUE(RunUntil(hinted, 120));
    ASSERT_TRUE(RunUntil([&] { return !hinted(); }));
    RunSeconds(2.5f / 1.3f);
    EXPECT_FALSE(hinted());
    EXPECT_TRUE(RunUntil(hinted, 120));
}

TEST_F(HintControllerTest, ASwapPausesTheCountdownAndTheEndOfTheTurnStartsItAgain) {
    Start(kBasic);
    RunSeconds(2.5f / 1.3f);
    player_->Play({{0, 0}, {1, 0}});  // Matches nothing: the swap-back restarts the hint.
    RunSeconds(3.5f / 1.3f);
    EXPECT_FALSE(Pulsing({0, 1}));
    EXPECT_TRUE(RunUntil([] { return Pulsing({0, 1}); }, 120));
}

TEST_F(HintControllerTest, AHintPutsTheMarkedBlockBackFirst) {
    Start(kBasic);
    rt::Input::Current().Tap(rt::Camera::Main().WorldToScreen(Slot(3, 0).gameObject().position()));
    RunFrames(3);
    ASSERT_EQ(Slot(3, 0).getBlock()->gameObject().localScale.x, 1.2f);
    Hint().CheckHint();
    EXPECT_EQ(Slot(3, 0).getBlock()->gameObject().localScale.x, 1);
}

// The hint draws from its own stream: idling does not change what falls next.
TEST_F(HintControllerTest, IdleTimeDoesNotChangeTheBoardsDraws) {
    constexpr char kRefilled[] = R"(
        v  v  v  v  v
        b1 b1 b2 b1 b3
        b4 b5 b4 b4 b5
        b2 b3 b5 b2 b3)";
    std::string boards[2];
    for (const float idle : {0.0f, 9.0f}) {
        Restart();
        Start(kRefilled);
        RunSeconds(idle);
        player_->Play({{3, 2}, {2, 2}});
        boards[idle > 0] = PictureOfBoard();
    }
    EXPECT_EQ(boards[0], boards[1]);
}

}  // namespace
}  // namespace lark::test
