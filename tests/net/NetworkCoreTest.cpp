/*
 * Runs the network core against a loopback server, over HTTP and again over HTTPS, and judges it
 * by the requests the server saw, the callbacks that ran and the lines that were logged. Most
 * tests script the replies first, queue requests through the client and then run frames until the
 * core settles. The callbacks append to one shared list, so its length and content show how many
 * requests ended and how. The last tests also load scenes, because some replies send the player
 * back to an earlier one.
 */
#include "net/NetworkCore.h"

#include "data/DataManager.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class NetworkCoreTest : public ServerTest, public ::testing::WithParamInterface<Scheme> {
protected:
    NetworkCoreTest() : ServerTest(GetParam()) {}

    // A request whose callbacks write to `outcomes`.
    template <class Record>
    NetEventPtr Make() {
        const NetEventPtr request = std::make_shared<Record>();
        request->onSuccess = [this](const std::string& reply) { outcomes.push_back(reply); };
        request->onFailed = [this] { outcomes.push_back("failed"); };
        return request;
    }
    // Ordinary requests are numbered from 1 and must-send ones from 15235, so the number at the
    // end of a received line tells the two kinds apart.
    void SendOrdinary() { Client().SendToServer(Make<Net_PiggyBank>()); }
    void SendMustSend() { Client().SendToServer(Make<Net_UseJewel>()); }

    void EnterLobby() {
        EnsureKeepAliveRoot();
        rt::Scenes& scenes = rt::Scenes::Current();
        scenes.Register("Lobby", [] { CreatePopupLibrary(); });
        scenes.Register("_0_Init", [] {});
        scenes.Register("_1_Login", [] { DataManager::Instance()->InitAllData(); });
        RunFrames(1);
        SceneController::SwitchScene(EnumSceneNames::Lobby);
        AwaitScene("Lobby");
    }
    void AwaitScene(const std::string& name) {
        EXPECT_TRUE(RunUntil([&] {
            return rt::Scenes::Current().activeName() == name && !SceneController::IsSwitching();
        }));
    }

    std::vector<std::string> outcomes;
};

INSTANTIATE_TEST_SUITE_P(, NetworkCoreTest, ::testing::Values(Scheme::Http, Scheme::Https),
                         [](const auto& info) { return info.index == 0 ? "Http" : "Https"; });

TEST_P(NetworkCoreTest, PostsTheRequestAsJsonAndHandsOverTheReply) {
    const NetEventPtr request = Make<Net_Login>();
    Client().SendToServer(request);
    Settle();

    const LoopbackServer::Request seen = server.requests().at(0);
    EXPECT_EQ(seen.method + " " + seen.path, "POST //auth/login");
    EXPECT_EQ(seen.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(seen.body, request->Json());
    EXPECT_EQ(request->vl_uid, kAccount);
    EXPECT_THAT(outcomes, ElementsAre(kAccepted));
}

// The first two replies are held, so two ordinary requests stay in flight. The must-send request
// waits for both, and the ordinary one queued after it may not overtake it. The login skips the
// queue meanwhile and goes out as number 0.
TEST_P(NetworkCoreTest, AMustSendRequestAndAllBehindItWaitForThoseInFlight) {
    server.Script({{200, "{}", Delivery::Held}, {200, "{}", Delivery::Held}});
    SendOrdinary();
    SendOrdinary();
    SendMustSend();
    SendOrdinary();
    AwaitRequests(2);
    RunFrames(10);
    Client().SendToServerImmidiately(Make<Net_Login>());
    AwaitRequests(3);
    // Two requests in flight at once may reach the server in either order.
    EXPECT_THAT(Received(), UnorderedElementsAre("//ev_piggy_bank/info 1", "//ev_piggy_bank/info 2",
                                                 "//auth/login 0"));

    server.Release();
    server.Release();
    Settle();
    EXPECT_THAT(Received(),
                ::testing::IsSupersetOf({"//cash/use 15235", "//ev_piggy_bank/info 3"}));
    EXPECT_EQ(outcomes.size(), 5u);
}

TEST_P(NetworkCoreTest, OneRequestLeavesPerFrameHoweverOftenTheLoopIsStarted) {
    Client().StartNetworkThread();
    NetworkDefines::NET_SERVER_ADDR.clear();  // Each then fails on the frame after it left.
    for (int i = 0; i < 4; ++i) SendOrdinary();
    RunFrames(3);
    // The first leaves in frame 1 and fails in frame 2, the second fails in frame 3, and the third
    // has only just left. A second loop would send two per frame and give four outcomes here.
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_P(NetworkCoreTest, ABrokenConnectionIsRetriedUnderTheSameNumber) {
    // Two cut connections and then a normal reply make three sends. The total fail count keeps
    // both failures, while the count of failures in a row is back at 0 after the success.
    server.Script({{.delivery = Delivery::CutOff}, {.delivery = Delivery::CutOff}});
    SendMustSend();
    Settle();

    EXPECT_EQ(Received(), std::vector<std::string>(3, "//cash/use 15235"));
    EXPECT_THAT(outcomes, ElementsAre(kAccepted));
    EXPECT_EQ(Core().SendFailCount(), 2);
    EXPECT_EQ(Core().ContinuousSendFailCount(), 0);
    EXPECT_EQ(TakeErrorsWith("NetCore: use_jewel : Error - "), 2);
}

TEST_P(NetworkCoreTest, ThreeTimeOutsEndInOneFailureAndTheRequestIsParked) {
    server.SetDefaultReply({.delivery = Delivery::Held});
    NetworkDefines::timeout = 50ms;
    SendMustSend();
    Settle();

    EXPECT_THAT(outcomes, ElementsAre("failed"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
    EXPECT_TRUE(Logged("send message failed : 2"));
    EXPECT_EQ(TakeErrorsWith("TimedOut, Net_UseJewel"), 3);
}

TEST_P(NetworkCoreTest, OfflineThereIsNoRetry) {
    const DeadPort silent(DeadPort::Kind::Silent);
    NetworkDefines::NET_SERVER_ADDR = silent.address();
    NetworkDefines::connectionTimeout = 20ms;
    device.reachable = false;
    SendMustSend();
    Settle();

    EXPECT_THAT(outcomes, ElementsAre("failed"));
    EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
    // The list is exact: a second attempt would add a timeout of its own.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("NetCore: ConnectionTimedOut : use_jewel",
                            HasSubstr("Net_UseJewel failed to recv message (delay:"),
                            "NetCore: OnFailedSendMessage : ConnectionTimedOut, Net_UseJewel"));
}

TEST_P(NetworkCoreTest, AFailedReplyIsNotRetriedAndOnlyARejectionIsDiscarded) {
    struct Case {
        LoopbackServer::Reply reply;
        std::string firstLine;
        int discards;
    };
    // Among these replies status 400 decides the discard, even when the body lacks a result or its
    // error is no number; a 500 or 404 with an error in the body is not discarded. In the 404 row
    // the eleven characters of player-0001 are logged as eleven asterisks.
    const Case cases[] = {
        {{200, ""}, "Finished but response is null : use_jewel", 0},
        {{502, "<html>"}, "Error : Bad Gateway, <html>", 0},
        {{500, R"({"result":true,"error":1})"}, "Error : Internal Server Error, {", 0},
        {{400, R"({"result":false,"error":2})"}, "Error : Bad Request, {", 1},
        {{404, R"({"error":"no player-0001"})"}, R"({"error":"no ***********"})", 0},
        {{400, R"({"error":2})"}, "Error : Bad Request, {", 1},
        {{400, R"({"result":false,"error":"?"})"}, "Error : Bad Request, {", 1},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        server.Script({c.reply});
        SendMustSend();
        Settle();
        ++sent;

        EXPECT_EQ(std::ssize(Received()), sent);
        EXPECT_EQ(outcomes, std::vector<std::string>(sent, "failed"));
        // A discarded request is still counted here, just like one that only failed.
        EXPECT_EQ(Core().GetFailedMsgQSize(), 1);
        // Three failures in a row are tolerated; the fourth marks the server as not responding.
        EXPECT_EQ(Core().IsServerNotResponding(), sent > 3);
        EXPECT_THAT(std::exchange(logLines, {}), Contains(HasSubstr(c.firstLine)));
        EXPECT_EQ(TakeErrorsWith("메시지 버림: "), c.discards);
        // Else the next request would wait for it.
        Core().RemoveFromTheMustSendMsgQ(NetworkDefines::NET_StartIndex + sent);
    }
}

// A fatal code is no ordinary failure: neither callback runs, no failure is counted and the
// must-send request is not among those to be saved. Closing the popup loads the first scene, and
// the next code starts over from there.
TEST_P(NetworkCoreTest, AFatalCodeShowsThePopupThatLeadsBackToTheStart) {
    for (const std::string code : {"442", "444"}) {
        EnterLobby();
        server.Script({{500, R"({"error_name":"Banned {0}","error":)" + code + "}"}});
        SendMustSend();
        Settle();

        const std::string message = "Fatal error: " + code + " Banned {0}";
        auto* popup = dynamic_cast<ErrorPopup*>(PopupManager::Instance()->GetActivePopup());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->errorMessage->text, message);
        EXPECT_EQ(TakeErrorsWith(message), 1);
        EXPECT_THAT(outcomes, IsEmpty());
        EXPECT_EQ(Core().SendFailCount(), 0);
        EXPECT_THAT(Core().CheckAndSaveUnsentMessages(), IsEmpty());

        popup->Close();
        AwaitScene("_0_Init");
    }
}

TEST_P(NetworkCoreTest, AnUnauthorisedReplyRestartsAtTheLoginAndKeepsWhatOnlyTheDeviceKnows) {
    EnterLobby();
    const int startingJewels = DataManager::MyInfo().cash;
    DataManager::MyInfo().cash += 70;
    DataManager::UserInfo().lifeData->UseLife();
    DataManager::StatisticInfo().isPaymentUser = 1;
    // This goes to the ordinary request, as the jewel request has to wait behind it. The 401
    // counts although the body says that the result is true.
    server.Script({{401, R"({"result":true,"error":401})"}});

    SendOrdinary();
    NetworkMessageFunctions::Net_UseJewel(
        Enum_JewelUseType::Move5, 5,
        {this, [](bool) { ADD_FAILURE() << "The scene that asked is being torn down"; }});
    Settle();
    AwaitScene("_1_Login");

    EXPECT_THAT(outcomes, ElementsAre("failed"));
    EXPECT_EQ(DataManager::GetVLUID(), "");
    // The 70 added and the 5 spent are both gone, since the login scene has loaded the data again;
    // the life used and the payment flag survive that load.
    EXPECT_EQ(DataManager::MyInfo().cash, startingJewels);
    EXPECT_EQ(DataManager::UserInfo().lifeData->life_count, 4);
    EXPECT_EQ(DataManager::StatisticInfo().isPaymentUser, 1);
    EXPECT_EQ(TakeErrorsWith("send message failed : 0"), 1);
}

}  // namespace
}  // namespace lark::test
