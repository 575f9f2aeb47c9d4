/*
 * Feeds known texts to one Md5 object and compares the digests, so Finish must also leave the
 * hasher ready for the next text.
 */
#include "platform/md5/Md5.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Md5, OneHasherGivesTheDigestsOfRfc1321InTurn) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    Md5 hasher;
    for (const auto& [text, digest] : cases) {
        // Split in two, abc as a and bc, to show that the pieces add up.
        hasher.Update(text.substr(0, text.size() / 2));
        hasher.Update(text.substr(text.size() / 2));
        EXPECT_EQ(hasher.Finish(), digest);
    }
}

}  // namespace
}  // namespace platform
