/*
 * Checks that must-send requests outlive kills, failing servers and damaged files, and that their
 * numbers never repeat. A test makes requests or writes the saved files by hand, then calls
 * Relaunch, so that the next start has to rebuild the queue and the counter from disk. The results
 * are read from the queue's size, from the error lines and from Received, which lists each request
 * as its path and number in the order of arrival. Making the device unreachable before a relaunch
 * keeps the parked requests from leaving before they are counted.
 */
#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Send = NetworkMessageFunctions;

// The first two files hold lists that belong together by position: the type at an index names the
// kind of the request at the same index. The counter file holds the last number given.
constexpr const char* kRequestFile = "MustSendMessages.dat";
constexpr const char* kTypeFile = "MustSendMessagesType.dat";
constexpr const char* kCounterFile = "MustSendCounter.dat";

class MustSendDurabilityTest : public ServerTest {
protected:
    std::filesystem::path Saved(const std::string& name) const {
        return config.folders.persistent / name;
    }
    // Replaces the whole file. The game reads it at its next start, so a Relaunch has to follow.
    void WriteSaved(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(platform::WriteFileWhole(Saved(name), text));
    }
    // Without a server; Relaunch brings it back.
    static void GoOffline() { NetworkDefines::NET_SERVER_ADDR.clear(); }
    void GoOnline() { NetworkDefines::NET_SERVER_ADDR = server.address(); }

    // The number that the next must-send request gets.
    int NextNumber() {
        // Uses the number up, so two calls in a row give two numbers. It needs a server that can
        // be reached.
        Send::Net_LevelStartCount(1);
        Settle();
        const std::vector<std::string> received = Received();
        // Parked requests go out first, so the new one stands last. Its line ends in the number:
        // "//saveLevelStartCount 15239" gives 15239.
        const std::string& last = received.back();
        return std::stoi(last.substr(last.rfind(' ') + 1));
    }
};

TEST_F(MustSendDurabilityTest, ARequestIsOnDiskBeforeItGoesOutAndLeavesOnlyWithAGameReply) {
    // Status 200 alone does not count as delivery. A login page, a JSON array and null all leave
    // the request in the queue, and only a JSON object lets it go, even an empty one.
    const struct {
        LoopbackServer::Reply reply;
        bool delivered;
    } cases[] = {
        {{.delivery = Delivery::Held}, false},  // In flight at the kill.
        {{200, "<html><body>Sign in to the hotel's network</body></html>"}, false},
        {{200, "[true]"}, false},
        {{200, "null"}, false},
        {{503, "down"}, false},
        {{200, "{}"}, true},  // A game reply that lacks every member.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        // The server's list grows over the cases, so the wait is for one more than there were.
        const std::size_t before = server.requests().size();
        server.Script({c.reply});
        Send::Net_LevelEnd(3, true, {}, 10, 2, false, false);
        AwaitRequests(before + 1);
        // The held request must still be unanswered when the game is killed, so there is nothing
        // to settle for.
        if (c.reply.delivery != Delivery::Held) Settle();
        device.reachable = false;  // The next run must not flush it before it is counted.
        Relaunch();
        // Let go only after the relaunch, so the late answer cannot reach the run that made the
        // request.
        server.Release();
        TakeErrors();

        EXPECT_EQ(Core().GetFailedMsgQSize(), c.delivered ? 0 : 1);
        device.reachable = true;
        // Empties the queue, so the next case starts from 0 and its count is its own.
        Client().ProcessUnsentMessages();
        Settle();
        EXPECT_EQ(Core().GetFailedMsgQSize(), 0);
    }
}

TEST_F(MustSendDurabilityTest, RequestNumbersNeverRepeatAcrossRuns) {
    EXPECT_EQ(NextNumber(), 15235);
    Relaunch();
    EXPECT_EQ(NextNumber(), 15236);
    Relaunch();
    // The file holds the last number given, not the next one.
    EXPECT_EQ(*platform::ReadFile(Saved(kCounterFile)), "15236");

    // Without the counter, above every number that the queue still holds.
    std::filesystem::remove(Saved(kCounterFile));
    // The file of requests and the file of types are written as a pair, one entry each, because a
    // differing length would get both set aside.
    WriteSaved(kRequestFile, R"({"eventList":["{\"messageIdx\":15400,\"vl_uid\":\"u\"}"]})");
    WriteSaved(kTypeFile, R"({"eventList":["Net_ADView"]})");
    // Keeps request 15400 parked while the game starts, so that the counter has to be rebuilt from
    // the queue.
    device.reachable = false;
    Relaunch();
    device.reachable = true;
    EXPECT_EQ(NextNumber(), 15401);

    // A counter that cannot be read is set aside, and the numbers go on above the queue's.
    WriteSaved(kCounterFile, "lots");
    WriteSaved(kRequestFile, R"({"eventList":["{\"messageIdx\":15500,\"vl_uid\":\"u\"}"]})");
    WriteSaved(kTypeFile, R"({"eventList":["Net_ADView"]})");
    device.reachable = false;
    Relaunch();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("MustSendCounter.dat cannot be used and is kept "
                                                 "as MustSendCounter.dat.bad0")));
    device.reachable = true;
    // The start has already written a new counter from the queue's highest number, before any new
    // request is made.
    EXPECT_EQ(*platform::ReadFile(Saved(kCounterFile)), "15500");
    EXPECT_EQ(NextNumber(), 15501);

    // A new install.
    Restart();
    std::filesystem::remove_all(config.folders.persistent);
    Relaunch();
    // The account went with the deleted folder and has to be set again. A new install starts at
    // the first number, 15235.
    DataManager::UserInfo().SetVLUID(kAccount);
    EXPECT_EQ(NextNumber(), 15235);
}

TEST_F(MustSendDurabilityTest, ALostCounterLeavesTheNumbersAboveEveryOneSent) {
    constexpr const char* kCopyFile = "MustSendCounter.copy";
    constexpr const char* kLost =
        "MustSendCounter.dat is missing or empty, though requests have "
        "been sent; the numbers go on above ";
    // 2147483647 can be read as a number but lies above the bound of 1073741823, so it is refused
    // like the text "lots", and -1 is refused as well. A removed copy needs no line, since the
    // counter itself is still there.
    const struct {
        const char* file;
        std::optional<std::string> text;  // Removed without one.
        std::string said;
    } cases[] = {
        {kCounterFile, std::nullopt, kLost},
        {kCounterFile, "", kLost},
        {kCounterFile, "lots", "MustSendCounter.dat cannot be used and is kept as"},
        {kCounterFile, "2147483647", "MustSendCounter.dat cannot be used and is kept as"},
        {kCopyFile, "-1", "MustSendCounter.copy cannot be used and is kept as"},
        {kCopyFile, std::nullopt, ""},  // As an install from before the copy.
    };
    EXPECT_EQ(NextNumber(), 15235);
    // Each case uses two numbers, one before the loss and one after it: the first takes 15236 and
    // 15237, the second 15238 and 15239. A number given twice would break the count in that case.
    int next = 15236;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text.value_or("(missing)"));
        EXPECT_EQ(NextNumber(), next++);  // Sent, answered and let go: nothing is parked.
        Relaunch();                       // A kill, and the next start folds the journal.
        // The files are changed between Restart and Relaunch, so the next start is the first to
        // read them in this state.
        Restart();
        if (c.text) {
            WriteSaved(c.file, *c.text);
        } else {
            std::filesystem::remove(Saved(c.file));
        }
        Relaunch();
        const std::vector<std::string> errors = TakeErrors();
        // An empty text only means that no particular line is asked for; the number is checked in
        // each case.
        if (!c.said.empty()) {
            EXPECT_THAT(errors, Contains(HasSubstr(c.said)));
        }
        EXPECT_EQ(NextNumber(), next++);
    }
    // A new install is no loss.
    Restart();
    // With the whole folder gone there is no trace of earlier requests, so the numbers may begin
    // again.
    std::filesystem::remove_all(config.folders.persistent);
    Relaunch();
    DataManager::UserInfo().SetVLUID(kAccount);
    EXPECT_EQ(NextNumber(), 15235);
}

// The bound is 2^30 - 1 = 1073741823. A journal entry that already carries it leaves the next
// start with no number to give.
TEST_F(MustSendDurabilityTest, NoNumberIsGivenAboveTheBoundThatTheNextStartReads) {
    Net_ADView request;
    request.messageIdx = MustSendQueueData::kMaxNumber;
    request.vl_uid = kAccount;
    // Marks the request as must-send before it is turned into the line that goes into the journal.
    request.IfNeedSetAsMustSend();
    WriteSaved("MustSendMessages.journal", MustSendQueueData::PutEntry(request) + "\n");
    const std::string kNoneLeft = "No must-send request number is left above 1073741823";
    Relaunch();
    EXPECT_EQ(TakeErrorsWith(kNoneLeft), 1);

    Send::Net_LevelStartCount(1);
    RunFrames(20);
    // The new request gets no number beyond the bound, and nothing reaches the server.
    EXPECT_EQ(Core().HighestNumberGiven(), MustSendQueueData::kMaxNumber);
    EXPECT_THAT(Received(), IsEmpty());
    runtime().Quit();
    Relaunch();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(kNoneLeft)));
    // The entry written above and the request made after it are both still kept after an orderly
    // quit and a new start.
    EXPECT_EQ(Core().GetFailedMsgQSize(), 2);
}

TEST_F(MustSendDurabilityTest, ParkedRequestsGoOutInTheOrderMadeBeforeNewerOnes) {
    // The first two requests take 15235 and 15236 and are parked. Once the server is back, the
    // level end, 15237, has to wait behind them.
    GoOffline();
    Send::Net_UseJewel(Enum_JewelUseType::Buy5Life, 0, {});
    Send::Net_TutorialFinish(2);
    Settle();
    GoOnline();
    Send::Net_LevelEnd(3, true, {}, 10, 2, false, false);
    Settle();

    // While the server fails, a newer request is parked behind them instead of going first.
    server.Script({{503, "down"}, {503, "down"}, {503, "down"}});
    Send::Net_ADView(TO_SERVER_LOG_ADID{});
    Settle();
    Client().ProcessUnsentMessages();
    Settle();
    Send::Net_LevelStartCount(5);
    Settle();
    TakeErrors();
    // This one is not a must-send request. It has a numbering of its own, shown by the 1, and does
    // not wait for the parked ones.
    Send::Net_PiggyBankInfo();
    Settle();
    Client().ProcessUnsentMessages();
    Settle();

    EXPECT_THAT(Received(), ElementsAre("//cash/use 15235", "//logs/set_tutorial 15236",
                                        "//game/end 15237", "//ad/view 15238", "//ad/view 15238",
                                        "//ad/view 15238", "//ev_piggy_bank/info 1",
                                        "//ad/view 15238", "//saveLevelStartCount 15239"));
}

TEST_F(MustSendDurabilityTest, AboveTheCapTheOldestStatisticsGoButNeverMoneyOrProgress) {
    // With room for four, the fifth request pushes out 15235, the sixth 15237 and the seventh
    // 15238. The eighth finds no statistics left to drop, so five stay although the cap is four.
    NetworkDefines::mustSendMaxUnsent = 4;
    GoOffline();
    Send::Net_LevelStartCount(1);
    Send::Net_UseJewel(Enum_JewelUseType::Buy5Life, 0, {});
    Send::Net_LevelFailCount(1);
    Send::Net_ADView(TO_SERVER_LOG_ADID{});
    Send::Net_TutorialFinish(1);
    Send::Net_LevelEnd(1, true, {}, 0, 0, false, false);
    Send::Net_ADReward(1, 1, {});
    Send::Net_IngameItemPurchase(1, 1, 0, {});
    Settle();

    std::vector<std::string> dropped = TakeErrors();
    // Being offline can bring other error lines too; only those about the cap are compared.
    std::erase_if(dropped, [](const std::string& line) { return !line.starts_with("Too many"); });
    EXPECT_THAT(dropped,
                ElementsAre("Too many requests wait for the server: Net_LevelStartCount 15235 is "
                            "dropped",
                            "Too many requests wait for the server: Net_LevelFailCount 15237 is "
                            "dropped",
                            "Too many requests wait for the server: Net_ADView 15238 is dropped"));
    Relaunch();
    Settle();
    // The kept requests hold on to their numbers, so the gaps at 15235, 15237 and 15238 remain.
    EXPECT_THAT(Received(),
                ElementsAre("//cash/use 15236", "//logs/set_tutorial 15239", "//game/end 15240",
                            "//ad/get_reward 15241", "//item/buy 15242"));
}

TEST_F(MustSendDurabilityTest, AFailureCallbackThatThrowsStillParksTheRequest) {
    NetworkDefines::NET_SERVER_ADDR.clear();
    auto request = std::make_shared<Net_TutorialFinish>();
    // Set by hand, because the request is built here directly and not by one of the Send
    // functions.
    request->isMustSend = true;
    request->onFailed = [] { throw rt::Error("the popup is gone"); };
    Client().SendToServer(request);
    Settle();

    // The callback's error is logged and goes no further, so the request still reaches the queue.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the popup is gone")));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
}

TEST_F(MustSendDurabilityTest, DamagedFilesAreSetAsideWithALineNamingTheCopy) {
    // The two lists match by position, so damage to one makes the other useless, and both are set
    // aside even if only one cannot be read. An empty file counts as damaged; an empty list of
    // types does not make up for it.
    const struct {
        std::string requests, types, journal;
        std::vector<std::string> setAside;
    } cases[] = {
        {"", R"({"eventList":[]})", "", {"MustSendMessages.dat", "MustSendMessagesType.dat"}},
        {R"({"eventList":[)",
         R"({"eventList":["Net_ADView"]})",
         "",
         {"MustSendMessages.dat", "MustSendMessagesType.dat"}},
        // A type list that names more requests than there are.
        {"{}",
         R"({"eventList":["Net_ADView"]})",
         "",
         {"MustSendMessages.dat", "MustSendMessagesType.dat"}},
        {R"({"eventList":["{\"messageIdx\":15301}"]})",
         R"({"eventList":["Net_ADView","Net_ADView"]})",
         "",
         {"MustSendMessages.dat", "MustSendMessagesType.dat"}},
        // And one that names fewer.
        {R"({"eventList":["{\"messageIdx\":15301}","{\"messageIdx\":15302}"]})",
         R"({"eventList":["Net_ADView"]})",
         "",
         {"MustSendMessages.dat", "MustSendMessagesType.dat"}},
    };
    device.reachable = false;
    // Counts the copies already made of each file. The cases share one folder, so a name gets
    // .bad0 in the first case and .bad4 in the fifth, and no copy replaces an earlier one.
    std::map<std::string, int> copies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests + " " + c.journal);
        WriteSaved(kRequestFile, c.requests);
        WriteSaved(kTypeFile, c.types);
        if (!c.journal.empty()) WriteSaved("MustSendMessages.journal", c.journal);
        Relaunch();
        const std::vector<std::string> errors = TakeErrors();
        for (const std::string& name : c.setAside) {
            const std::string copy = name + ".bad" + std::to_string(copies[name]++);
            EXPECT_THAT(errors, Contains(name + " cannot be used and is kept as " + copy));
            EXPECT_TRUE(platform::FileExists(Saved(copy))) << copy;
        }
    }
}

TEST_F(MustSendDurabilityTest, AJournalEntryCutShortByAKillIsLeftOut) {
    Net_ADView request;
    request.messageIdx = 15300;
    request.vl_uid = kAccount;
    request.IfNeedSetAsMustSend();
    const std::string entry = MustSendQueueData::PutEntry(request);
    // One whole entry with its line end, then the first 20 characters of the same entry with none,
    // as if the game had died while writing.
    WriteSaved("MustSendMessages.journal", entry + "\n" + entry.substr(0, 20));
    device.reachable = false;
    Relaunch();

    // The whole entry before the cut is still used.
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
    EXPECT_TRUE(Logged("The must-send journal ends in an entry cut short"));
    EXPECT_THAT(TakeErrors(), ElementsAre("1 entry of MustSendMessages.journal cannot be used and "
                                          "is kept as MustSendMessages.journal.bad0"));
    // Only the cut piece goes into the copy, closed with a line end.
    EXPECT_EQ(*platform::ReadFile(Saved("MustSendMessages.journal.bad0")),
              entry.substr(0, 20) + "\n");
    // The start has moved the good entry on into the saved queue, so the journal is gone.
    EXPECT_FALSE(platform::FileExists(Saved("MustSendMessages.journal")));
    // The next number lies above the entry's 15300 although no counter file was written by hand.
    EXPECT_EQ(Core().MustSendMessageIdx(), 15301);
}

}  // namespace
}  // namespace lark::test
