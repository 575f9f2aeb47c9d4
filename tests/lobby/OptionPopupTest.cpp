/*
 * Presses the option popup's connect and disconnect buttons and follows what comes of them: a
 * restart through the title with a new login, or nothing at all. The social network is a fake that
 * answers only when told to, and the server double records each login, so the tests compare the
 * social ids sent before and after a restart. A last test checks the double's own linking of
 * social ids to devices, on which the others rely.
 */
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/LobbyManager.h"
#include "lobby/popups/OptionPopup.h"
#include "net/NetworkDefines.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/storage/Folders.h"
#include "runtime/ui/Image.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/FakeSocialSdk.h"
#include "tests/support/GameServerDouble.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Outcome = FakeSocialSdk::Outcome;

// The lobby's option popup against the game server's double, with a scriptable social network.
class OptionPopupTest : public LobbyTest {
protected:
    // Both doubles are set up before a test launches the game, because the launch already logs in.
    OptionPopupTest() {
        server.ServeTheLobby();
        social.Ready();
    }
    ~OptionPopupTest() override {
        Restart();  // Closes the client's connections, for which the server would wait.
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    // The ASSERT leaves only this helper when it fails; the test that called it goes on.
    void OpenOptions() {
        CloseAllPopups();
        LobbyManager::Instance()->PopUpOption();
        RunSeconds(1);
        ASSERT_NE(PopupOf<OptionPopup>(), nullptr);
    }

    // The social ids that the logins sent, in order.
    std::vector<std::string> LoginsSent() const {
        std::vector<std::string> sent;
        for (const LoopbackServer::Request& request : server.requests()) {
            if (!request.path.ends_with("/auth/login")) continue;
            // The body is searched as plain text. A login without the field is listed as "?", so
            // the list still has one entry for each login.
            const auto begin = request.body.find(R"("fb_uid":")");
            if (begin == std::string::npos) {
                sent.emplace_back("?");
                continue;
            }
            // Ten is the length of the text searched for, up to and including the quote that opens
            // the value. With a match at 0 and the id abc, the value runs from 10 to the closing
            // quote at 13, which gives three characters.
            const auto from = begin + 10;
            sent.push_back(request.body.substr(from, request.body.find('"', from) - from));
        }
        return sent;
    }

    // After a restart, as the player would once the title offers it.
    void StartAgain() {
        ASSERT_TRUE(Reaches("_1_Login"));
        // The title is up before its button can be pressed, and a tap too early would be lost.
        ASSERT_TRUE(Await([] {
            const rt::GameObject* start = rt::World::Current().FindByName("Start");
            return start && start->activeInHierarchy();
        }));
        Tap("Start");
        AwaitLobby();
    }

    // True in any scene but the lobby, so it means something only after the lobby has been reached
    // and before the player starts again.
    static bool Restarted() { return rt::Scenes::Current().activeName() != "Lobby"; }
    // A restart that gives up the saved player renames the file with this mark, so finding it
    // means that progress was put aside.
    static bool PlayersFileSetAside() {
        for (const auto& entry :
             std::filesystem::directory_iterator(rt::Folders::Current().persistent)) {
            if (entry.path().filename().string().find(".replaced") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static bool BlockerShown() {
        return UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy();
    }
    static bool ConnectionLostShown() {
        return Popup() && Popup()->gameObject().name.starts_with("PopUpConnectionLost");
    }

    GameServerDouble server;
    FakeSocialSdk social;
};

// The account is read before the restart, so that the login with the social id can be shown to
// bring back the same one.
TEST_F(OptionPopupTest, ConnectRestartsIntoTheSameAccountLinkedToTheSocialId) {
    LaunchToLobby();
    const std::string account = DataManager::GetVLUID();
    ASSERT_THAT(account, Not(IsEmpty()));
    OpenOptions();
    Tap("Connect");
    // The blocker covers the popup while the network's answer is awaited, which here lasts until
    // Answer is called.
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(social.logins, 1);
    social.Answer();
    StartAgain();
    // The launch logged in with no social id, the restart with the new one.
    EXPECT_THAT(LoginsSent(), ElementsAre("", social.userId));
    EXPECT_EQ(DataManager::GetVLUID(), account) << "the device's record, progress kept";
    EXPECT_THAT(server.linkedDevice(social.userId), Not(IsEmpty()));
    // The social id is the player's own and must not turn up in the log.
    EXPECT_FALSE(Logged(social.userId));
}

TEST_F(OptionPopupTest, ACancelledFailedOrSilentLoginChangesNothing) {
    LaunchToLobby();
    // Silence has to come last: its blocker stays up, and a pass after it would find the blocker
    // shown where none is expected.
    for (const Outcome outcome : {Outcome::Cancelled, Outcome::Error, Outcome::Silence}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        social.outcome = outcome;
        OpenOptions();
        Tap("Connect");
        social.Answer();
        RunSeconds(2);
        EXPECT_FALSE(Restarted());
        EXPECT_FALSE(PlayersFileSetAside());
        EXPECT_NE(PopupOf<OptionPopup>(), nullptr) << "the popup stays";
        // Without an answer the blocker waits for the SDK.
        EXPECT_EQ(BlockerShown(), outcome == Outcome::Silence);
        if (outcome != Outcome::Silence) {
            // A failed login is logged with the same words as a cancelled one.
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("User cancelled login")));
        }
    }
    // After all three outcomes the launch's login is still the only one sent.
    EXPECT_THAT(LoginsSent(), ElementsAre(""));
}

TEST_F(OptionPopupTest, DisconnectLogsOutAndRestartsWithoutTheSocialId) {
    // Set before the launch, so that the first login already carries the id which the second must
    // drop.
    social.loggedIn = true;
    LaunchToLobby();
    OpenOptions();
    Tap("Disconnect");
    EXPECT_EQ(social.logouts, 1);
    StartAgain();
    EXPECT_THAT(LoginsSent(), ElementsAre(social.userId, ""));
}

// Without a server that answered this run's login a restart would start the player over.
TEST_F(OptionPopupTest, OfflineOrWithoutAGoodLoginBothButtonsOnlySayTheConnectionIsLost) {
    struct Case {
        const char* button;
        bool loggedIn;
        bool serverAnswers;
    };
    // Each button is tried twice: with a good login but the device offline, then online after a
    // refused login.
    for (const Case& c : {Case{"Connect", false, true}, Case{"Disconnect", true, true},
                          Case{"Connect", false, false}, Case{"Disconnect", true, false}}) {
        SCOPED_TRACE(rt::Format("{0} {1}", c.button, c.serverAnswers));
        Restart();
        social.loggedIn = c.loggedIn;
        if (!c.serverAnswers) {
            // Only the login is refused. Other paths are still served, so what stops the buttons
            // is the missing login and not a silent server.
            server.SetFaults([](const LoopbackServer::Request& request) {
                return request.path.ends_with("/auth/login") ? GameServerDouble::Fault::Refused
                                                             : GameServerDouble::Fault::None;
            });
        }
        LaunchToLobby();
        // Drops the errors of the launch, which a refused login leaves behind.
        TakeErrors();
        device.reachable = !c.serverAnswers;  // Offline, or online without a good login.
        OpenOptions();
        Tap(c.button);
        RunSeconds(1);
        EXPECT_TRUE(ConnectionLostShown());
        // The counters are not reset between the cases, so this holds for every case so far.
        EXPECT_EQ(social.logins + social.logouts, 0);
        EXPECT_EQ(social.loggedIn, c.loggedIn);
        // Gives a restart that was wrongly begun the time to show.
        RunSeconds(2);
        EXPECT_FALSE(Restarted());
        EXPECT_FALSE(PlayersFileSetAside());
        TakeErrors();
        // Put back for the next pass, which launches before it sets its own connection.
        device.reachable = true;
        server.SetFaults({});
    }
}

// Talks to the double over plain HTTP, without the game, so a fault in the double shows here and
// not as a puzzling failure above.
TEST(GameServerDoubleLogin, ANewSocialIdIsLinkedToTheDevicesRecordAKnownOneAnswersWithItsOwn) {
    GameServerDouble server;
    std::string address = server.address();
    // The client takes scheme, host and port without a path, so the last character of the address
    // is dropped.
    address.pop_back();
    httplib::Client client(address);
    const auto login = [&client](const std::string& device, const std::string& social) {
        const auto reply = client.Post(
            "/auth/login", R"({"device_id":")" + device + R"(","fb_uid":")" + social + R"("})",
            "application/json");
        if (!reply) return std::string{"no reply"};
        const auto from = reply->body.find(R"("vl_uid":")") + 10;
        return reply->body.substr(from, reply->body.find('"', from) - from);
    };
    // Gives the phone progress worth keeping before its first login.
    server.EditDevice("phone", [](GameServerDouble::Device& d) { d.jewels = 40; });
    const std::string phone = login("phone", "");
    EXPECT_EQ(login("phone", "s-1"), phone) << "linked, progress kept";
    EXPECT_EQ(server.linkedDevice("s-1"), "phone");
    const std::string tablet = login("tablet", "");
    EXPECT_NE(tablet, phone);
    // The known id wins over the device: the tablet is answered with the phone's record.
    EXPECT_EQ(login("tablet", "s-1"), phone) << "a known social id brings its own record";
    EXPECT_EQ(login("tablet", "s-2"), tablet);
    // Its visit to the phone's record did not cost the tablet its own, which a login without an id
    // still finds.
    EXPECT_EQ(login("tablet", ""), tablet);
    // An id that never logged in is linked to nothing, which reads as an empty name.
    EXPECT_EQ(server.linkedDevice("s-3"), "");
}

}  // namespace
}  // namespace lark::test
