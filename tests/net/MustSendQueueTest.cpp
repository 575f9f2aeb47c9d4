/*
 * Puts requests that must reach the server through kills, quits, refusals, lost connections and
 * damaged files, then checks what arrived, how many are still queued and what lies on disk. A test
 * either sends through the public calls or parks a request under a number of its own choice,
 * starts a flush, and runs frames until things settle. Replies are scripted before the step that
 * triggers them and are used in order of arrival. A relaunch continues from the same data folder,
 * so a request that shows up again afterwards was still stored, and one that does not had been
 * taken off the disk.
 */
#include <sys/stat.h>

#include "data/DataManager.h"
#include "net/MustSendFiles.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "platform/files/Files.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Send = NetworkMessageFunctions;

constexpr const char* kRequestFile = "MustSendMessages.dat";
constexpr const char* kTypeFile = "MustSendMessagesType.dat";
constexpr const char* kJournalFile = "MustSendMessages.journal";
constexpr const char* kCounterFile = "MustSendCounter.dat";
// Carries the account id itself, so parked requests can go out at once. kKnownDevice has no id,
// and without an account the queue has to wait for a login such as kLoggedIn.
constexpr const char* kNewAccount = R"({"result":true,"data":{"is_new":true,"vl_uid":"new-77"}})";
constexpr const char* kKnownDevice = R"({"result":true,"data":{"is_new":false}})";
constexpr const char* kLoggedIn = R"({"result":true,"data":{"myInfo":{"vl_uid":"old-5"}}})";

// Both saved files have this shape. A record goes in as a string that holds JSON text, so its
// quotes are escaped and one unreadable record leaves the outer list readable.
std::string ListOf(std::vector<std::string> items) {
    return platform::json::Write(TestJSon{std::move(items)});
}

class MustSendQueueTest : public ServerTest {
protected:
    using ServerTest::ServerTest;

    // Queues a request as if its sending had failed, under a number given by hand instead of one
    // drawn from the counter. The returned pointer is the queued object, so a test can check its
    // identity later.
    template <class Record = Net_UseJewel>
    NetEventPtr Park(int number, std::string account = kAccount) {
        const NetEventPtr request = std::make_shared<Record>();
        request->messageIdx = number;
        request->vl_uid = std::move(account);
        request->IfNeedSetAsMustSend();
        Core().EnqueueFailedMessage(request);
        // Until then a flush would leave it.
        EXPECT_TRUE(PumpUntil([] {}, [&] { return Core().isOnDisk(*request); }));
        return request;
    }

    // Saved as well as cleared, so that a relaunch does not bring the old account back.
    void ForgetAccount() {
        DataManager::UserInfo().SetVLUID("");
        DataManager::UserInfo().SaveDataToTextFile();
    }

    // Runs a flush to its end. Tests that act in the middle of one call ProcessUnsentMessages()
    // themselves.
    void Flush() {
        Client().ProcessUnsentMessages();
        Settle();
    }

    // The file must exist: the result of the read is dereferenced unchecked.
    std::string ReadSaved(const std::string& name) const {
        return *platform::ReadFile(config.folders.persistent / name);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void WriteSaved(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(platform::WriteFileWhole(config.folders.persistent / name, text));
    }
};

class MustSendFlushTest : public MustSendQueueTest, public ::testing::WithParamInterface<Scheme> {
protected:
    MustSendFlushTest() : MustSendQueueTest(GetParam()) {}
};

// The names go by index, so they must keep the order of the values.
INSTANTIATE_TEST_SUITE_P(, MustSendFlushTest, ::testing::Values(Scheme::Http, Scheme::Https),
                         [](const auto& info) { return info.index == 0 ? "Http" : "Https"; });

TEST_P(MustSendFlushTest, AJewelUseWithoutAServerSurvivesAKillAndArrivesExactlyOnce) {
    NetworkDefines::NET_SERVER_ADDR.clear();
    DataManager::MyInfo().cash = 20;
    Send::Net_UseJewel(Enum_JewelUseType::Buy5Life, 5, {});
    Settle();
    // The price is taken at once, 20 - 5 = 15, without waiting for an answer.
    EXPECT_EQ(DataManager::MyInfo().cash, 15);
    EXPECT_THAT(ReadSaved(kJournalFile), HasSubstr(R"("type":"Net_UseJewel")"));

    Relaunch();
    EXPECT_TRUE(Client().IsSyncingOfflineData());
    Settle();
    // If the delivery had not been recorded on disk, this second start would send 15235 again and
    // Received() would show it twice.
    Relaunch();
    Settle();

    ASSERT_THAT(Received(), ElementsAre("//cash/use 15235"));
    EXPECT_THAT(server.requests()[0].body, HasSubstr(R"("isFromFailedCache":true,"type":3})"));
    EXPECT_EQ(ReadSaved(kRequestFile), R"({"eventList":[]})");
}

TEST_P(MustSendFlushTest, FlushesLowestNumberFirstAndOneAtATime) {
    Park(15236);
    Park(15240);
    Park(15238);
    // A number already in the queue. The first request under 15238 stays, which is why //cash/use
    // and no ad view arrives under it.
    Park<Net_ADView>(15238);
    // Holding the reply keeps 15236 in flight during the checks below, until Release().
    server.Script({{200, kAccepted, Delivery::Held}});

    Client().ProcessUnsentMessages();
    AwaitRequests(1);
    EXPECT_FALSE(Core().TryFlushMustSendMsgQ());
    // Another request's rejection does not end the wait.
    server.Script({{400, R"({"result":false})"}});
    Send::Net_PiggyBankInfo({this, [this](bool) {
                                 EXPECT_FALSE(Core().TryFlushMustSendMsgQ());
                                 server.Release();
                             }});
    Settle();

    EXPECT_THAT(Received(), ElementsAre("//cash/use 15236", "//ev_piggy_bank/info 1",
                                        "//cash/use 15238", "//cash/use 15240"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 0);
    // The rejected request has number 1 and was not in the queue, so looking it up there logs this
    // once.
    EXPECT_EQ(TakeErrorsWith("mustSendMsgQ does not contains 1"), 1);
}

TEST_P(MustSendFlushTest, RejectedRequestsAreDroppedAndThreeFailuresInARowEndTheFlush) {
    for (const int number : {15301, 15302, 15303}) Park(number);
    // The first two replies are the game server's own verdicts, the second through its error 444
    // despite the true result, and drop 15301 and 15302. Plain "busy" decides nothing, so 15303
    // stays: 3 - 2 = 1. It is not tried again here because the third failure ended the flush.
    server.Script({{400, R"({"result":false,"error":2})"},
                   {500, R"({"result":true,"error":444})"},
                   {503, "busy"}});
    Flush();

    EXPECT_THAT(Received(),
                ElementsAre("//cash/use 15301", "//cash/use 15302", "//cash/use 15303"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
    EXPECT_FALSE(Logged("Fatal error"));
    EXPECT_EQ(TakeErrorsWith("메시지 버림"), 2);
}

TEST_F(MustSendQueueTest, AGatewaysJsonIsNoRejection) {
    Park<Net_Purchase_HardCurrency>(15301);
    // All three are valid JSON, but none has a result, and the error in the second is an object
    // instead of a number. The request is therefore kept and tried three times, then once more
    // after the relaunch: four in all.
    server.Script({{503, R"({"message":"Service Unavailable"})"},
                   {502, R"({"error":{"code":502}})"},
                   {401, "{}"}});
    Flush();
    EXPECT_EQ(TakeErrorsWith("메시지 버림"), 0);
    Relaunch();
    Settle();

    EXPECT_EQ(Received(), std::vector<std::string>(4, "//shop/buy/cash 15301"));
}

TEST_F(MustSendQueueTest, AnUnauthorisedRequestGetsOneMoreTryUnderTheNextAccount) {
    const LoopbackServer::Reply unauthorised{401, R"({"result":false,"error":401})"};
    Park<Net_LevelStartCount>(15300);
    Park(15301);
    Park<Net_Purchase_HardCurrency>(15302);
    server.Script({unauthorised});
    Flush();
    // Losing the focus writes the queue to the list files. All three types are there, in the order
    // of their numbers, so the refusal removed none.
    runtime().SetFocus(false);
    EXPECT_EQ(ReadSaved(kTypeFile),
              ListOf({"Net_LevelStartCount", "Net_UseJewel", "Net_Purchase_HardCurrency"}));

    // A second refusal in the same run ends sending until the next start; nothing is dropped.
    server.Script({{200, kLoggedIn}, {200, kKnownDevice}, unauthorised});
    Send::Net_Login({}, "", "");
    Settle();
    TakeErrors();

    ASSERT_THAT(Received(), ElementsAre("//saveLevelStartCount 15300", "//auth/login 1",
                                        "//auth/device 0", "//saveLevelStartCount 15300"));
    // The request was parked under kAccount; the repeat carries the account from the login reply.
    EXPECT_THAT(server.requests()[3].body, HasSubstr(R"("vl_uid":"old-5")"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 3);
}

TEST_F(MustSendQueueTest, AStoredRequestThatClaimsToBeAPingDoesNotHangTheFlush) {
    // The files disagree: the record says type 99, the name list says Net_UseJewel. The flush
    // still has to finish and empty the queue.
    WriteSaved(kRequestFile, ListOf({R"({"messageIdx":15301,"messageType":99,"vl_uid":"u"})"}));
    WriteSaved(kTypeFile, ListOf({"Net_UseJewel"}));
    Relaunch();
    Settle();
    EXPECT_EQ(Core().GetFailedMsgQSize(), 0);
}

TEST_F(MustSendQueueTest, GoingOfflineEndsTheFlush) {
    Park(15301);
    Park(15302);
    Client().ProcessUnsentMessages();
    device.reachable = false;
    RunFrames(1);
    EXPECT_FALSE(Client().IsSyncingOfflineData());
    Settle();
    // 15301 was already on its way and is still completed; only 15302 stays behind.
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
}

TEST_F(MustSendQueueTest, AServerThatDoesNotRespondIsTriedOnceInFiveSeconds) {
    Park(15301);
    // Counts failures by hand, so no server has to time out. The wait is 300 frames, five seconds
    // at 60 frames a second: still closed after 299, open after one more.
    for (int i = 0; i < 4; ++i) Core().AddFailCount();
    RunFrames(299);
    EXPECT_FALSE(Core().TryFlushMustSendMsgQ());
    RunFrames(1);
    EXPECT_TRUE(Core().TryFlushMustSendMsgQ());
    // The flush has just used the one try, so a ping gets none.
    EXPECT_FALSE(Core().SendPing());
}

TEST_F(MustSendQueueTest, ARequestSavedOnItsWayKeepsItsCallbackAndIsNotSentAgain) {
    int answers = 0;
    Send::Net_ADReward(6, 1, {this, [&](bool result, int) { answers += result; }});
    // Saves while the reply is still outstanding. The request is now on disk and in flight at
    // once, and the flush below must not take the stored one for unsent.
    runtime().SetFocus(false);
    EXPECT_EQ(ReadSaved(kTypeFile), ListOf({"Net_ADReward"}));
    Flush();
    Relaunch();
    Settle();

    EXPECT_EQ(answers, 1);
    EXPECT_THAT(Received(), ElementsAre("//ad/get_reward 15235"));
}

TEST_F(MustSendQueueTest, QuittingSavesTheMustSendRequestsInFlightAndInTheQueue) {
    // The first request reaches the server but gets no reply before the quit, so 15235 is sent
    // again and appears twice. The piggy bank request is not a must-send one and is gone after the
    // relaunch. The counter survives too: the tutorial gets 15237.
    server.Script({{.delivery = Delivery::Held}});
    Send::Net_LevelStartCount(1);
    Send::Net_LevelFailCount(1);
    Send::Net_PiggyBankInfo();
    AwaitRequests(1);
    runtime().Quit();
    Relaunch();
    Settle();
    Send::Net_TutorialFinish(1);
    Settle();

    EXPECT_THAT(Received(),
                ElementsAre("//saveLevelStartCount 15235", "//saveLevelStartCount 15235",
                            "//saveFailCount 15236", "//logs/set_tutorial 15237"));
}

TEST_F(MustSendQueueTest, AQueueThatDidNotChangeIsNotWrittenAgain) {
    // A save replaces a file by renaming a new one over it, which changes the inode, so equal
    // inodes mean that nothing was written. The zeroed status makes a file that is absent count as
    // 0.
    const auto written = [&] {
        std::vector<std::uintmax_t> inodes;
        for (const char* name : {kRequestFile, kTypeFile, kCounterFile}) {
            struct stat status {};
            stat((config.folders.persistent / name).c_str(), &status);
            inodes.push_back(status.st_ino);
        }
        return inodes;
    };
    Send::Net_LevelStartCount(1);
    Settle();
    runtime().Quit();
    Relaunch();
    const std::vector<std::uintmax_t> saved = written();

    runtime().SetFocus(false);
    runtime().Quit();
    Relaunch();
    EXPECT_EQ(written(), saved);

    Send::Net_LevelStartCount(2);
    Settle();
    runtime().Quit();
    EXPECT_NE(written(), saved);
}

TEST_F(MustSendQueueTest, LoadingKeepsWhatIsParkedAndNeverLowersTheCounter) {
    const NetEventPtr parked = Park(15235);
    while (Core().MustSendMessageIdx() < 15300) continue;
    std::string oldestAccount;

    // Number 15235 is both parked and in the loaded list, there under another type. The parked
    // object wins, and the oldest account comes from it, as the loaded records have none.
    const int count =
        Core().InitMustSendQueueData(ListOf({R"({"messageIdx":15235})", R"({"messageIdx":15236})"}),
                                     ListOf({"Net_ADView", "Net_ADView"}), oldestAccount);

    EXPECT_EQ(count, 2);
    EXPECT_EQ(oldestAccount, kAccount);
    EXPECT_EQ(Core().CheckAndSaveUnsentMessages().at(15235), parked);
    // The loop above drew numbers up to 15300, so 15301 is next. Restarting after the highest
    // loaded number would give 15237 and hand out used numbers again.
    EXPECT_EQ(Core().MustSendMessageIdx(), 15301);
}

TEST_F(MustSendQueueTest, DamagedFilesGiveWhatCanBeReadAndAreKept) {
    const std::string good = R"({"messageIdx":15301})";
    const std::string twoNames = ListOf({"Net_UseJewel", "Net_UseJewel"});
    // In order: a list cut short, a type file that is no JSON, a record that is no object, a
    // number used twice, the largest int, which no next number could follow, and a name that is no
    // request type. From the third on, the good record must survive its neighbour.
    const struct {
        std::string requests, types;
        int readable;
    } cases[] = {
        {R"({"eventList":["{)", twoNames, 0},
        {ListOf({good}), "\xff", 0},
        {ListOf({good, "[]"}), twoNames, 1},
        {ListOf({good, good}), twoNames, 1},
        {ListOf({good, R"({"messageIdx":2147483647})"}), twoNames, 1},
        {ListOf({good, R"({"messageIdx":15302})"}), ListOf({"Net_UseJewel", "NetworkClient"}), 1},
    };
    // Offline, the readable requests stay in the queue, where they can be counted.
    device.reachable = false;
    int setAside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests);
        WriteSaved(kRequestFile, c.requests);
        WriteSaved(kTypeFile, c.types);
        Relaunch();
        EXPECT_EQ(TakeErrorsWith("Decryption error : "), 1);
        // The number runs on over the cases, .bad0 to .bad5, as earlier copies stay in the folder.
        EXPECT_EQ(ReadSaved(kRequestFile + rt::Format(".bad{0}", setAside++)), c.requests);

        // The first start has put readable files in place of the damaged ones, so this one finds
        // the same requests and reports nothing.
        Relaunch();
        EXPECT_EQ(Core().GetFailedMsgQSize(), c.readable);
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }

    // One request with two names: the complete pair is read and the mismatch reported once.
    EXPECT_EQ(MustSendQueueData::ToDic(ListOf({good}), twoNames).size(), 1u);
    EXPECT_EQ(TakeErrorsWith("Decryption error : "), 1);
}

TEST_F(MustSendQueueTest, ASaveCutShortLeavesBothFilesOldOrBothNew) {
    const auto loaded = [] {
        const MustSendFiles files = MustSendFiles::Load();
        return files.requestText + ", " + files.typeText;
    };
    const std::string stagedRequests = std::string(kRequestFile) + ".new";
    MustSendFiles{"old", "old"}.Save();

    // A save that ended before its first rename: both new files are staged, but the old pair still
    // counts. Loading leaves the staged files where they are, as the rename below needs one.
    WriteSaved(stagedRequests, "new");
    WriteSaved(std::string(kTypeFile) + ".new", "new");
    EXPECT_EQ(loaded(), "old, old");

    const std::filesystem::path& folder = config.folders.persistent;
    // Renaming the request file is what commits a save. With only that done, loading takes the
    // type text from the staged file, so old and new do not mix.
    std::filesystem::rename(folder / stagedRequests, folder / kRequestFile);
    EXPECT_EQ(loaded(), "new, new");
}

// Requests made before there was an account meet the device authentication either ahead of the
// flush or, for the very first number, inside it.
class DeviceAuthenticationTest : public MustSendQueueTest,
                                 public ::testing::WithParamInterface<bool> {
protected:
    DeviceAuthenticationTest() {
        ForgetAccount();
        Park(15235, "");
        Park<Net_Purchase_HardCurrency>(15236, "");
    }

    static bool InsideFlush() { return GetParam(); }

    // Sends the device request by one of two ways: directly from the queue's own flush, or from
    // the client, which asks before flushing. Can be called repeatedly, provided that the previous
    // attempt left the queue free to start again.
    void Authenticate(const LoopbackServer::Reply& reply) {
        server.Script({reply});
        if (InsideFlush()) {
            EXPECT_TRUE(Core().TryFlushMustSendMsgQ());
        } else {
            Client().ProcessUnsentMessages();
            EXPECT_TRUE(Client().IsSyncingOfflineData());
        }
        Settle();
        TakeErrors();
    }
};

INSTANTIATE_TEST_SUITE_P(, DeviceAuthenticationTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "InsideFlush" : "AheadOfFlush";
});

TEST_P(DeviceAuthenticationTest, ANewAccountIsStoredAndGoesIntoEveryParkedRequest) {
    Authenticate({200, kNewAccount});
    // After a new start the account can only come from the disk.
    Relaunch();
    Settle();

    EXPECT_EQ(DataManager::GetVLUID(), "new-77");
    EXPECT_FALSE(Logged("new-77"));
    ASSERT_THAT(Received(),
                ElementsAre("//auth/device 0", "//cash/use 15235", "//shop/buy/cash 15236"));
    EXPECT_THAT(server.requests()[2].body, HasSubstr(R"("vl_uid":"new-77")"));
}

TEST_P(DeviceAuthenticationTest, AKnownDeviceKeepsEveryRequestInItsPlaceUntilTheLogin) {
    Authenticate({200, kKnownDevice});
    EXPECT_EQ(Core().restartCount(), InsideFlush() ? 1 : 0);
    EXPECT_EQ(Core().GetFailedMsgQSize(), 2);
    // The check itself draws a number. 15237 shows that the stopped attempt used up none and left
    // 15235 and 15236 as they were.
    EXPECT_EQ(Core().MustSendMessageIdx(), 15237);

    // The same device reply that stopped the queue before now lets it go on, because the login has
    // supplied an account.
    server.Script({{200, kLoggedIn}, {200, kKnownDevice}});
    Send::Net_Login({}, "", "");
    Settle();
    TakeErrors();

    ASSERT_THAT(Received(), ElementsAre("//auth/device 0", "//auth/login 1", "//auth/device 0",
                                        "//cash/use 15235", "//shop/buy/cash 15236"));
    EXPECT_THAT(server.requests()[3].body, HasSubstr(R"("vl_uid":"old-5")"));
    EXPECT_THAT(server.requests()[4].body, HasSubstr(R"("vl_uid":"old-5")"));
}

TEST_P(DeviceAuthenticationTest, WithoutAClearAnswerNothingIsDroppedOrSent) {
    Authenticate({500, "down"});
    Authenticate({200, "<html>"});
    // Even a reply that accepts other requests does not settle who the device belongs to, so each
    // of the three attempts ends after its device request.
    Authenticate({200, kAccepted});

    EXPECT_EQ(Received(), std::vector<std::string>(3, "//auth/device 0"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 2);
}

}  // namespace
}  // namespace lark::test
