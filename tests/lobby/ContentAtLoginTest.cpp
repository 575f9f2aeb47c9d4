/*
 * Launches the game to its title under five states of the content server and checks after each
 * launch that the asset packages are ready and how many errors were logged. One server double
 * outlives all the launches, while the client is quit and restarted between them. The double's
 * request count therefore adds up over the whole run.
 */
#include "data/DefineValues.h"
#include "services/AssetBundleDataManager.h"
#include "services/packages/ContentClient.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/ContentServerDouble.h"

namespace lark::test {
namespace {

using Fault = ContentServerDouble::Fault;

class ContentAtLoginTest : public LobbyTest {};

// The title waits for the asset packages; whatever the content server does, they come from the
// cache or the shipped copies, and Start shows.
TEST_F(ContentAtLoginTest, TheStartButtonShowsWhateverTheContentServerDoes) {
    ContentServerDouble content;
    content.PutShippedPackages(0);
    const DeadPort dead(DeadPort::Kind::Refusing);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"serving", [] {}},
        {"sending garbage", [&] { content.SetFault(Fault::Garbage); }},
        {"failing", [&] { content.SetFault(Fault::ServerError); }},
        {"silent", [&] { content.SetFault(Fault::Silent); }},
        {"down", [&] { DefineValues::S3URL = dead.address() + "solvane_life/"; }},
    };
    bool first = true;
    for (const auto& [what, fault] : cases) {
        SCOPED_TRACE(what);
        // std::exchange hands back the old value, so only the first pass finds true and skips the
        // quit and restart.
        if (!std::exchange(first, false)) {
            runtime().Quit();
            Restart();
        }
        content.Use();
        ContentClient::timeout = std::chrono::milliseconds(300);
        fault();
        LaunchToTitle();
        EXPECT_TRUE(AssetBundleDataManager::Instance()->IsReady());
        const std::vector<std::string> errors = TakeErrors();
        if (std::string_view(what) == "serving") {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_THAT(errors[0], testing::HasSubstr("The package Android"));
        }
        content.SetFault(Fault::None);
    }
    // Five launches, four requests: the down case points S3URL at the dead port, so the double is
    // not asked.
    EXPECT_EQ(content.Asked(ContentServerDouble::PackagePath(0, "Android")), 4)
        << "asked at every start but the last";
    content.Release();
}

}  // namespace
}  // namespace lark::test
