/*
 * Tests the age gate from its arithmetic up to its popup: the grade of an age, the growth of a
 * stored age with time, and the grade that reaches the adverts. The first tests call the manager's
 * static functions on preferences they write themselves. The later ones launch the game, type into
 * the popup and tap Accept. Both ways meet in two preference keys, the age and its date, which the
 * fixture deletes first so that each test begins like a first start.
 */
#include <chrono>
#include <climits>
#include <string>

#include "framework/ui/UILoadingBlocker.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/LoginScene.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/age/GoogleFamilyPolicyManager.h"
#include "services/age/GoogleFamilyPolicyPopup.h"
#include "tests/lobby/LobbyTest.h"

namespace lark::test {
namespace {

using Manager = GoogleFamilyPolicyManager;
using std::chrono::hours;

class AgeGateTest : public LobbyTest {
protected:
    AgeGateTest() {
        rt::Preferences::Current().Delete(Manager::GFPKey);
        rt::Preferences::Current().Delete(Manager::GFPRegDataKey);
    }

    static GoogleFamilyPolicyPopup* AgePopup() {
        return rt::World::Current().Find<GoogleFamilyPolicyPopup>();
    }
    static bool TitleShowsStart() {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }
    // Stores an age as if entered that long ago.
    static void StoreAge(int age, rt::Clock::UtcTime::duration ago) {
        // The date is written relative to the present clock. A negative duration puts the entry in
        // the future, as it looks after the clock was set back.
        rt::Preferences& preferences = rt::Preferences::Current();
        preferences.SetInt(Manager::GFPKey, age);
        preferences.SetString(
            Manager::GFPRegDataKey,
            std::to_string(Manager::ToStoredDate(rt::Clock::Current().UtcNow() - ago)));
    }
    void LaunchToAgePopup() {
        LaunchGame(std::nullopt);
        ASSERT_TRUE(Await([] { return AgePopup() != nullptr; }));
        RunSeconds(1);
    }
    void Type(const std::string& text) {
        // The tap gives the field the input. Text typed this way passes the field's own filter and
        // length limit, which SetText goes around.
        TapObject(AgePopup()->ageInput->gameObject());
        rt::Input::Current().TypeText(text);
        RunFrames(2);
    }
    static bool Stored() { return rt::Preferences::Current().Has(Manager::GFPKey); }
};

TEST_F(AgeGateTest, GradesFollowTheAge) {
    // The grades change at 13 and at 16: 12 is still Unter13, 13 and 15 are Teen, 16 is
    // MaturAudience. Zero and negative ages fall into the youngest grade.
    const struct {
        std::int64_t age;
        Enum_AgeGrade grade;
    } cases[] = {{12, Enum_AgeGrade::Unter13},       {13, Enum_AgeGrade::Teen},
                 {15, Enum_AgeGrade::Teen},          {16, Enum_AgeGrade::MaturAudience},
                 {0, Enum_AgeGrade::Unter13},        {-1, Enum_AgeGrade::Unter13},
                 {999, Enum_AgeGrade::MaturAudience}};
    for (const auto& c : cases) EXPECT_EQ(Manager::GetAgeGrade(c.age), c.grade) << c.age;
}

TEST_F(AgeGateTest, TheStoredAgeGrowsByWholeYearsOfDaysAndNeverOverflowsOrShrinks) {
    // With nothing stored the grade is None, which differs from the youngest grade and so tells
    // that nobody was asked yet.
    EXPECT_EQ(Manager::GetSavedAgeGrade(), Enum_AgeGrade::None);
    // A year counts as 365 days, and only whole ones add. An age of 12 entered 365 days ago is 13
    // and a Teen, but at 364 days it is still 12. An age of 15 that lacks one hour of the year
    // stays 15, since 16 would already change the grade.
    const struct {
        int age;
        rt::Clock::UtcTime::duration ago;
        Enum_AgeGrade grade;
    } cases[] = {
        {12, hours(24 * 365), Enum_AgeGrade::Teen},
        {12, hours(24 * 364), Enum_AgeGrade::Unter13},
        {15, hours(24 * 365 - 1), Enum_AgeGrade::Teen},
        // A clock set back: the days before the entry count nothing.
        {13, -hours(24 * 365 * 20), Enum_AgeGrade::Teen},
        {12, -hours(24 * 365 * 20), Enum_AgeGrade::Unter13},
        // Sums that leave 32 bits stay adults.
        {INT_MAX, hours(24 * 365 * 200), Enum_AgeGrade::MaturAudience},
        {INT_MIN, hours(0), Enum_AgeGrade::Unter13},
    };
    for (const auto& c : cases) {
        StoreAge(c.age, c.ago);
        EXPECT_EQ(Manager::GetSavedAgeGrade(), c.grade) << c.age;
    }
    // A date far off in either direction, as a damaged file may hold.
    const struct {
        const char* date;
        Enum_AgeGrade grade;
    } dates[] = {{"9223372036854775807", Enum_AgeGrade::Unter13},
                 {"-9223372036854775808", Enum_AgeGrade::MaturAudience},
                 {"0", Enum_AgeGrade::MaturAudience}};
    // The stored age is 2, so MaturAudience can come only from added years. The largest date adds
    // none, while zero and the smallest one add enough to pass 16.
    rt::Preferences::Current().SetInt(Manager::GFPKey, 2);
    for (const auto& d : dates) {
        rt::Preferences::Current().SetString(Manager::GFPRegDataKey, d.date);
        EXPECT_EQ(Manager::GetSavedAgeGrade(), d.grade) << d.date;
    }
}

TEST_F(AgeGateTest, AnUnreadableDateGivesTheStoredAgeWithAWarning) {
    for (const char* date : {"", "soon", "12x", "99999999999999999999"}) {
        StoreAge(14, hours(24 * 365 * 5));
        // This replaces the date that StoreAge wrote. Were those five years still counted, 14
        // would become 19 and MaturAudience, so Teen shows that the age was used as stored.
        rt::Preferences::Current().SetString(Manager::GFPRegDataKey, date);
        EXPECT_EQ(Manager::GetSavedAgeGrade(), Enum_AgeGrade::Teen) << date;
    }
    EXPECT_TRUE(Logged("The age gate's date cannot be read"));
}

TEST_F(AgeGateTest, TheStoredDateIsLocalTicksSinceTheFirstYear) {
    // 2000-01-01 00:00:00 UTC.
    const rt::Clock::UtcTime millennium{std::chrono::seconds(946'684'800)};
    // A tick is a tenth of a microsecond. From the first year to 1970 are 62,135,596,800 seconds;
    // with 946,684,800 more they make 63,082,281,600, times ten million. The stored form also sets
    // the top bit, which makes it negative as a signed number, and StoredTicks removes the bit
    // again. The expected value holds where local time is UTC.
    EXPECT_EQ(Manager::ToStoredDate(millennium),
              static_cast<std::int64_t>(630'822'816'000'000'000ULL | (1ULL << 63)));
    EXPECT_EQ(Manager::StoredTicks(std::to_string(Manager::ToStoredDate(millennium))),
              630'822'816'000'000'000LL);
}

TEST_F(AgeGateTest, AFirstStartAsksTheAgeAboveTheBlockerAndGivesItsGradeToTheAdverts) {
    LaunchToAgePopup();
    EXPECT_TRUE(UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy());
    EXPECT_FALSE(TitleShowsStart());
    EXPECT_FALSE(AgePopup()->goAcceptButton->activeSelf());

    Type("12\n");
    EXPECT_TRUE(AgePopup()->goAcceptButton->activeSelf());
    Tap("Accept");
    ASSERT_TRUE(Await(TitleShowsStart));
    EXPECT_EQ(AgePopup(), nullptr);
    EXPECT_EQ(rt::Preferences::Current().GetInt(Manager::GFPKey), 12);
    EXPECT_TRUE(Manager::StoredTicks(rt::Preferences::Current().GetString(Manager::GFPRegDataKey)));
    // The grade has to be in place by the time Start shows, because the adverts take their
    // requests from it.
    EXPECT_EQ(GoogleMobileAdsManager::Instance()->currentAgeGrade, Enum_AgeGrade::Unter13);

    // Every advert asks by that grade, the banner too.
    const AdRequest child = GoogleMobileAdsManager::CreateAdRequest(Enum_AgeGrade::Unter13);
    EXPECT_TRUE(child.tagForChildDirectedTreatment);
    using Kind = FakeAdverts::Kind;
    // Each kind needs a load of its own, or the loop below could pass without having compared it.
    for (const Kind kind : {Kind::Rewarded, Kind::Interstitial, Kind::Banner}) {
        EXPECT_GE(adverts.LoadsOf(kind), 1) << static_cast<int>(kind);
    }
    for (const FakeAdverts::Load& load : adverts.loads) {
        EXPECT_EQ(load.request, child) << static_cast<int>(load.kind);
    }
}

TEST_F(AgeGateTest, ThePolicyButtonsOpenTheirPagesAndTheGateStays) {
    LaunchToAgePopup();
    Tap("PrivacyPolicy");
    Tap("TermsOfService");
    EXPECT_THAT(links.opened, ::testing::ElementsAre(GoogleFamilyPolicyPopup::kPrivacyPolicyPage,
                                                     GoogleFamilyPolicyPopup::kTermsOfServicePage));
    EXPECT_NE(AgePopup(), nullptr);
    EXPECT_FALSE(Stored());
}

TEST_F(AgeGateTest, TheTypedAgeNeverReachesTheLog) {
    LaunchToAgePopup();
    Type("86");
    Type("\n");
    Tap("Accept");
    ASSERT_TRUE(Await(TitleShowsStart));
    EXPECT_EQ(rt::Preferences::Current().GetInt(Manager::GFPKey), 86);
    // The search is for the bare digits, so any line that happens to contain 86 fails as well, be
    // it in a size or a time.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("86"), std::string::npos) << line;
}

TEST_F(AgeGateTest, AcceptRefusesAllButZeroToNineHundredNinetyNine) {
    LaunchToAgePopup();
    GoogleFamilyPolicyPopup& popup = *AgePopup();
    for (const char* text : {"", "1000", "-1", "abc", " 12", "2147483648", "1e2"}) {
        // Setting the text and calling OnClickAccept directly goes around the field's filter and
        // the hidden button, so the popup's own check is what refuses. Texts such as " 12" and
        // "1e2" would get through a lenient number parser.
        popup.ageInput->SetText(text);
        popup.OnClickAccept();
        RunFrames(2);
        ASSERT_EQ(AgePopup(), &popup) << text;
        EXPECT_FALSE(Stored()) << text;
        EXPECT_FALSE(TitleShowsStart()) << text;
    }
    TakeErrors();
    // The field takes three digits and nothing else.
    popup.ageInput->SetText("");
    EXPECT_FALSE(popup.goAcceptButton->activeSelf()) << "a cleared field hides Accept";
    // The letter, the sign and the space are dropped and the first three digits stay, which gives
    // 456. Three backspaces then empty the field again.
    Type("x4-56 7\n");
    EXPECT_EQ(popup.InputAge, "456");
    Type(std::string(3, '\b'));
    EXPECT_FALSE(popup.goAcceptButton->activeSelf());
    // Zero is a valid age, unlike an empty field, and must be stored as 0.
    Type("0\n");
    Tap("Accept");
    ASSERT_TRUE(Await(TitleShowsStart));
    EXPECT_EQ(rt::Preferences::Current().GetInt(Manager::GFPKey), 0);
    EXPECT_EQ(GoogleMobileAdsManager::Instance()->currentAgeGrade, Enum_AgeGrade::Unter13);
}

TEST_F(AgeGateTest, ASecondStartUsesTheStoredGradeWithoutThePopup) {
    LaunchToAgePopup();
    Type("16\n");
    Tap("Accept");
    ASSERT_TRUE(Await(TitleShowsStart));
    Restart();  // As a kill would: what was accepted is already on disk.
    // The manager's grade may survive the restart. Once it is reset, MaturAudience can come only
    // from the age that the new launch reads from the preferences.
    GoogleMobileAdsManager::Instance()->currentAgeGrade = Enum_AgeGrade::None;
    LaunchGame(std::nullopt);
    ASSERT_TRUE(Await(TitleShowsStart));
    EXPECT_EQ(AgePopup(), nullptr);
    EXPECT_EQ(GoogleMobileAdsManager::Instance()->currentAgeGrade, Enum_AgeGrade::MaturAudience);
}

TEST_F(AgeGateTest, TheRoadIntoALevelAsksNoAgeAndStoresNone) {
    // Launching straight into level 1 passes the title and its gate by. The adverts then use the
    // mature grade although no age is stored.
    LaunchGame(1);
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_EQ(AgePopup(), nullptr);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(GoogleMobileAdsManager::Instance()->currentAgeGrade, Enum_AgeGrade::MaturAudience);
}

}  // namespace
}  // namespace lark::test
