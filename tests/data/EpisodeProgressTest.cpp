/*
 * Tests the rules of episode progress on a container filled by hand, without loading any files.
 * Each episode is a record with a code and its slots' choices; the container finds the current
 * record by its code and takes the order of the list as the order of play. The tests follow that
 * through the cutscenes, the move to the next episode, the merge with the server's list and the
 * handing of stored choices to the episode's data.
 */
#include "data/episode/EpisodeProgressContainer.h"
#include "lobby/EpisodeData.h"
#include "runtime/core/Error.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

// Adds records with two slots each, none decorated yet, in the order in which they are to be
// played.
void AddEpisodes(EpisodeProgressContainer& progress, std::initializer_list<int> codes) {
    for (const int code : codes) {
        progress.episodeProgressInfo.emplace_back(std::make_shared<EpisodeProgressInfo>(2))
            ->episodeCode = code;
    }
}

std::vector<int> ChosenItems(const EpisodeData& episode) {
    std::vector<int> chosen;
    for (const auto& slot : episode.listDecorationSlots)
        chosen.push_back(slot.GetCurrentSelectedItemIdx());
    return chosen;
}

class EpisodeProgressTest : public RuntimeTest {
protected:
    // The list skips from 10013 to 10021, so the next episode has to be found by its place in the
    // list and not by adding one to the code.
    EpisodeProgressTest() { AddEpisodes(progress, {10012, 10013, 10021}); }

    EpisodeProgressContainer progress;
};

TEST_F(EpisodeProgressTest, CutScenesFollowTheDecoratedSlots) {
    progress.currentEpisodeCode = 10013;
    EpisodeProgressInfo& info = progress.CurrentEpisodeProgressInfo();
    EXPECT_TRUE(progress.HaveToPlayPrologueCutscene());

    // Item 0 is stored as 1, which keeps it apart from an empty slot; the slot not yet decorated
    // reads as -1.
    info.UpdateSlotItem(1, 0);
    EXPECT_THAT(info.GetSlotItemList(), ElementsAre(-1, 1));
    EXPECT_FALSE(progress.HaveToPlayPrologueCutscene());
    EXPECT_FALSE(progress.IsAbleToPlayEpilogueCutscene());

    // Now both slots are decorated, which allows the epilogue. The episode counts as cleared only
    // once the epilogue has been played, and then it cannot be played again.
    info.UpdateSlotItem(0, 2);
    EXPECT_TRUE(progress.IsAbleToPlayEpilogueCutscene());
    EXPECT_FALSE(progress.IsThisEpisodeCleared());
    progress.SetAsPlayedEpilogueCutscene();
    EXPECT_FALSE(progress.IsAbleToPlayEpilogueCutscene());
    EXPECT_TRUE(progress.IsThisEpisodeCleared());
}

TEST_F(EpisodeProgressTest, MovesThroughSubEpisodesAndEpisodesUpToTheServersLimit) {
    progress.currentEpisodeCode = 10012;
    // The limit equals the current episode, so the move is refused although 10013 is next in the
    // list.
    GameOptionInfo::FinalEpisodeCode = 10012;
    EXPECT_FALSE(progress.MoveToNextEpisode());
    EXPECT_THAT(TakeErrors(), OneErrorWith("더이상 진행 못함 : 10012"));

    // Lifts the limit above every code in the list, so that only the end of the list can stop the
    // later moves.
    GameOptionInfo::FinalEpisodeCode = 10099;
    for (const int code : {10013, 10021}) {
        EXPECT_TRUE(progress.MoveToNextEpisode());
        EXPECT_EQ(progress.currentEpisodeCode, code);
        EXPECT_THAT(TakeErrors(), ::testing::IsEmpty()) << "the clear's request carries it";
        EXPECT_TRUE(Logged("서버에 전송해야 한다"));
    }
    // The current episode is now 10021, the last record: the move fails with a different message
    // than the one for the limit.
    EXPECT_FALSE(progress.MoveToNextEpisode());
    EXPECT_THAT(TakeErrors(), OneErrorWith("다음 에피소드가 없다."));
}

TEST_F(EpisodeProgressTest, SyncAppendsOnlyTheNewTailAndLookupsSeeIt) {
    // Asked before the merge as well, so that an answer remembered from here would show up as
    // wrong at the end.
    EXPECT_EQ(progress.GetNextEpisodeCode(10021), -1);
    EpisodeProgressContainer server;
    // The lists differ at index 1, where 10014 meets the local 10013: that is reported and the
    // local record stays. Index 3 lies beyond the three local records, so 10022 is appended.
    AddEpisodes(server, {10012, 10014, 10021, 10022});
    progress.SyncEpisodeProgressData(server);
    EXPECT_THAT(TakeErrors(), OneErrorWith("10014/10013"));
    EXPECT_EQ(progress.GetNextEpisodeCode(10012), 10013);
    EXPECT_EQ(progress.GetNextEpisodeCode(10021), 10022);
}

TEST_F(EpisodeProgressTest, TheCurrentEpisodeIsGivenItsStoredChoices) {
    // Record 2 is episode 10021; its slot 1 gets item 2, the last of the three items made below.
    progress.episodeProgressInfo[2]->UpdateSlotItem(1, 2);
    const auto episode = std::make_shared<EpisodeData>();
    episode->episodeNo = 2;
    episode->episodeSubNo = 1;
    for (int slot = 0; slot < 2; ++slot) {
        DecorationItemSlot record;
        record.itemList.resize(3);
        episode->Add(record);
    }
    // Episode 2 with sub number 1 is matched to code 10021, which makes the record at index 2 the
    // current one and passes its choices to the slots.
    progress.SetCurrentEpisodeData(episode);
    EXPECT_EQ(progress.GetCurrentEpisodeIndex(), 2);
    EXPECT_EQ(progress.currentEpisodeNo(), 2);
    // Slot 0 was never decorated and has a negative index; slot 1 gets back the index counted from
    // 0, not the stored 3.
    EXPECT_THAT(ChosenItems(*episode), ElementsAre(::testing::Lt(0), 2));

    // With a current code that has no record there is nothing to count, so the lookup throws.
    progress.currentEpisodeCode = 10099;
    EXPECT_THROW(progress.GetPlacedSlotCount(), rt::Error);
}

}  // namespace
}  // namespace lark::test
