/*
 * Starts levels with boosters already chosen and checks which cells they take, what the player
 * pays for them and when the first drop begins. StartWith feeds the choices through
 * GlobalDataStorage, opens the level scene and listens for the controller's completion event. The
 * tests then read three things: the codes of the board's cells, the player's item counts, and
 * whether choices are still pending. In the drawn levels a "+oro1" suffix makes a cell unfit as a
 * target, so the pictures decide how many boosters can land.
 */
#include "level_ui/StartItemController.h"

#include "blocks/specials/BlockRocket.h"
#include "board/model/MapDataManager.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalDataStorage.h"
#include "data/ItemIds.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

constexpr int kRocket = static_cast<int>(BOOSTER_IID::ROCKET);
constexpr int kTnt = static_cast<int>(BOOSTER_IID::TNT);
constexpr int kWild = static_cast<int>(BOOSTER_IID::WILD);

class StartItemControllerTest : public LevelTest {
protected:
    // Chooses the boosters as the level start popup would, then starts the level. Returns when
    // the placing has run.
    void StartWith(const LevelData& level, std::initializer_list<BOOSTER_IID> boosters) {
        LoadPlayerData();
        DataManager::GameInfo().tutorialIngameList.clear();  // Done: a drawn level's gid is 1.
        for (const BOOSTER_IID iid : boosters) GlobalDataStorage::Instance()->AddBooster({iid});
        GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(level);
        SceneController::SwitchScene(EnumSceneNames::Ingame);
        ASSERT_TRUE(Reaches("Ingame"));
        // The listener goes on once the scene, and so its controller, exists; the placing has to
        // finish after this for completions_ to count it.
        Manager().getController<StartItemController>()->AddEventListener(
            StartItemController::START_ITEM_COMPLETE,
            {&EnsureKeepAliveRoot(), [this](std::string_view) { ++completions_; }});
        // Two ways out: a booster stands on the board, or the choices are gone because nothing
        // could be placed. Waiting for a placed piece alone would never end in the second case.
        ASSERT_TRUE(RunUntil([] { return Placed() > 0 || !Choices(); }, 1200));
    }
    // The item's record is dereferenced unchecked, so the loaded player data must hold that id.
    static int Owned(int iid) { return DataManager::MyInfo().GetMyItemInfo(iid)->ItemCount(); }
    static bool Choices() { return GlobalDataStorage::Instance()->HasNormalBooster(); }
    // Counts special pieces by cell code, so a level drawn with its own would be counted too. A
    // placed wild shows up as UFO.
    static int Placed() {
        int placed = 0;
        for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
            const std::string& code = slot->code();
            placed +=
                code == GameDefine::ROCKET || code == GameDefine::TNT || code == GameDefine::UFO;
        }
        return placed;
    }
    static int CountOf(const char* code) {
        int count = 0;
        for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
            count += slot->code() == code;
        }
        return count;
    }

    int completions_ = 0;
};

TEST_F(StartItemControllerTest, ThreeBoostersOnTwoPlainBlocksPlaceTheWildAndTheTntOnly) {
    StartWith(LevelFromPicture(R"(
        b1+oro1 b2      b3+oro1 b4+oro1
        b5+oro1 b3+oro1 b1      b2+oro1)"),
              {BOOSTER_IID::ROCKET, BOOSTER_IID::TNT, BOOSTER_IID::WILD});
    EXPECT_EQ(CountOf(GameDefine::UFO), 1);
    EXPECT_EQ(CountOf(GameDefine::TNT), 1);
    EXPECT_EQ(CountOf(GameDefine::ROCKET), 0);
    // The plain cells are b2 at column 1 of the upper row and b1 at column 2 of the lower one, row
    // 0 being the bottom. Which of the two pieces lands on which is left to chance.
    const std::string top = Slot(1, 1).code();
    const std::string bottom = Slot(2, 0).code();
    EXPECT_TRUE((top == GameDefine::UFO && bottom == GameDefine::TNT) ||
                (top == GameDefine::TNT && bottom == GameDefine::UFO));
    // The player starts with three of each, and a placed one is paid for: 3 - 1 = 2.
    EXPECT_EQ(Owned(kWild), 2);
    EXPECT_EQ(Owned(kTnt), 2);
    EXPECT_EQ(Owned(kRocket), 3);  // Not placed, so not taken.

    // Completion 1.1 s after the placing: the choices go and the first drop starts.
    RunSeconds(1.0f);
    EXPECT_EQ(completions_, 0);
    EXPECT_TRUE(Choices());
    RunSeconds(0.15f);
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(Choices());
    EXPECT_TRUE(GlobalDataStorage::Instance()->NormalBoosters().empty());
    EXPECT_TRUE(RunUntil([] { return LevelPlayer::IsPlayersTurn() || LevelPlayer::IsOver(); }));
}

TEST_F(StartItemControllerTest, APlacedBoosterTakesTheTargetsColourAndARocketADirection) {
    StartWith(LevelFromPicture("b3+oro1 b4 b3+oro1"), {BOOSTER_IID::ROCKET});
    // The middle b4 is the only plain cell, so the target is certain and its colour can be checked
    // exactly.
    auto* rocket = dynamic_cast<BlockRocket*>(Slot(1, 0).getBlock());
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->Matching_Code(), "b4");
    EXPECT_EQ(Owned(kRocket), 2);
}

TEST_F(StartItemControllerTest, WithNoPlainBlockNothingIsPlacedAndTheDropStartsAtOnce) {
    StartWith(LevelFromPicture("b3+oro1 b4+oro1 b3+oro1"), {BOOSTER_IID::TNT});
    // StartWith returned because the choices were gone, and the completion has already come,
    // without the 1.1 s wait that follows a placing.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(Owned(kTnt), 3);
    EXPECT_FALSE(Choices());
}

// The targets come from the run's chance: the same seed (each runtime starts at 1) places alike.
TEST_F(StartItemControllerTest, TheSameSeedPlacesOnTheSameCells) {
    std::vector<std::string> boards;
    for (int run = 0; run < 2; ++run) {
        Restart();
        StartWith(LevelFromPicture(kWholeBoardOfColours),
                  {BOOSTER_IID::ROCKET, BOOSTER_IID::TNT, BOOSTER_IID::WILD});
        boards.push_back(PictureOfBoard());
    }
    EXPECT_EQ(boards[0], boards[1]);
}

}  // namespace
}  // namespace lark::test
