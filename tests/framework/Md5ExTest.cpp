/*
 * Checks MD5 digests of strings and streams and their comparison with an expected text, including
 * input that cannot be read.
 */
#include "framework/io/Md5Ex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lark::test {
namespace {

TEST(Md5ExTest, ADigestVerifiesInEitherLetterCase) {
    platform::Md5 hasher;
    EXPECT_TRUE(Md5Ex::VerifyMd5Hash(hasher, "abc", "900150983CD24FB0D6963F7D28E17F72"));
    // One digit short: a mere prefix of the digest must not pass.
    EXPECT_FALSE(Md5Ex::VerifyMd5Hash(hasher, "abc", "900150983cd24fb0d6963f7d28e17f7"));
}

TEST(Md5ExTest, AStreamIsReadToItsEnd) {
    platform::Md5 hasher;
    // A million bytes are 15,625 blocks of 64, so the digest is right only if the whole stream is
    // consumed.
    std::istringstream million(std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5Ex::GetMd5Hash(hasher, million), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5ExTest, AnUnreadableStreamDoesNotPassForAnEmptyOne) {
    platform::Md5 hasher;
    std::ifstream missing("/no/such/file");
    // A stream that failed to open yields no bytes, just like an empty one, whose digest is a
    // valid value. Neither that digest nor an empty text may verify it.
    EXPECT_FALSE(Md5Ex::VerifyMd5Hash(hasher, missing, Md5Ex::GetMd5Hash(hasher, "")));
    EXPECT_FALSE(Md5Ex::VerifyMd5Hash(hasher, missing, ""));
}

}  // namespace
}  // namespace lark::test
