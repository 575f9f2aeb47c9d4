/*
 * Checks which addresses may be opened, then how the desktop opener hands one on. The first test
 * runs OpenLink and IsWebLink over one table while FakeLinks records what arrives. The others call
 * DesktopLinkOpener directly with PATH pointing into a temporary folder, so the xdg-open found
 * there, or its absence, is under the test's control. PATH belongs to the whole process, so a
 * PathOverride has to be alive during Open.
 */
#include "platform/links/LinkOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/links/DesktopLinkOpener.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using lark::test::FakeLinks;
using lark::test::TempFolder;

TEST(LinkOpener, OnlyWebAddressesWithAHostReachTheOpener) {
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://store.example/app?id=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Page", true},
        {"https://user@example.com/", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0aalert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com/", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://:443/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"", false},
    };
    FakeLinks links;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Without this, addresses from earlier rows would still be listed and the exact comparison
        // below would fail.
        links.opened.clear();
        const Status opened = OpenLink(c.address);
        EXPECT_EQ(static_cast<bool>(opened), c.opens);
        EXPECT_EQ(IsWebLink(c.address), c.opens);
        if (c.opens) {
            EXPECT_EQ(links.opened, std::vector<std::string>{c.address});
        } else {
            EXPECT_TRUE(links.opened.empty());
            EXPECT_FALSE(opened.error().empty());
        }
    }
}

// Puts PATH back as it was.
class PathOverride {
public:
    explicit PathOverride(const std::string& path) {
        // Copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// Polls for at most 500 x 20 ms, 10 seconds, because the opened program runs on its own. If the
// file never appears the result is an empty text, so the caller's comparison fails and nothing
// hangs.
std::string ReadWhenThere(const std::filesystem::path& file) {
    for (int k = 0; k < 500 && !std::filesystem::exists(file); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopLinkOpener, HandsTheAddressToXdgOpenAsItsOneArgumentWithNoShellBetween) {
    TempFolder bin;
    const std::filesystem::path record = bin.path() / "record";
    const std::filesystem::path sideEffect = bin.path() / "ran";
    {
        std::ofstream script(bin.path() / "xdg-open");
        // Records the number of arguments and then each one, all ended by |. It writes to a .tmp
        // name and renames, so the waiting test never sees a half-written record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\n"
               << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    chmod((bin.path() / "xdg-open").c_str(), 0700);
    // A shell reading this would create the file "ran". ${IFS} takes the place of a blank, since
    // an address with a blank is no web link.
    const std::string address =
        "https://example.com/a;$(touch${IFS}" + sideEffect.string() + ")`id`&b=1";
    ASSERT_TRUE(IsWebLink(address));
    // The temporary folder comes first so that its xdg-open wins; the system folders stay because
    // the script needs mv.
    PathOverride path(bin.path().string() + ":/usr/bin:/bin");
    DesktopLinkOpener opener;
    const Status opened = opener.Open(address);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(ReadWhenThere(record), "1|" + address + "|");
    EXPECT_FALSE(std::filesystem::exists(sideEffect)) << "nothing read the address as a command";
}

TEST(DesktopLinkOpener, WithoutXdgOpenSaysSo) {
    TempFolder empty;
    PathOverride path(empty.path().string());
    DesktopLinkOpener opener;
    const Status opened = opener.Open("https://example.com/");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("xdg-open"), std::string::npos) << opened.error();
}

}  // namespace
}  // namespace platform
