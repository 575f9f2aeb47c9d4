#include <optional>
#include <string>
#include <vector>

#include "framework/ui/UILoadingBlocker.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"
#include "services/social/DesktopSocialSdk.h"
#include "services/social/FacebookLogin.h"
#include "tests/support/FakeSocialSdk.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Outcome = FakeSocialSdk::Outcome;

class FacebookLoginTest : public RuntimeTest {
protected:
    // Every line so far, for what must never be in them.
    std::string AllLines() const {
        std::string all;
        for (const std::string& line : logLines) all += line + "\n";
        return all;
    }
};

// One way the SDK can end a login, with what the caller hears and whether an error is logged.
struct LoginCase {
    Outcome outcome;
    std::optional<bool> answer;  // None: no answer at all.
    bool errorLine;
};

class FacebookLoginOutcomeTest : public FacebookLoginTest,
                                 public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FacebookLoginOutcomeTest, TheCallerHearsTheSdksAnswerOnce) {
    // Nothing hands the fake over: it stands in from the moment it exists, so it has to be
    // declared before the login.
    FakeSocialSdk sdk;
    sdk.outcome = GetParam().outcome;
    std::vector<bool> answers;
    FacebookLogin::FBLogin([&answers](bool loggedIn) { answers.push_back(loggedIn); });
    EXPECT_THAT(sdk.askedPermissions, ElementsAre("public_profile", "email"));
    EXPECT_TRUE(answers.empty()) << "the SDK has not answered yet";
    sdk.Answer();
    // The second answer belongs to no login that is still waiting and must not reach the caller.
    sdk.Answer();
    if (GetParam().answer) {
        EXPECT_THAT(answers, ElementsAre(*GetParam().answer));
    } else {
        EXPECT_TRUE(answers.empty());
    }
    // Comparing an empty optional with true gives false, so the silent case is expected to be
    // logged out.
    EXPECT_EQ(FacebookLogin::IsLoggedIn(), GetParam().answer == true);
    EXPECT_EQ(FacebookLogin::CurrentUserId(), GetParam().answer == true ? sdk.userId : "");
    if (GetParam().errorLine) {
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("User cancelled login")));
    }
    EXPECT_THAT(AllLines(), Not(HasSubstr(sdk.userId)));
}

// A cancelled login and a failed one look the same to the caller: false, and the same error line.
INSTANTIATE_TEST_SUITE_P(Outcomes, FacebookLoginOutcomeTest,
                         ::testing::Values(LoginCase{Outcome::LoggedIn, true, false},
                                           LoginCase{Outcome::Cancelled, false, true},
                                           LoginCase{Outcome::Error, false, true},
                                           LoginCase{Outcome::Silence, std::nullopt, false}));

TEST_F(FacebookLoginTest, ASecondLoginBeforeTheAnswerTakesItOver) {
    FakeSocialSdk sdk;
    int first = 0;
    std::vector<bool> second;
    FacebookLogin::FBLogin([&first](bool) { ++first; });
    FacebookLogin::FBLogin([&second](bool loggedIn) { second.push_back(loggedIn); });
    sdk.Answer();
    EXPECT_EQ(first, 0);
    // The newer callback replaces the older one, but the SDK still answers per login, so one
    // Answer() reaches it twice.
    EXPECT_THAT(second, ElementsAre(true, true)) << "the SDK answered both logins";
}

TEST_F(FacebookLoginTest, TheLogoutEndsTheLoginAndAnswersNobody) {
    FakeSocialSdk sdk;
    sdk.loggedIn = true;
    int answers = 0;
    FacebookLogin::FBLogin([&answers](bool) { ++answers; });
    sdk.Answer();
    FacebookLogin::FBLogout();
    // Counted after the logout, so the 1 is the login's own answer and the logout added none.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(sdk.logouts, 1);
    EXPECT_FALSE(FacebookLogin::IsLoggedIn());
    EXPECT_EQ(FacebookLogin::CurrentUserId(), "");
}

// The desktop's stand-in, as the player meets it.
class DesktopSocialSdkTest : public FacebookLoginTest {
protected:
    // Finds the confirmation by its active Connect button and returns that button's parent. Null
    // means that none is open.
    static rt::GameObject* Confirmation() {
        for (rt::Button* button : rt::World::Current().FindAll<rt::Button>()) {
            if (button->gameObject().name == "Connect" &&
                button->gameObject().activeInHierarchy()) {
                return button->gameObject().parent();
            }
        }
        return nullptr;
    }
    // Clicks the first button of that name directly, without regard to what lies on top of it. A
    // missing button fails the test but does not stop it.
    static void Press(std::string_view name) {
        for (rt::Button* button : rt::World::Current().FindAll<rt::Button>()) {
            if (button->gameObject().name == name) return button->Click();
        }
        ADD_FAILURE() << "no button " << name;
    }
    void Login() {
        // Cleared first, so that an earlier login's answer is not taken for this one's. The frame
        // afterwards lets the confirmation come up.
        answer.reset();
        FacebookLogin::FBLogin([this](bool loggedIn) { answer = loggedIn; });
        RunFrames(1);
    }

    // Empty until the callback has run, which tells "not answered" from "answered false".
    std::optional<bool> answer;  // The latest login's.
};

TEST_F(DesktopSocialSdkTest, IsReadyTheNextFrame) {
    int ready = 0;
    FacebookLogin::InitSDK([&ready] { ++ready; });
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(FacebookLogin::IsInitialized());
    RunFrames(2);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(FacebookLogin::IsInitialized());
}

TEST_F(DesktopSocialSdkTest, ConnectLogsInATestAccountWhoseIdIsKeptAcrossALogout) {
    Login();
    EXPECT_FALSE(answer.has_value()) << "the confirmation waits for the player";
    ASSERT_NE(Confirmation(), nullptr);
    Press("Connect");
    RunFrames(1);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Confirmation(), nullptr);
    const std::string id = FacebookLogin::CurrentUserId();
    EXPECT_THAT(id, Not(::testing::IsEmpty()));
    // The id is stored in the preferences, which is where the next login finds it after the logout
    // has cleared the current user.
    EXPECT_EQ(rt::Preferences::Current().GetString(DesktopSocialSdk::kUserIdKey), id);

    FacebookLogin::FBLogout();
    EXPECT_EQ(FacebookLogin::CurrentUserId(), "");
    Login();
    Press("Connect");
    // No frame has run since the press: the answer comes within the click.
    EXPECT_EQ(answer, true);
    EXPECT_EQ(FacebookLogin::CurrentUserId(), id) << "the same test account";
    EXPECT_THAT(AllLines(), Not(HasSubstr(id)));
}

TEST_F(DesktopSocialSdkTest, ALoginWhileLoggedInAnswersTrueWithoutAsking) {
    Login();
    Press("Connect");
    RunFrames(1);
    // Without this the true of the first login would pass for the answer to the second.
    answer.reset();
    FacebookLogin::FBLogin([this](bool loggedIn) { answer = loggedIn; });
    EXPECT_FALSE(answer.has_value()) << "never inside the call";
    RunFrames(2);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Confirmation(), nullptr);
}

// The option popup raises the loading blocker before it asks: the confirmation must stand above
// it, or the player can answer nothing and the blocker never falls.
TEST_F(DesktopSocialSdkTest, TheConfirmationTakesTapsAboveTheLoadingBlocker) {
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    Login();
    const rt::GameObject* connect = rt::World::Current().FindByName("Connect");
    ASSERT_NE(connect, nullptr);
    // A tap goes by screen position and so reaches whatever lies on top. Press() would hit the
    // button even under the blocker and prove nothing.
    rt::Input::Current().Tap(rt::UiScreenPosition(*connect));
    RunFrames(2);
    EXPECT_EQ(answer, true);
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
}

TEST_F(DesktopSocialSdkTest, CancelAnswersFalseAndLogsInNobody) {
    Login();
    Press("Cancel");
    RunFrames(1);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(FacebookLogin::IsLoggedIn());
    // No account is made up for a player who cancels.
    EXPECT_FALSE(rt::Preferences::Current().Has(DesktopSocialSdk::kUserIdKey));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("User cancelled login")));
}

TEST_F(DesktopSocialSdkTest, TheLoginLastsIntoTheNextRun) {
    Login();
    Press("Connect");
    const std::string id = FacebookLogin::CurrentUserId();
    // The login reaches the next run through the preferences, so they are written out before
    // Restart(), which is called here without Quit().
    ASSERT_TRUE(rt::Preferences::Current().Save());
    Restart();
    EXPECT_TRUE(FacebookLogin::IsLoggedIn());
    EXPECT_EQ(FacebookLogin::CurrentUserId(), id);
}

}  // namespace
}  // namespace lark::test
