/*
 * Checks how levels are requested from the tools server and which replies are accepted. The early
 * tests look at the text of the request and at the addresses allowed. Others use the waiting
 * fetch, which hands back a level or an error text, and the last one uses the scene fetch, which
 * returns at once and delivers through a callback while frames run. The server double answers from
 * its own levels unless a test has scripted a reply.
 */
#include "devtools/toolsserver/ToolsServerClient.h"

#include "data/DataManager.h"
#include "data/level/GameLevelDataContainer.h"
#include "platform/json/Json.h"
#include "tests/devtools/DevToolsTest.h"

namespace lark::test {
namespace {

using ::testing::HasSubstr;

class ToolsServerClientTest : public DevToolsTest {};

TEST_F(ToolsServerClientTest, TheCommandHasItsKeysInOrderAndTheSandboxOnlyWhenAsked) {
    // Compared as raw text, since comparing parsed JSON would not notice a changed order of keys.
    EXPECT_EQ(devtools::LevelFetchCommand(12, true),
              R"({"cmd":"get_data","id":0,"sandbox":true,"params":{"op":"select",)"
              R"("from":"spec_game","where":{"gid":12}}})");
    EXPECT_EQ(devtools::LevelFetchCommand(12, false),
              R"({"cmd":"get_data","id":0,"params":{"op":"select","from":"spec_game",)"
              R"("where":{"gid":12}}})");
}

TEST_F(ToolsServerClientTest, OnlyHttpsOrTheLoopbackWithoutAPathIsAnAddress) {
    // An accepted address loses its closing slash and keeps its port. Port 99999 is beyond the
    // highest possible, 65535. The last host only begins like the loopback address, so comparing a
    // prefix would not be enough.
    const struct {
        const char* url;
        const char* address;  // Null: refused.
    } cases[] = {
        {"https://tools.example.com", "https://tools.example.com"},
        {"https://tools.example.com:8443/", "https://tools.example.com:8443"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://tools.example.com", nullptr},
        {"ftp://tools.example.com", nullptr},
        {"https://tools.example.com/other/api.php", nullptr},
        {"https://tools.example.com/?cmd=x", nullptr},
        {"https://user@tools.example.com", nullptr},
        {"https://tools.example.com:99999", nullptr},
        {"https://", nullptr},
        {"http://127.0.0.1.evil.example", nullptr},
    };
    for (const auto& [url, address] : cases) {
        const auto read = devtools::ToolsServerAddress(url);
        if (address) {
            // Has to stop the test on a refusal, because the next line reads the value.
            ASSERT_TRUE(read) << url << ": " << read.error();
            EXPECT_EQ(*read, address);
        } else {
            EXPECT_FALSE(read) << url;
        }
    }
}

// The automatic player's fetch, before any game runs.
TEST_F(ToolsServerClientTest, TheWaitingFetchBringsTheLevelAsked) {
    const auto level = devtools::FetchLevelFromToolsServer(tools.address(), 1);
    ASSERT_TRUE(level) << level.error();
    // Comparing the written JSON covers all the fields of the record at once.
    EXPECT_EQ(platform::json::Write(**level), platform::json::Write(level1));
    ASSERT_EQ(tools.fetches().size(), 1u);
    EXPECT_EQ(tools.fetches()[0].gid, 1);
    EXPECT_FALSE(tools.fetches()[0].sandbox);
    EXPECT_EQ(tools.refused(), 0);

    // The double holds level 1 alone, so 7 is a valid number that it cannot serve.
    const auto unknown = devtools::FetchLevelFromToolsServer(tools.address(), 7);
    ASSERT_FALSE(unknown);
    EXPECT_THAT(unknown.error(), HasSubstr("no such level"));
}

TEST_F(ToolsServerClientTest, ANumberOutsideOneTo999999SendsNothing) {
    // 0 and 1000000 lie just outside the two ends of the range.
    for (const int gid : {0, -3, 1000000}) {
        const auto level = devtools::FetchLevelFromToolsServer(tools.address(), gid);
        ASSERT_FALSE(level);
        EXPECT_THAT(level.error(), HasSubstr("levels are 1 to 999999"));
    }
    // Shows that the number is checked before anything is sent. It has to come before the fetch
    // below, which does reach the server.
    EXPECT_TRUE(tools.server().requests().empty());
    // The highest number allowed still fails, as the double has no such level, but not with the
    // error about the range.
    EXPECT_TRUE(
        devtools::FetchLevelFromToolsServer(tools.address(), 999999).error().find("levels are") ==
        std::string::npos);
}

TEST_F(ToolsServerClientTest, AReplyThatIsNotTheLevelAskedIsRefused) {
    // A sound record except for its number, so only the comparison with the level asked can refuse
    // it.
    LevelData other = level1;
    other.gid = 2;
    LevelData broken = level1;
    // Still a readable record, but with block data from which no board can be built.
    broken.block_data = "zz";
    // A good reply. The last three cases send it with too much padding or a wrong status, so that
    // nothing else can be the reason for the refusal. Spaces after the list are still valid JSON,
    // which leaves the size alone to blame.
    const std::string body = R"([{"result":)" + platform::json::Write(level1) + "}]";
    const struct {
        LoopbackServer::Reply reply;
        const char* why;
    } cases[] = {
        {{200, "<html>It works</html>"}, "not JSON"},
        {{200, R"({"result":)" + platform::json::Write(level1) + "}"}, "not a list"},
        {{200, "[]"}, "not a list"},
        {{200, R"([{"result":"level"}])"}, "not a level record"},
        {{200, R"([{"result":)" + platform::json::Write(other) + "}]"}, "sent level 2"},
        {{200, R"([{"result":)" + platform::json::Write(broken) + "}]"}, "cannot be built"},
        {{200, body + std::string(devtools::kMaxReplySize, ' ')}, "no answer"},
        {{500, body}, "status 500"},
        {{302, body, LoopbackServer::Delivery::AtOnce, "https://elsewhere.example/"}, "status 302"},
    };
    for (const auto& [reply, why] : cases) {
        // One scripted reply for the one fetch of this case.
        tools.server().Script({reply});
        const auto level = devtools::FetchLevelFromToolsServer(tools.address(), 1);
        ASSERT_FALSE(level) << why;
        EXPECT_THAT(level.error(), HasSubstr(why));
    }
}

// In a scene: the reply is read on the frame loop, and a bad one is an error line that changes
// nothing, with no more of the server's text than a masked cut.
TEST_F(ToolsServerClientTest, TheScenesFetchChangesNothingOnAFailureAndLogsTheServerMasked) {
    DataManager::Instance()->InitAllData();
    ASSERT_TRUE(RunUntil([] { return DataManager::Instance()->IsReady(); }));
    // The player id stands near the front, where a cut alone would keep it, so only masking hides
    // it. The 2000 letters make the reply longer than a log line may be.
    const std::string secret = R"({"vl_uid":"player-4711",)" + std::string(2000, 'x') + "}";
    tools.server().Script({{200, secret}});
    bool called = false;
    // True says only that the fetch has begun; the level or the error follows in later frames.
    ASSERT_TRUE(devtools::FetchLevelInScene(1, false, {this, [&](auto) { called = true; }}));
    std::vector<std::string> errors;
    ASSERT_TRUE(Await([&] {
        for (std::string& error : TakeErrors()) errors.push_back(std::move(error));
        return !errors.empty();
    }));
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("the reply is not")));
    EXPECT_FALSE(called);
    EXPECT_FALSE(Logged("player-4711"));
    // No line may reach 600 characters, so the server's text cannot have been logged whole.
    for (const std::string& line : logLines) EXPECT_LT(line.size(), 600u);

    std::shared_ptr<LevelData> fetched;
    // The scripted reply is used up, so the double answers with its own level 1. This also shows
    // that a failed fetch does not block the next.
    ASSERT_TRUE(
        devtools::FetchLevelInScene(1, false, {this, [&](auto level) { fetched = level; }}));
    ASSERT_TRUE(Await([&] { return fetched != nullptr; }));
    EXPECT_EQ(fetched->gid, 1);

    // Empties the stored address through the reference returned. Without one the fetch is refused
    // at once, with false and a log line.
    devtools::ToolsServerBase().clear();
    EXPECT_FALSE(devtools::FetchLevelInScene(1, false, {this, [&](auto) { called = true; }}));
    EXPECT_TRUE(Logged("No tools server"));
}

}  // namespace
}  // namespace lark::test
