/*
 * Checks the request records end to end: the JSON they send, how a stored one is read back, what
 * cancelling does, and how SafeText cleans a server's text before it is logged. One table holds a
 * sample of the request records with the fields expected of it, and a single test takes each row
 * through Json() and ReadParkedRequest. The masking tests pass SafeText a text together with a
 * request, because private values can come from either: from the request's own fields, or from
 * tellingly named members of the text. The fixture's runtime supplies the device id and platform
 * that appear in the expected JSON.
 */
#include "net/records/Requests.h"

#include "net/SafeText.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using RequestsTest = RuntimeTest;

// One row of the table. ownFields is raw JSON that starts with a comma, because it is pasted right
// after the last common field; it is empty for a record that adds no fields.
struct Expected {
    NetEventPtr request;
    std::string className;
    std::string path;
    int type;
    bool mustSend;
    std::string ownFields;
};

// Builds the shared object as the concrete Record before it becomes a NetEventPtr, so nothing of
// the record is sliced off and Json() still writes its own fields.
template <class Record>
NetEventPtr Share(Record record) {
    return std::make_shared<Record>(std::move(record));
}

// The first inner {} in a row fills the common base, and a deeper nesting such as {{{}, 7}} means
// that the field sits in a base between the two. Type numbers are not unique: 300, 307 and 508 are
// each shared by several classes, and /test/test by two. That is why a stored request is looked up
// by its class name and not by type or path.
std::vector<Expected> EveryRequest() {
    return {
        {Share(Net_CheckVersion{{}, "en"}), "Net_CheckVersion", "/auth/version", 100, false,
         R"(,"locale":"en")"},
        {Share(Net_AuthDevice{}), "Net_AuthDevice", "/auth/device", 101, false, ""},
        {Share(Net_Login{{}, "a", "f"}), "Net_Login", "/auth/login", 102, false,
         R"(,"adID":"a","fb_uid":"f")"},
        {Share(Net_CheckLevelVersion{{}, "v"}), "Net_CheckLevelVersion", "/level/version", 103,
         false, R"(,"gid":0,"level_version":"v")"},
        {Share(Net_SendData{{}, "v"}), "Net_SendData", "/test/test", 104, false, R"(,"value":"v")"},
        {Share(Net_TestMessage{{}, "v"}), "Net_TestMessage", "/test/test", 105, false,
         R"(,"test_value":"v")"},
        {Share(Net_LevelStart{{}, 9, 1, 2, 3}), "Net_LevelStart", "/game/start", 106, true,
         R"(,"gid":9,"special_ball_1":1,"special_ball_2":2,"special_ball_3":3)"},
        {Share(Net_LevelEnd{{}, 9, 2, true, {3, 4}, 5, 6, false, true}), "Net_LevelEnd",
         "/game/end", 107, true,
         R"(,"gid":9,"table_version":2,"game_result":true,"remain_items":[3,4],"earn_coins":5,)"
         R"("remain_moves":6,"view_ad":false,"use_cash":true)"},
        {Share(Net_TutorialFinish{{}, 1}), "Net_TutorialFinish", "/logs/set_tutorial", 108, true,
         R"(,"tutorial_index":1)"},
        {Share(Net_EpisodeProgressInfo{}), "Net_EpisodeProgressInfo", "/episode/info", 300, false,
         ""},
        {Share(Net_SpecialEpisodeProgressInfo{}), "Net_SpecialEpisodeProgressInfo",
         "/episode_special/info", 300, false, ""},
        {Share(Net_SwitchEpisode{{{}, 7}}), "Net_SwitchEpisode", "/episode/move", 301, false,
         R"(,"episodeCode":7)"},
        {Share(Net_SelectEpisodeSlot{{}, 2, 1, 3, 4, 0}), "Net_SelectEpisodeSlot", "/episode/save",
         302, true, R"(,"itemID":10021045,"isPurchase":false)"},
        {Share(Net_EpisodeClear{{{}, 7}}), "Net_EpisodeClear", "/episode/clear", 303, true,
         R"(,"episodeCode":7)"},
        {Share(Net_SetEpisodePrologue{{{}, 7}}), "Net_SetEpisodePrologue", "/logs/set_prologue",
         304, true, R"(,"episodeCode":7)"},
        {Share(Net_IngameItemPurchase{{}, 2, 3}), "Net_IngameItemPurchase", "/item/buy", 305, true,
         R"(,"iid":2,"bundle_id":3)"},
        {Share(Net_IngameItemUse{{}, 2}), "Net_IngameItemUse", "/item/use", 306, true,
         R"(,"iid":2)"},
        {Share(Net_ADReward{{}, 6, 1}), "Net_ADReward", "/ad/get_reward", 307, true,
         R"(,"reward_id":6,"reward_num":1)"},
        {Share(Net_ADView{{}, 7}), "Net_ADView", "/ad/view", 307, true, R"(,"aid":7)"},
        {Share(Net_Purchase_HardCurrency{{}, "p", "cash", "d", "s"}), "Net_Purchase_HardCurrency",
         "/shop/buy/cash", 500, true,
         R"(,"productID":"p","purchase_type":"cash","purchase_data":"d","data_signature":"s")"},
        {Share(Net_UseJewel{{}, Enum_JewelUseType::Buy5Life}), "Net_UseJewel", "/cash/use", 502,
         true, R"(,"type":3)"},
        {Share(Net_LevelLoad{{{}, 12}}), "Net_LevelLoad", "/loadLevel", 503, false, R"(,"gid":12)"},
        {Share(Net_LoadNewLevels{{}, 1, 101, 4}), "Net_LoadNewLevels", "/loadLevelRange", 504,
         false, R"(,"startLevel":1,"endLevel":101,"game_level_version":4)"},
        {Share(Net_PiggyBank{}), "Net_PiggyBank", "/ev_piggy_bank/info", 505, false, ""},
        {Share(Net_LevelStartCount{{{}, 12}}), "Net_LevelStartCount", "/saveLevelStartCount", 508,
         true, R"(,"gid":12)"},
        {Share(Net_LevelSuccessCount{{{}, 12}}), "Net_LevelSuccessCount", "/saveLevelSuccessCount",
         508, true, R"(,"gid":12)"},
        {Share(Net_LevelFailCount{{{}, 12}}), "Net_LevelFailCount", "/saveFailCount", 508, true,
         R"(,"gid":12)"},
    };
}

TEST_F(RequestsTest, EveryRecordHasItsWireFormAndReadsBackAsAParkedRequest) {
    // The expected text has 107 as its version, so this has to be set before the records are built
    // and written.
    DefineValues::Version = 107;
    for (const Expected& expected : EveryRequest()) {
        SCOPED_TRACE(expected.className);
        // Builds the whole expected message. Only braces around a number are filled in; the outer
        // pair belongs to the JSON object. For Net_SwitchEpisode, {0} becomes 301, {1} becomes
        // /episode/move, and {3} becomes ,"episodeCode":7 just before the closing brace.
        const auto body = [&](bool parked) {
            return rt::Format(R"({"messageIdx":0,"messageType":{0},"version":107,"uri":"{1}",)"
                              R"("vl_uid":"","device_id":"test-device","device":"android",)"
                              R"("isFromFailedCache":{2}{3}})",
                              expected.type, expected.path, parked ? "true" : "false",
                              expected.ownFields);
        };
        const NetEvent& request = *expected.request;
        // Net_AuthDevice is the one record expected to carry isFromFailedCache as true before it
        // was ever parked; for the others the flag is false here.
        EXPECT_EQ(request.Json(), body(request.As<Net_AuthDevice>()));
        EXPECT_EQ(request.isMustSend, expected.mustSend);
        EXPECT_EQ(request.ClassName(), expected.className);

        // Reading back must change nothing but the flag: path, type and own fields come out as
        // they went in, and isFromFailedCache is now true for every class.
        const auto parked = ReadParkedRequest(expected.className, request.Json());
        ASSERT_TRUE(parked) << parked.error();
        EXPECT_EQ((*parked)->Json(), body(true));
    }
}

// The stored uri is only a wish: it is kept if the class knows that path, and otherwise replaced
// by the class's default. Net_EpisodeClear knows two paths, so /episode_special/clear survives,
// while /episode_special/save, which is not one of its own, falls back to /episode/clear.
TEST_F(RequestsTest, AStoredRequestGoesOnlyToAPathOfItsOwnClass) {
    const auto pathOf = [](const char* className, const std::string& uri) {
        // The stored text holds nothing but the uri, so this also relies on the other fields being
        // optional when a request is read.
        return (*ReadParkedRequest(className, R"({"uri":")" + uri + R"("})"))->uri;
    };
    EXPECT_EQ(pathOf("Net_UseJewel", "/admin"), "/cash/use");
    EXPECT_EQ(pathOf("Net_EpisodeClear", "/episode_special/clear"), "/episode_special/clear");
    EXPECT_EQ(pathOf("Net_EpisodeClear", "/episode_special/save"), "/episode/clear");
}

TEST_F(RequestsTest, OnlyAnOrdinaryRequestCanBeCancelled) {
    // The empty callback gives onFailed a value, so that the checks below can tell whether
    // cancelling dropped it or kept it.
    Net_PiggyBank ordinary{{{}, [] {}}};
    Net_UseJewel mustSend{{{}, [] {}}};

    // Cancelling succeeds for an ordinary request: it drops the callback and leaves retryCount at
    // 2. A must-send request refuses, and its callback has to survive, since the request is still
    // under way.
    EXPECT_TRUE(ordinary.CancelCalling());
    EXPECT_FALSE(ordinary.onFailed);
    EXPECT_EQ(ordinary.retryCount, 2);
    EXPECT_FALSE(mustSend.CancelCalling());
    EXPECT_TRUE(mustSend.onFailed);
}

TEST_F(RequestsTest, AServerTextLosesWhatIsPrivateAndItsExcess) {
    // The token is buried in percent-encoded JSON inside the purchase data, yet SafeText has to
    // find it there and mask it on its own, not just the encoded string as a whole.
    Net_Purchase_HardCurrency purchase{
        {}, "p", "cash", "%7b%22purchaseToken%22%3a%22tok-1%22%7d", "sig"};
    purchase.vl_uid = "me";

    // In running text a private value turns into one star per character: me gives two, tok-1 five,
    // sig three. The line break becomes a space, which keeps the log entry on one line.
    EXPECT_EQ(SafeText("no me, tok-1\nor sig", purchase), "no **, ***** or ***");
    // A private member of a JSON text is replaced whole, object or not, by a fixed "***" that does
    // not tell its length.
    EXPECT_EQ(SafeText(R"({"error":2,"receipt":{"a":"b"}})", purchase),
              R"({"error":2,"receipt":"***"})");
    EXPECT_EQ(SafeText("bad ad-7", Net_Login{{}, "ad-7", ""}), "bad ****");
    // The limit is 300 bytes. After 299 fillers the next character needs three bytes, so it is
    // left out whole instead of being split.
    const std::string filler(299, 'x');
    EXPECT_EQ(SafeText(filler + "버림", purchase), filler + "...");
    // Masking comes before cutting: tok-1 becomes five stars and the cut at 300 leaves one of
    // them. The other order would leave the token's first letter in the log.
    EXPECT_EQ(SafeText(filler + "tok-1", purchase), filler + "*...");
}

// The request here carries no private values, so the names in the text alone decide. Names are
// compared after their escapes are resolved but are printed as they came, and numbers, arrays and
// null are masked like strings. In a text that does not parse, values cannot be told apart, so the
// rest is dropped: error vl_uid=abc ends right after the name, and the escaped name ends before
// its backslash.
TEST_F(RequestsTest, AServerTextIsMaskedByTheNamesOfItsMembersWhateverTheRequest) {
    const struct {
        std::string text, logged;
    } cases[] = {
        {R"({"result":false,"data":{"vl_uid":"abc","orderId":"GPA.1","purchaseToken":"t"}})",
         R"({"result":false,"data":{"vl_uid":"***","orderId":"***","purchaseToken":"***"}})"},
        {R"({"vl\u005fuid":"abc","\u0061dID":"x"})", R"({"vl\u005fuid":"***","\u0061dID":"***"})"},
        {R"({"advertisingId":"z","social_id":1,"device_id":"d","signature":["s"],"error":444})",
         R"({"advertisingId":"***","social_id":"***","device_id":"***","signature":"***","error":444})"},
        {R"([{"receipt":{"a":"b"}}, {"error_name":"bad", "fb_uid":null}])",
         R"([{"receipt":"***"}, {"error_name":"bad", "fb_uid":"***"}])"},
        // Not JSON: cut where a private name, or an escape that could hide one, begins.
        {R"(oops {"vl\u005fuid":"abc")", R"(oops {"vl...)"},
        {"error vl_uid=abc", "error vl_uid..."},
        {R"({"token":"abc")", R"({"token...)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeText(c.text, Net_UseJewel{}), c.logged) << c.text;
}

TEST_F(RequestsTest, APrivateValueIsMaskedWhereverItIsEchoedEscapedOrNot) {
    Net_UseJewel request;
    request.vl_uid = "me-12";
    const struct {
        std::string text, logged;
    } cases[] = {
        // The text's own private values, whatever the request carries.
        {R"({"vl_uid":"abc123","error_name":"no user abc123"})",
         R"({"vl_uid":"***","error_name":"no user ******"})"},
        {R"({"error_name":"tok\u002d99 spent","purchaseToken":"tok-99"})",
         R"({"error_name":"****** spent","purchaseToken":"***"})"},
        {R"({"receipt":{"orderId":"GPA.77"},"list":["GPA.77!"]})",
         R"({"receipt":"***","list":["******!"]})"},
        {R"({"uid":"ab\"cd","m":"x ab\"cd\n"})", R"({"uid":"***","m":"x *****\u000a"})"},
        // The request's, escaped.
        {R"({"error_name":"bad m\u0065-12"})", R"({"error_name":"bad *****"})"},
        {R"({"error_name":"bad \u006d\u0065\u002d\u0031\u0032"})", R"({"error_name":"bad *****"})"},
        // A member named after the order.
        {R"({"order":"GPA.1","order_no":7,"ok":1})", R"({"order":"***","order_no":"***","ok":1})"},
        // Short values tell nothing, and other texts stay as they came.
        {R"({"social_id":1,"count":"1 left","s":"\ud83d\ude00 \u00e9"})",
         R"({"social_id":"***","count":"1 left","s":"\ud83d\ude00 \u00e9"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeText(c.text, request), c.logged) << c.text;
}

}  // namespace
}  // namespace lark::test
