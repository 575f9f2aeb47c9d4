/*
 * Plays small levels with the player's items and checks what each one costs and does: stock,
 * score, moves, broken blocks and the DROP steps that follow. Start swaps the level in, waits for
 * the player's turn and then records the logic steps, so a test's figures begin from a board at
 * rest. Most tests tap an item's button, which selects it in HardItemManager, then a cell, which
 * sets a HardItemController to work, and wait for the turn to come back. The shop tests reuse that
 * fixture, but put a popup over the level and press its buttons by their names.
 */
#include "blocks/specials/BlockRocket.h"
#include "board/flow/GameManager.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/result/ScoreManager.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "data/GlobalDataStorage.h"
#include "data/ItemIds.h"
#include "level_ui/HardItemController.h"
#include "level_ui/StartItemController.h"
#include "level_ui/UIIngameMain.h"
#include "level_ui/items/HardItemBombController.h"
#include "level_ui/items/HardItemFactory.h"
#include "level_ui/items/HardItemManager.h"
#include "level_ui/items/PopUpIngameItemRewardAD.h"
#include "level_ui/items/PopUpIngameItemShop.h"
#include "level_ui/items/UIHardItem.h"
#include "level_ui/items/UIIngameItemDescription.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Text.h"
#include "tests/support/FakeAdverts.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Plain ints, since stock, prefabs, text keys and popups are all looked up here by int id.
constexpr int kHammer = static_cast<int>(Enum_ItemIID::Hammer);
constexpr int kRowRocket = static_cast<int>(Enum_ItemIID::Rocket_H);
constexpr int kColumnRocket = static_cast<int>(Enum_ItemIID::Rocket_V);
constexpr int kBomb = static_cast<int>(Enum_ItemIID::Bomb);

// Nine columns, no spawners, no move to make: nothing changes unless an item acts.
constexpr char kStill[] = R"(
    b1 b2 b3 b4 b5 b1 b2 b3 b4
    b3 b4 b5 b1 b2 b3 b4 b5 b1
    b5 b1 b2 b3 b4 b5 b1 b2 b3)";

class ItemsTest : public LevelTest {
protected:
    // Call it as the first step on a level. An ASSERT that fails in here leaves only this helper,
    // so the test body still runs on.
    void Start(const LevelData& level) {
        SwitchTo(level);
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        // The level's opening may have run steps of its own; dropping them lets Drops() count just
        // what the test causes.
        steps_.clear();
        Manager().stepStarted.Add(
            {&EnsureKeepAliveRoot(), [this](LOGIC_SEQUENCE step) { steps_.push_back(step); }});
    }
    static int Owned(int iid) { return DataManager::MyInfo().GetMyItemInfo(iid)->ItemCount(); }
    // Throws instead of returning null, so that callers can use the reference unchecked and a
    // missing button fails the test by name of the cause.
    static UIHardItem& Button(int iid) {
        for (UIHardItem* item : Manager().uiMain->itemButtons()) {
            if (item->iid() == iid) return *item;
        }
        throw rt::Error("No button for the item");
    }
    // A press and a release, a frame each.
    static void Tap(UIHardItem& item) {
        rt::Input::Current().Tap(rt::UiScreenPosition(item.gameObject()));
        rt::Runtime::Current().RunFrames(2);
    }
    // Cells live in the world and buttons in the UI, so a cell's place goes through the main
    // camera first. Row 0 is the bottom line of a picture.
    static void TapCell(int col, int row) {
        rt::Input::Current().Tap(
            rt::Camera::Main().WorldToScreen(Slot(col, row).gameObject().position()));
        rt::Runtime::Current().RunFrames(2);
    }
    static void RunFrame() { rt::Runtime::Current().RunFrame(); }
    static HardItemManager& Items() { return *HardItemManager::Instance(); }
    static int Score() { return ScoreManager::Instance()->totalScore().Get(); }
    // The score when the first DROP step starts, that is, when the use has completed.
    void NoteScoreAtDrop() {
        // Call it after Start and before the item is used. Blocks that fall after the use can
        // match and score too, so the total at the end of the turn would be no measure of the item
        // itself.
        scoreBefore_ = Score();
        Manager().stepStarted.Add({&EnsureKeepAliveRoot(), [this](LOGIC_SEQUENCE step) {
                                       if (step == LOGIC_SEQUENCE::DROP && scoreAtDrop_ < 0) {
                                           scoreAtDrop_ = Score() - scoreBefore_;
                                       }
                                   }});
    }
    // Counts from the last clearing in Start.
    int Drops() const { return static_cast<int>(std::ranges::count(steps_, LOGIC_SEQUENCE::DROP)); }

    std::vector<LOGIC_SEQUENCE> steps_;
    int scoreBefore_ = 0;
    // Negative means not noted yet. Points gained are zero or more, so the first DROP fills it and
    // later ones leave it alone; if no DROP comes, the -1 fails the comparison.
    int scoreAtDrop_ = -1;
};

// Follows one use from selection to the returned turn. The picture offers no match, so the whole
// score difference is the hammer's.
TEST_F(ItemsTest, TheHammerBreaksTheTappedBlockTakesOneAndSpendsNoMove) {
    Start(LevelFromPicture(kStill));
    const int moves = Moves();
    const int score = Score();
    ASSERT_EQ(Owned(kHammer), 3);
    UIHardItem& hammer = Button(kHammer);
    EXPECT_EQ(hammer.txtCount->text, "3");
    Tap(hammer);
    // An assertion that stops the test: the cell tap below would prove nothing without a
    // selection.
    ASSERT_EQ(Items().selectedItem(), &hammer);
    EXPECT_TRUE(hammer.selectedEffect->activeSelf());
    EXPECT_TRUE(Items().blocker->activeSelf());
    EXPECT_EQ(Manager().getController<InputController>()->CurrentState, INPUT_STATE::ITEM);

    rt::Input::Current().Tap({5, 5});  // Outside the board: the selection stays.
    RunFrames(2);
    EXPECT_EQ(Items().selectedItem(), &hammer);
    EXPECT_FALSE(Items().IsUsing());

    TapCell(4, 2);  // In the top row, so that nothing falls into its place.
    // The use is under way within the two frames of the tap, and the blocker has already gone.
    EXPECT_TRUE(Items().IsUsing());
    EXPECT_FALSE(Items().blocker->activeSelf());
    EXPECT_EQ(Manager().getController<InputController>()->turnStarter, TURN_STARTER::ITEM);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // Still empty after the drop: no block lies above the top row and the picture has no spawner.
    EXPECT_EQ(Slot(4, 2).getBlock(), nullptr);
    // One block broken is one MATCHING_SCORE.
    EXPECT_EQ(Score() - score, GameDefine::MATCHING_SCORE);
    EXPECT_EQ(Owned(kHammer), 2);
    EXPECT_EQ(hammer.txtCount->text, "2");
    EXPECT_EQ(Moves(), moves);
    // The use hands the board back through a single drop pass, even with nothing to fall.
    EXPECT_EQ(Drops(), 1);
    EXPECT_EQ(Items().selectedItem(), nullptr);
    EXPECT_EQ(Items().itemController(), nullptr);
    EXPECT_EQ(Manager().getController<InputController>()->CurrentState, INPUT_STATE::DEFAULT);
}

// Cancelling is not free of effects on the flow: it still sends the board through one DROP before
// the turn returns, but takes no item and gives no score.
TEST_F(ItemsTest, ASecondTapOnTheSelectedButtonCancelsWithOneDropAndKeepsTheStock) {
    Start(LevelFromPicture(kStill));
    const int score = Score();
    UIHardItem& hammer = Button(kHammer);
    Tap(hammer);
    // Dimmed: the empty slots above the picture, which nothing there can hit.
    EXPECT_THAT(Items().layerChangedTiles(), Contains(&Slot(1, 3)));
    // Row 2 is the picture's top row, so this slot holds a block and stays a valid target, while
    // row 3 just above it is empty.
    EXPECT_THAT(Items().layerChangedTiles(), Not(Contains(&Slot(1, 2))));
    TapCell(1, 3);  // Dimmed: nothing.
    EXPECT_FALSE(Items().IsUsing());
    Tap(Button(kBomb));  // Another item while one is selected: nothing.
    EXPECT_EQ(Items().selectedItem(), &hammer);

    Tap(hammer);
    EXPECT_EQ(Items().selectedItem(), nullptr);
    EXPECT_TRUE(Items().layerChangedTiles().empty());
    EXPECT_FALSE(hammer.selectedEffect->activeSelf());
    // The turn does not come back with the tap itself, so the DROP has to run before it is
    // counted.
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(Drops(), 1);
    EXPECT_EQ(Owned(kHammer), 3);
    EXPECT_EQ(Score(), score);
}

TEST_F(ItemsTest, ButtonsTakeNoTapWhileTheBoardSettles) {
    Start(LevelFromPicture(kTwoMoves));
    Drag(kFirstMove);
    // Long enough for the drag to be taken and too short for the board to settle; the assertion
    // below makes sure of that.
    RunFrames(3);
    ASSERT_FALSE(LevelPlayer::IsPlayersTurn());
    Tap(Button(kHammer));
    EXPECT_EQ(Items().selectedItem(), nullptr);

    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    InputController& input = *Manager().getController<InputController>();
    // The board is at rest again, so here it is the forced input state that must turn the tap
    // down.
    for (const INPUT_STATE state : {INPUT_STATE::FINALE, INPUT_STATE::LOCK}) {
        input.ChangeState(state);
        Tap(Button(kHammer));
        EXPECT_EQ(Items().selectedItem(), nullptr) << static_cast<int>(state);
    }
}

// Needs no level: the tables are filled when the panel is constructed. The keys do not follow the
// enum names (the column rocket's title key says Net_Gun), so the pairs are written out here; at()
// throws if an item is missing.
TEST(UIIngameItemDescriptionTest, NamesEachItemByItsTextKeys) {
    const UIIngameItemDescription panel;
    EXPECT_EQ(panel.itemNameGlobalKey.at(kHammer), "Ingame_Item_Punch_Gun_Title");
    EXPECT_EQ(panel.itemDescGlobalKey.at(kRowRocket), "Ingame_Description_Cross_Dart");
    EXPECT_EQ(panel.itemNameGlobalKey.at(kColumnRocket), "Ingame_Item_Net_Gun_Title");
    EXPECT_EQ(panel.itemDescGlobalKey.at(kBomb), "Ingame_Item_Dice_Explain");
    // Four entries, one for each item id used in these tests, and no stray fifth.
    EXPECT_EQ(panel.itemNameGlobalKey.size(), 4u);
    EXPECT_EQ(panel.itemDescGlobalKey.size(), 4u);
}

// The area reaches two cells each way from the target and is cut at the board's edge. For target
// (1, 4) that is columns 0 to 3 by rows 2 to 6, 4 * 5 = 20 cells; for (0, 4) it is 3 * 5 = 15, and
// a corner keeps 3 * 3 = 9.
TEST_F(ItemsTest, TheBombsAreaIsTheFiveByFiveSquareClippedAtTheEdge) {
    Start(LevelFromPicture(kWholeBoardOfColours));
    const struct {
        Coordi target;
        std::size_t cells;
    } cases[] = {{{0, 0}, 9}, {{8, 8}, 9}, {{4, 4}, 25}, {{1, 4}, 20}, {{0, 4}, 15}};
    for (const auto& [target, cells] : cases) {
        const std::vector<TileSlot*> area =
            HardItemBombController::Area(Slot(target.col, target.row));
        EXPECT_EQ(area.size(), cells) << target.col << "," << target.row;
        for (const TileSlot* slot : area) {
            EXPECT_LE(std::abs(slot->col() - target.col), 2);
            EXPECT_LE(std::abs(slot->row() - target.row), 2);
        }
        // A set drops repeats, so equal sizes mean that no cell is listed, and hit, twice.
        EXPECT_EQ(std::set(area.begin(), area.end()).size(), area.size());
    }
    // The target's own ring comes first, then the target.
    const std::vector<TileSlot*> corner = HardItemBombController::Area(Slot(0, 0));
    // In the corner the ring keeps three cells, (1, 0), (0, 1) and (1, 1), at indexes 0 to 2,
    // which puts the target at index 3.
    EXPECT_EQ(corner[3], &Slot(0, 0));
}

// The clipped area, columns 0 to 2 by rows 0 to 2, is filled exactly by the three rows of the
// picture, hence nine blocks.
TEST_F(ItemsTest, TheBombInACornerBreaksNineBlocks) {
    Start(LevelFromPicture(kStill));
    NoteScoreAtDrop();
    Tap(Button(kBomb));
    TapCell(0, 0);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(scoreAtDrop_, 9 * GameDefine::MATCHING_SCORE);
    EXPECT_EQ(Owned(kBomb), 2);
}

// On the nine by nine board row 5 and column 3 hold nine blocks each, so one expected figure
// serves both directions.
TEST_F(ItemsTest, EachRocketClearsItsLineAndTheStockFallsByOne) {
    for (const int iid : {kRowRocket, kColumnRocket}) {
        Restart();
        Start(LevelFromPicture(kWholeBoardOfColours));
        NoteScoreAtDrop();
        Tap(Button(iid));
        TapCell(3, 5);
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn)) << iid;
        EXPECT_EQ(scoreAtDrop_, 9 * GameDefine::MATCHING_SCORE) << iid;
        EXPECT_EQ(Owned(iid), 2) << iid;
        EXPECT_EQ(Drops(), 1) << iid;
    }
}

// The use completes, and DROP starts, only after the rocket's last cell is hit, however late its
// attack starts.
TEST_F(ItemsTest, ALateRocketHitsEveryCellBeforeTheUseCompletes) {
    Start(LevelFromPicture(kWholeBoardOfColours));
    // Set before the button and the cell are tapped, so that the rocket made for this use starts
    // late. A use that completed on a fixed shorter time would let DROP start with fewer than nine
    // blocks scored.
    HardItemFactory::Instance()->itemPrefabs.at(kRowRocket).attack_start_time = 1.2f;
    NoteScoreAtDrop();
    Tap(Button(kRowRocket));
    TapCell(0, 2);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(scoreAtDrop_, 9 * GameDefine::MATCHING_SCORE);
}

// The bottom row has splash tiles at columns 5 and 8, so the first one is at 5 and the spread
// starts from column 4. The tap at column 2 only picks the row.
TEST_F(ItemsTest, TheRowRocketInASplashLevelSpreadsFromTheColumnLeftOfTheFirstSplash) {
    LevelData level = LevelFromPicture(R"(
        b1     b2 b3 b4 b5     b1 b2 b3 b4
        b3     b4 b5 b1 b2     b3 b4 b5 b1
        b5     b1 b2 b3 b4 b5@tsp b1 b2 b3@tsp)");
    level.game_mode = GameDefine::SPLASH_MODE;
    // Ninety-nine is more than a nine by nine board could give, so the spread cannot win the level
    // in the middle of the test.
    level.goal_data = "tsp_99";
    Start(level);
    ASSERT_TRUE(Slot(8, 0).IsSplashTile());
    ASSERT_TRUE(Slot(5, 0).IsSplashTile());
    Tap(Button(kRowRocket));
    TapCell(2, 0);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // The whole row is splashed, also columns 0 to 4, which lie before the first splash; the row
    // above must stay as it was.
    for (int col = 0; col < 9; ++col) EXPECT_TRUE(Slot(col, 0).IsSplashTile()) << col;
    for (int col = 0; col < 9; ++col) EXPECT_FALSE(Slot(col, 1).IsSplashTile()) << col;
}

// The controller tells its owner and leaves it to the owner to go.
TEST_F(ItemsTest, AControllerOutlivesItsSuccessUntilItsOwnerDestroysIt) {
    // Here the test is the owner: it takes controllers straight from the factory, with no button
    // and no HardItemManager selection.
    Start(LevelFromPicture(kStill));
    for (const int iid : {kHammer, kBomb, kRowRocket, kColumnRocket}) {
        const rt::Ref<HardItemController> controller = HardItemFactory::Instance()->GetItem(iid);
        int successes = 0;
        // The listener refers to this pass's counter, so the controller has to be gone before the
        // pass ends.
        controller->AddEventListener(
            HardItemController::ITEM_USE_SUCCESS,
            {&EnsureKeepAliveRoot(), [&](std::string_view) { ++successes; }});
        controller->Use(Slot(4, 1));
        // Time enough for the slowest of the four to finish. A count of exactly one also catches a
        // success told twice.
        RunSeconds(3);
        EXPECT_EQ(successes, 1) << iid;
        // The reference turns false once its object is destroyed, so this shows that the
        // controller did not remove itself.
        ASSERT_TRUE(controller) << iid;
        controller->gameObject().Destroy();
        RunFrame();
        EXPECT_FALSE(controller) << iid;
    }
}

// The attack is due at 0.5 seconds and the level is ended after about 0.2, so the rocket is still
// waiting to hit.
TEST_F(ItemsTest, AnItemAtWorkWhenTheLevelEndsHitsNothingMore) {
    Start(LevelFromPicture(kWholeBoardOfColours));
    HardItemFactory::Instance()->itemPrefabs.at(kColumnRocket).attack_start_time = 0.5f;
    Tap(Button(kColumnRocket));
    TapCell(4, 4);
    RunSeconds(0.2f);
    const rt::Ref<HardItemController> controller = Items().itemController();
    // Without this the later false could also mean that there never was a controller.
    ASSERT_TRUE(controller);
    Manager().LevelFinish(GAME_FINISH_TYPE::DEFAULT);
    RunFrames(2);
    EXPECT_FALSE(controller);
    EXPECT_FALSE(Items().blocker->activeSelf());
}

TEST_F(ItemsTest, WithNoneLeftTheButtonShowsPlusAndOpensTheShop) {
    Start(LevelFromPicture(kStill));
    // UpdateCount takes a difference: 3 - 2 leaves one hammer, which the use below spends.
    DataManager::MyInfo().GetMyItemInfo(kHammer)->UpdateCount(-2);
    UIHardItem& hammer = Button(kHammer);
    Tap(hammer);
    TapCell(4, 1);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(hammer.txtCount->text, "+");
    EXPECT_EQ(hammer.state(), INGAME_HARD_ITEM_UI_STATE::BUY);

    // The same tap that selected the item before now opens the shop, and nothing gets selected.
    Tap(hammer);
    // Null for another kind of popup as well as for none, so one assertion covers both.
    auto* shop = dynamic_cast<PopUpIngameItemShop*>(Popup());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->itemID(), kHammer);
    EXPECT_EQ(Items().selectedItem(), nullptr);
}

class ItemShopTest : public ItemsTest {
protected:
    // SetData must follow ShowPopup, as it tells the popup which item to sell. The second of game
    // time lets it finish opening before a button is pressed.
    PopUpIngameItemShop& OpenShop(int iid) {
        auto* shop =
            PopupManager::Instance()->ShowPopup<PopUpIngameItemShop>(&PopupLibrary::PopUpItemStore);
        if (!shop) throw rt::Error("No item shop");
        shop->SetData(iid);
        RunSeconds(1);
        return *shop;
    }
    // Compares addresses and reads nothing from the popup, which may already be closed.
    static bool Shown(const PopupBase& popup) { return Popup() == &popup; }
};

TEST_F(ItemShopTest, ShowsTheFirstBundleAndOnlyItsItemsIcon) {
    Start(LevelFromPicture(kStill));
    PopUpIngameItemShop& shop = OpenShop(kRowRocket);
    EXPECT_EQ(shop.txtItemCount->text, "3");
    EXPECT_EQ(shop.txtJewel->text, "40");
    EXPECT_EQ(shop.txtTitle->text, "Row Rocket");
    EXPECT_EQ(shop.txtDesc->text, "Clears a whole row.");
    for (std::size_t k = 0; k < shop.iconList.size(); ++k) {
        // The row rocket's icon is at index 1 of the list; the others must be off.
        EXPECT_EQ(shop.iconList[k]->activeSelf(), k == 1) << k;
    }
}

// The shipped catalogue sells 3 hammers for 30; the edge of the balance is the case that matters.
TEST_F(ItemShopTest, ThreeHammersForNinetyWithNinetyJewelsLeaveNoneAndRaiseTheButton) {
    Start(LevelFromPicture(kStill));
    // Writes into the catalogue entry itself, so it has to happen before the shop is opened and
    // shows its price.
    ShopItemInfo& entry =
        const_cast<ShopItemInfo&>(*DataManager::GameInfo().shopInfo.GetShopItemInfo(kHammer));
    entry.bundle_1_price = 90;
    DataManager::MyInfo().SetCash(90);
    // Empties the stock of three; the button turns to a plus without any use or new level.
    DataManager::MyInfo().GetMyItemInfo(kHammer)->UpdateCount(-3);
    UIHardItem& hammer = Button(kHammer);
    ASSERT_EQ(hammer.txtCount->text, "+");

    PopUpIngameItemShop& shop = OpenShop(kHammer);
    Press("Buy");
    // 90 - 90 = 0: a balance equal to the price is enough.
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 0);
    EXPECT_EQ(Owned(kHammer), 3);
    // The button of the running level follows the purchase by itself, out of BUY and back to USE.
    EXPECT_EQ(hammer.txtCount->text, "3");
    EXPECT_EQ(hammer.state(), INGAME_HARD_ITEM_UI_STATE::USE);
    EXPECT_FALSE(Shown(shop));
}

TEST_F(ItemShopTest, ShortOfJewelsTheShopStaysAndTheJewelShopOpens) {
    Start(LevelFromPicture(kStill));
    // One jewel less than the hammers' price of 30.
    DataManager::MyInfo().SetCash(29);
    PopUpIngameItemShop& shop = OpenShop(kHammer);
    // The first Buy finds the store not started (the title starts it) and starts it; the second
    // takes a player who has paid before to the jewel store.
    Press("Buy");
    RunFrames(2);
    DataManager::StatisticInfo().isPaymentUser = 1;
    Press("Buy");
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 29);
    EXPECT_EQ(Owned(kHammer), 3);
    // Popup() can be null between two popups, so it is tested before its name is read.
    ASSERT_TRUE(
        RunUntil([] { return Popup() && Popup()->gameObject().name == "PopUpJewelStore"; }));
    EXPECT_NE(Popup(), &shop);
}

TEST_F(ItemShopTest, AnItemTheCatalogueDoesNotSellCannotBeBought) {
    Start(LevelFromPicture(kStill));
    // Plenty of jewels, so that a lack of them cannot be the reason for the refusal.
    DataManager::MyInfo().SetCash(1000);
    PopUpIngameItemShop& shop = OpenShop(9);
    // Exactly one error is logged, and the shop still opens, with its price left empty.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The item 9 has no shop entry")));
    EXPECT_EQ(shop.txtJewel->text, "");
    Press("Buy");
    EXPECT_EQ(DataManager::MyInfo().GetCash(), 1000);
    EXPECT_TRUE(Shown(shop));
}

TEST_F(ItemShopTest, TheItemAdvertGivesOneItemWithItsRequestAndAFailedAdvertNothing) {
    // Created before the level starts, so it is in place when the popup asks for an advert.
    FakeAdverts adverts;
    Start(LevelFromPicture(kStill));
    const auto open = [this] {
        auto* offer = PopupManager::Instance()->ShowPopup<PopUpIngameItemRewardAD>(
            &PopupLibrary::PopUpIngameItemRewardAD);
        if (!offer) throw rt::Error("No item advert offer");
        offer->SetData(kBomb);
        RunSeconds(1);
        return offer;
    };
    PopUpIngameItemRewardAD* offer = open();
    for (std::size_t k = 0; k < offer->_icons.size(); ++k) {
        // The bomb's icon is at index 3.
        EXPECT_EQ(offer->_icons[k]->activeSelf(), k == 3) << k;
    }
    Press("Watch");
    EXPECT_THAT(adverts.rewardedShown, ElementsAre(Enum_AD_Type::Item_Popup));
    EXPECT_EQ(Owned(kBomb), 4);  // Before any answer: it came with the request.
    RunSeconds(1);
    EXPECT_FALSE(Popup());

    // The same offer again, now with an advert that brings no reward: the stock stays at four, and
    // the popup closes all the same.
    adverts.rewards = false;
    open();
    Press("Watch");
    // The logged text is Korean and says that getting the advert's reward failed.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("광고 보상 획득 실패.")));
    EXPECT_EQ(Owned(kBomb), 4);
    RunSeconds(1);
    EXPECT_FALSE(Popup());
}

}  // namespace
}  // namespace lark::test
