/*
 * Checks what happens when a swap brings two special blocks together: which combination appears,
 * what it is told about its parts, and what the turn spends. Combine builds a picture, remembers
 * both blocks and reports the swap, after which the combination stands in the left slot. Probe
 * kinds registered in place of the real ones expose protected members, and some replace Run so
 * that the combination stays on the board to be examined.
 */
#include "blocks/specials/BoomerangMixes.h"
#include "blocks/specials/UFOMixes.h"
#include "board/flow/TurnCompleteController.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/audio/Audio.h"
#include "tests/support/MatchingTest.h"

namespace lark::test {
namespace {

using enum LOGIC_SEQUENCE;
using ::testing::ElementsAre;

// Shows what a combination was told.
struct MixProbe : BlockMix {
    using BlockMix::selectedBlock_, BlockMix::selectedSlot_, BlockMix::subBlock_,
        BlockMix::subSlot_;
};
// Run merely marks the block as attacking, so it is still in its slot when the test asks for its
// direction.
struct RocketBoomerangProbe : BlockRocketBoomerang {
    void Run() override { currentState = BLOCK_STATE::ON_ATTACK; }
};
// Opens up the block and slot that the UFO is fed with, and keeps the mix from flying off.
struct UfoMixProbe : BlockUFO_TNT {
    using BlockUFOMix::feedBlock_, BlockUFOMix::feedSlot_;
    void Run() override { currentState = BLOCK_STATE::ON_ATTACK; }
};

// In every picture the player has moved the block at the left to where it is.
class CombinationTest : public MatchingTest {
protected:
    void Combine(std::string_view picture) {
        Build(picture);
        // Both pointers must be taken before the swap is reported, since the left slot holds the
        // combination afterwards. They serve later mainly to compare identity.
        selected = &BlockAt(0, 0);
        sub = &BlockAt(1, 0);
        Swapped({1, 0}, {0, 0});
    }

    template <class Kind>
    static Kind& Made() {
        // A cast to a reference throws on a wrong kind, so a test cannot go on with the wrong
        // probe.
        return dynamic_cast<Kind&>(BlockAt(0, 0));
    }

    Block* selected = nullptr;
    Block* sub = nullptr;

private:
    void RegisterKinds() override {
        // The base class registers its kinds first, and the probes then take the place of the
        // codes listed here.
        MatchingTest::RegisterKinds();
        for (const char* code : {"13", "14", "15", "18", "boox2", "t_boo"}) {
            spy::Replace<MixProbe>(code);
        }
        for (const char* code : {"16", "17", "19"}) spy::Replace<UfoMixProbe>(code);
        spy::Replace<RocketBoomerangProbe>("r_boo");
    }
};

TEST_F(CombinationTest, EachPairBecomesItsRunningCombinationInTheMovedBlocksSlot) {
    const struct {
        // The colour comes from the moved block, the left one: R0_b1 with T_b2 gives b1, and T_b2
        // with R0_b1 gives b2. A UFO has none to offer, so its partner's colour is used on
        // whichever side it stands, and two UFOs give an empty colour.
        const char* pair;
        const char* code;
        const char* colour;
        const char* sound;
    } cases[] = {
        {"R0_b1 T_b2", "14", "b1", "qz_sfx_in_rocket_tnt_shoot"},
        {"T_b2 R0_b1", "14", "b2", "qz_sfx_in_rocket_tnt_shoot"},
        {"R0_b1 R1_b2", "13", "b1", "qz_sfx_in_rocket_double_shoot"},
        {"T_b1 T_b2", "15", "b1", "qz_sfx_in_tnt_double_shoot"},
        {"B_b1 B_b2", "boox2", "b1", "qz_sfx_in_boomerang_doble_shoot"},
        {"B_b1 R1_b2", "r_boo", "b1", "qz_sfx_in_boomerang_rocket_shoot"},
        {"T_b1 B_b2", "t_boo", "b1", "qz_sfx_in_tnt_boomerang_shoot"},
        {"UFO R0_b2", "16", "b2", "qz_sfx_in_wild_block_merge"},
        {"B_b1 UFO", "19", "b1", "qz_sfx_in_wild_block_merge"},
        {"UFO T_b2", "17", "b2", "qz_sfx_in_wild_block_merge"},
        {"UFO UFO", "18", "", "qz_sfx_in_wild_double_shoot"},
    };
    for (const auto& [pair, code, colour, sound] : cases) {
        SCOPED_TRACE(pair);
        Combine(pair);
        EXPECT_THAT(steps, ElementsAre(MATCHING, MIX_BLOCK_MAKE, DROP));
        EXPECT_EQ(MovesSpent(), 1);
        EXPECT_BOARD(std::string(code) + " x");
        EXPECT_EQ(BlockAt(0, 0).Matching_Code(), colour);
        EXPECT_EQ(BlockAt(0, 0).currentState, BLOCK_STATE::ON_ATTACK);
        // The combination is the sole active block, so both of its parts have gone back to the
        // pool.
        EXPECT_THAT(BlockFactory::Instance()->activatedBlocks(), ElementsAre(&BlockAt(0, 0)));
        EXPECT_THAT(rt::Audio::Current().history(), ElementsAre(sound));
    }
}

TEST_F(CombinationTest, ACombinationIsToldWhatItWasMadeOf) {
    // The splash tile lies under the right block alone. The combination must still pick it up and
    // pass it to the left slot, where it runs.
    Combine("R0_b1 R1_b2@tsp");
    const auto& mix = Made<MixProbe>();
    EXPECT_EQ(std::pair(mix.selectedBlock_, mix.subBlock_), std::pair(selected, sub));
    EXPECT_EQ(std::pair(mix.selectedSlot_, mix.subSlot_), std::pair(&Slot(0, 0), &Slot(1, 0)));
    EXPECT_TRUE(mix.hasSplash);
    EXPECT_TRUE(Slot(0, 0).IsSplashTile());

    Combine("B_b1 R1_b2");
    EXPECT_EQ(Made<RocketBoomerangProbe>().GetDirection(), BLOCK_ROCKET_DIRECTION::ROW);

    Combine("T_b1 UFO");
    EXPECT_EQ(Made<UfoMixProbe>().feedBlock_, selected);
    EXPECT_EQ(Made<UfoMixProbe>().feedSlot_, &Slot(0, 0));
}

TEST_F(CombinationTest, ItWinsOverALineAndHitsAndHoldsBothSlots) {
    // The three b1 colours would also make a line. That the third b1 survives shows that the
    // combination took precedence, while both tiles drop from th3 to th2. The slots stay closed
    // for at least 1.4 s and are open by 1.7 s.
    Combine("R0_b1~th3 R0_b1~th3 b1");
    EXPECT_BOARD("13~th2 x~th2 b1");
    RunSeconds(1.4f);
    EXPECT_FALSE(Slot(0, 0).IsOpen() || Slot(1, 0).IsOpen());
    RunSeconds(0.3f);
    EXPECT_TRUE(Slot(0, 0).IsOpen() && Slot(1, 0).IsOpen());
}

TEST_F(CombinationTest, ItSpendsOneOfTheTurnsFlamingos) {
    // Combine is not used here because the mode and the count have to be set between building and
    // swapping. Two specials are used up, yet the count falls by one.
    Build("R0_b1 R0_b2");
    Level().currentGameModeID = GameDefine::BRING_DOWN_MODE;
    TurnCompleteController::LEFT_FLAMINGO_COUNT = 2;
    Swapped({1, 0}, {0, 0});
    EXPECT_EQ(TurnCompleteController::LEFT_FLAMINGO_COUNT, 1);
}

TEST_F(CombinationTest, AUfoRunsAtTheColourOfAnOrdinaryBlock) {
    Combine("b4 UFO");
    EXPECT_THAT(steps, ElementsAre(MATCHING, MIX_BLOCK_MAKE, DROP));
    EXPECT_BOARD("b4 UFO");
    // Nothing is mixed: the UFO keeps its own slot, takes on b4 and runs from there, and its slot
    // is not held.
    EXPECT_EQ(sub->Matching_Code(), "b4");
    EXPECT_EQ(sub->currentState, BLOCK_STATE::ON_ATTACK);
    EXPECT_TRUE(Slot(1, 0).IsOpen());
}

TEST_F(CombinationTest, AMergeIsShownFromTheSideThatTheBlockCameFrom) {
    Build("b1 b2\n b3 b4");
    auto& spawner = *GameManager::Instance()->getController<MixBlockSpawner>();
    // The letter tells where the first block lies as seen from the second.
    EXPECT_EQ(spawner.GetDirectionName(BlockAt(0, 0), BlockAt(1, 0)), "L");
    EXPECT_EQ(spawner.GetDirectionName(BlockAt(1, 0), BlockAt(0, 0)), "R");
    EXPECT_EQ(spawner.GetDirectionName(BlockAt(0, 1), BlockAt(0, 0)), "U");
    EXPECT_EQ(spawner.GetDirectionName(BlockAt(0, 0), BlockAt(0, 1)), "D");

    bool merged = false;
    const rt::GameObject& mover = BlockAt(1, 0).gameObject();
    spawner.MergeToSpecialBlock(BlockAt(0, 0), BlockAt(1, 0), [&] { merged = true; });
    // The mover starts at x = 1 and must first swing out past 1.2 before it heads for 0.
    EXPECT_TRUE(RunUntil([&] { return mover.localPosition.x > 1.2f; }));
    EXPECT_TRUE(RunUntil([&] { return merged; }));
    EXPECT_NEAR(mover.localPosition.x, 0, 1e-4);
}

}  // namespace
}  // namespace lark::test
