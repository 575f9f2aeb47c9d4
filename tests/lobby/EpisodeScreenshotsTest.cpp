/*
 * Brings Home into one look after another and saves a picture of each, with a few expectations
 * guarding the way there. Each test launches to the lobby, sets the coin balance and opens Home.
 * It then reaches a look by taps and drops, or by writing slot choices straight into the progress
 * data and handing them to the screen. Shoot turns object names into regions for the shot helper.
 * The timed runs before a shot decide which moment of an animation it catches.
 */
#include "data/DataManager.h"
#include "lobby/EpisodeData.h"
#include "lobby/episode/EpisodeRewardPopup.h"
#include "lobby/episode/EpisodeScreen.h"
#include "lobby/episode/UIDragDrop.h"
#include "lobby/episode/UIEpisodeDataContainer.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Layout.h"
#include "tests/lobby/EpisodeScreenTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

// Pictures of Home in each of its looks, for a person to look at.
class EpisodeScreenshotsTest : public EpisodeScreenTest {
protected:
    EpisodeScreenshotsTest() { shots_.Open(runtime()); }

    // A name that matches nothing fails the test without stopping it: the null goes into the
    // regions and the shot is still requested.
    void Shoot(const std::string& name, std::initializer_list<std::string_view> parts) {
        std::vector<const rt::GameObject*> regions;
        for (const std::string_view part : parts) {
            const rt::GameObject* found = rt::World::Current().FindByName(part);
            EXPECT_NE(found, nullptr) << part;
            regions.push_back(found);
        }
        shots_.Shoot(name, regions);
    }

    OffscreenShots shots_{temp.path() / "shots"};
};

TEST_F(EpisodeScreenshotsTest, HomeBarePartlyAndFullyDecorated) {
    LaunchToLobby();
    DataManager::MyInfo().coin = 1000;
    OpenHome();
    Shoot("EpisodeBare", {"Plate", "Home", "Episodes"});
    Buy(0, 1);
    Buy(1, 0);
    Buy(2, 2);
    RunSeconds(1);
    Shoot("EpisodePart", {"Plate", "Home", "Blueprint"});

    // Every slot bought and the end already seen: the finished room.
    Tap("Home");
    EpisodeProgressInfo& info = DataManager::EpisodeProgress().CurrentEpisodeProgressInfo();
    // Written directly instead of bought. UpdateProgressData has to come before ConfirmSlotItem,
    // so that the screen's data already holds these choices when the confirm runs.
    info.selectedSlotItems = {2, 1, 3, 2, 1, 3, 2};
    info.SetAsPlayedEpilogueCutscene();
    Screen().episodeData()->UpdateProgressData(info.selectedSlotItems);
    Screen().ConfirmSlotItem();
    Tap("Home");
    RunSeconds(1);
    Shoot("EpisodeFull", {"Home", "Episodes"});
    Tap("Blueprint");
    RunSeconds(2.5f);
    Shoot("Blueprint", {"BluePrintTitle"});
}

TEST_F(EpisodeScreenshotsTest, EverySlotStateThePreviewTheGlowAndTooFewCoins) {
    LaunchToLobby();
    DataManager::MyInfo().coin = 1000;
    OpenHome();
    Buy(0, 2);  // ItemSelected; the crates offered alone (IconActivated); the rest not offered.
    RunSeconds(1);
    Shoot("SlotStatesOfferedAndChosen", {"Plate", "Home"});
    TapSlot(1);
    Shoot("SlotStateDragToPlace", {"Home"});

    // Held over the drop area: it glows.
    UIDragDrop& icon = *Slot(1).dragDrop;
    const rt::Vec2 from = rt::UiScreenPosition(icon.gameObject());
    const rt::Vec2 to = rt::UiScreenPosition(icon.targetDropArea->gameObject());
    rt::Input& input = rt::Input::Current();
    input.PressPointer(from);
    RunFrames(1);
    for (int step = 1; step <= 6; ++step) {
        // Six equal steps, a frame each: step 3 is halfway and step 6 lands on `to`. Without the
        // cast, integer division would give 0 until the last step.
        input.MovePointer(from + (to - from) * (static_cast<float>(step) / 6));
        RunFrames(1);
    }
    RunFrames(10);
    ASSERT_TRUE(icon.targetDropArea->IsGlowing());
    Shoot("DragOnTheGlow", {"Home"});
    input.ReleasePointer();
    RunSeconds(1);
    PlayThroughCutscenes();  // The crates are cleared.

    TapSlot(2);
    DropOnArea(2);
    TapItem(1);
    RunSeconds(0.5f);
    Shoot("SlotStateChoosingWithPreview", {"WindowPanel", "Confirm"});
    Tap("Cancel");
    RunSeconds(1);

    DataManager::MyInfo().coin = 5;
    TapSlot(3);
    DropOnArea(3);
    RunFrames(10);
    Shoot("TooFewCoins", {"Home"});
}

TEST_F(EpisodeScreenshotsTest, TheClearShowAndTheReward) {
    LaunchToLobby();
    DataManager::MyInfo().coin = 1000;
    OpenHome();
    EpisodeProgressInfo& info = DataManager::EpisodeProgress().CurrentEpisodeProgressInfo();
    // The -1 leaves slot 6 as the one slot without an item, so the Buy(6, 1) below completes the
    // room and sets off the clear show.
    info.selectedSlotItems = {2, 1, 3, 2, 1, 3, -1};
    Screen().episodeData()->UpdateProgressData(info.selectedSlotItems);
    Screen().ConfirmSlotItem();
    RunSeconds(1);
    Buy(6, 1);
    RunSeconds(2.2f);  // Halfway through the slots' reveal.
    Shoot("ClearMidReveal", {"ClearBanner"});
    // The popup comes up by itself once the show is over, so it is awaited; the assert ends the
    // test rather than picture a missing reward.
    ASSERT_TRUE(Await([] { return PopupOf<EpisodeRewardPopup>() != nullptr; }));
    RunSeconds(2);
    Shoot("Reward", {"Panel", "Claim"});
}

}  // namespace
}  // namespace lark::test
