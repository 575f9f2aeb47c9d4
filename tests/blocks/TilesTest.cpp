/*
 * Tests the hide covers ("th") and the sofas ("tsf") that lie beneath them. Hits wear a cover down
 * a layer at a time; when the last one goes, the sofa below hits the blocks on its area, scores
 * and closes its slots. A sofa that is a goal then flies off, and its arrival is announced by a
 * signal which the fixture records in told. One that is no goal stays on the board.
 */
#include "blocks/tiles/HideTiles.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "framework/events/SignalManager.h"
#include "level_ui/GoalCollectingData.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TilesTest : public BoardTest {
protected:
    // Goals are written as code_count, such as "tsf1x21_2" for two sofas. The listener is added
    // after the board is built, so told holds only what is announced from then on.
    void BuildTileLevel(std::string_view picture, std::string goals) {
        LevelData level = LevelFromPicture(picture);
        level.game_mode = GameDefine::TILE_MODE;
        level.goal_data = std::move(goals);
        Build(level);
        SignalManager<GoalCollectingData>::AddListener(
            "Update_goal_block_display",
            {this, [this](const GoalCollectingData& piece) { told.push_back(piece.code); }});
    }
    static int Score() { return ScoreController::Instance()->Score(); }
    // Effects still on their way to the goal display; back to 0 once they have arrived.
    static std::size_t Flying() {
        return LevelResultChecker::Instance()->collectingEffectObject().size();
    }

    std::vector<std::string> told;
};

TEST_F(TilesTest, HideCoverWearsDownByHitsOnItsSlotOnly) {
    Build(".~th3 ot2~th1 b1");
    Slot(0, 0).OnMatchingAround();
    // The block in the slot takes this hit, so "ot2" drops to "ot1" while the "th1" beneath it
    // keeps its layer.
    Slot(1, 0).OnDamageBy(nullptr);
    EXPECT_BOARD(".~th3 ot1~th1 b1");
    // Drops the sound history so far, so that the three sounds below can only come from the hits
    // on the first slot.
    rt::Audio::Current().ClearHistory();

    Slot(0, 0).OnDamageBy(nullptr);
    EXPECT_BOARD(".~th2 ot1~th1 b1");
    // An item and a match count as hits like plain damage: the three calls take the cover from 3
    // to 2, 1 and nothing.
    Slot(0, 0).OnDamgeByItem(nullptr);
    Slot(0, 0).OnMatching();
    EXPECT_BOARD(". ot1~th1 b1");
    // The score is for the cover as a whole, not for each of its three layers.
    EXPECT_EQ(Score(), 200);
    EXPECT_THAT(rt::Audio::Current().history(),
                ElementsAre("qz_sfx_ob_ice_tile", "qz_sfx_ob_ice_tile", "qz_sfx_ob_ice_tile"));
    EXPECT_TRUE(rt::World::Current().FindByName("FX_IceTile"));
}

TEST_F(TilesTest, SofaTakesItsSizeFromItsCodeAndFliesByItsTypeAndShape) {
    Build(".");
    const struct {
        const char* code;
        int width, height;
        const char* trigger;
    } cases[] = {
        {"tsf1x21", 2, 1, "SofaA_Y2h"},
        {"tsf2x12", 1, 2, "SofaB_G2"},
        {"tsf3x22", 2, 2, "SofaB_G2"},
        {"tsf1x31", 3, 1, "SofaA_Y3h"},
        // No size, or a size of 0, is refused by the level check; the sofa reads it as 1.
        {"tsf1", 1, 1, "SofaA_Y1"},
        {"tsf2x01", 1, 1, "SofaB_G1"},
    };
    // In "tsf1x21" the 1 is the type, then come width 2 and height 1 after the x. The type picks
    // SofaA_Y or SofaB_G, the longer side gives the number in these cases, and the wide ones end
    // in "h".
    for (const auto& [code, width, height, trigger] : cases) {
        auto& sofa = dynamic_cast<TileHideSofa&>(TileFactory::Instance()->GetTileByName(code));
        EXPECT_EQ(sofa.width(), width) << code;
        EXPECT_EQ(sofa.height(), height) << code;
        EXPECT_EQ(sofa.FlightTrigger(), trigger) << code;
        // Drawn over its whole area.
        EXPECT_EQ(sofa.gameObject().localScale,
                  (rt::Vec3{static_cast<float>(width), static_cast<float>(height), 1}))
            << code;
    }
}

TEST_F(TilesTest, AnUncoveredSofaHitsItsBlocksScoresAndFliesToItsGoal) {
    BuildTileLevel(".@tsf1x21~th1 ot2 \n b1 b2", "tsf1x21_2");
    // Only the left half is covered, so this one hit uncovers the whole sofa, which reaches over
    // column 1 as well and hits "ot2" there.
    Slot(0, 1).OnDamageBy(nullptr);
    EXPECT_BOARD("x ot1 \n b1 b2");
    EXPECT_FALSE(Slot(1, 1).IsOpen());
    EXPECT_EQ(Score(), 200 + 400);
    // The goal is counted under "tsf1g", without the size that the level's goal text carries.
    EXPECT_EQ(IngameDataStorage::Instance()->collectGoals.at("tsf1g"), 1);
    EXPECT_EQ(Flying(), 1u);
    EXPECT_THAT(rt::Audio::Current().history(), testing::Contains("qz_sfx_object_collect"));

    RunSeconds(1.5f);
    // The display is told on arrival, between 1.5 and 1.6 s after the hit, and not when the sofa
    // sets off. Its slots stay closed until then.
    EXPECT_THAT(told, IsEmpty());
    RunSeconds(0.1f);
    EXPECT_THAT(told, ElementsAre("tsf1g"));
    EXPECT_EQ(Flying(), 0u);
    EXPECT_TRUE(Slot(0, 1).IsOpen());
}

TEST_F(TilesTest, ASofaThatIsNoGoalStaysUncovered) {
    BuildTileLevel(".@tsf2x12~th1 \n .", "b1_1");
    Slot(0, 1).OnDamageBy(nullptr);
    EXPECT_EQ(Score(), 600);
    EXPECT_EQ(Flying(), 0u);
    // Both slots under the 1 x 2 sofa stay closed, as it never leaves them.
    EXPECT_BOARD("x@tsf2x12 \n x");
}

}  // namespace
}  // namespace lark::test
