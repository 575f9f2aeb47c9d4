/*
 * Tests compressed files and text loading. A frame is a four-byte length followed by a bzip2
 * stream, and reading one yields the whole data or a failure. The piecewise forms spread the same
 * work over frames as routines, and text from a file or the web arrives through a callback. The
 * fixture's callback keeps each text it gets, empty ones included, because an empty text is how a
 * failure reaches the caller.
 */
#include "framework/io/ZipUtil.h"

#include "platform/files/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class ZipUtilTest : public RuntimeTest {
protected:
    std::string FrameOf(std::string_view data) {
        // The last argument shows up as the digit in the stream's header, BZh1; the piecewise form
        // writes BZh9.
        EXPECT_TRUE(ZipUtil::CompressBytesToFile(data, file, 1));
        return *platform::ReadFile(file);
    }

    const std::filesystem::path file = temp.path() / "data.dat";
    ZipUtil& zip = *ZipUtil::Instance();
    std::vector<std::string> texts;
    const ZipUtil::TextCallback keep{this,
                                     [this](const std::string& text) { texts.push_back(text); }};
};

TEST_F(ZipUtilTest, AFrameIsTheLengthAndThenTheStream) {
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "\0\0\0\0BZh1"s}, {10, "\x0A\0\0\0BZh1"s}, {0x0280FF, "\xFF\x80\x02\0BZh1"s}};
    // The length is stored with its lowest byte first: 0x0280FF becomes FF 80 02 00. Empty data
    // still gets a stream.
    for (const auto& [length, header] : cases) {
        const std::string data(length, 'x');
        EXPECT_EQ(FrameOf(data).substr(0, 8), header);
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to 164095 characters.
        EXPECT_TRUE(*ZipUtil::DecompressBytesFromFile(file) == data);
    }
}

TEST_F(ZipUtilTest, ADamagedFrameIsAFailureAndNeverGarbage) {
    const std::string good = FrameOf("ten bytes!");
    const std::string stream = good.substr(4);
    std::string badChecksum = good;
    // A bzip2 stream ends with a 32-bit checksum and less than a byte of padding, so the second to
    // last byte lies wholly within the checksum.
    badChecksum[good.size() - 2] ^= 1;
    const std::pair<const char*, std::string> cases[] = {
        {"no length", good.substr(0, 3)},
        {"no stream", good.substr(0, 4)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"bad checksum", badChecksum},
        {"length too small", "\x09\0\0\0"s + stream},
        {"length too large", "\x0B\0\0\0"s + stream},
        {"length huge", "\xFF\xFF\xFF\x7F" + stream},
        {"length negative", "\xFF\xFF\xFF\xFF" + stream},
    };
    // The true length is 10, so 9 and 11 are refused though the stream itself is intact. The last
    // two lengths read as the largest int and as -1.
    for (const auto& [what, frame] : cases) EXPECT_FALSE(ZipUtil::DecompressBytes(frame)) << what;
    EXPECT_FALSE(ZipUtil::DecompressBytesFromFile(temp.path() / "missing"));

    zip.AsyncLoadFileData(badChecksum, keep);
    // The failure is reported within the call, as an empty text and one error line.
    EXPECT_THAT(texts, ElementsAre(""));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ZipUtilTest, ThePiecewiseFormsTakeAFramePerWholePiece) {
    std::string data(65537, 'x');
    data.back() = '!';
    zip.StartRoutine(ZipUtil::CoCompressFile(data, file));
    // 65537 is 64 * 1024 + 1: one frame passes for each of the 64 whole pieces and none for the
    // odd byte. The file appears only at the end. The differing last character shows that the odd
    // byte is kept.
    RunFrames(63);
    EXPECT_FALSE(platform::FileExists(file));
    RunFrames(1);
    const std::string frame = *platform::ReadFile(file);
    EXPECT_EQ(frame.substr(4, 4), "BZh9");

    zip.AsyncLoadFileData(frame, keep);
    EXPECT_TRUE(texts.empty());
    // Loading the same data takes a single frame, so its pieces are larger.
    RunFrames(1);
    EXPECT_TRUE(texts == std::vector{data});
}

TEST_F(ZipUtilTest, ALocalTextArrivesWithinTheCall) {
    zip.DownloadDataFromPath(file, keep);
    EXPECT_THAT(TakeErrors(), ElementsAre("File not found : " + file.string()));
    ASSERT_TRUE(platform::WriteFileWhole(file, "\xEF\xBB\xBFtext"));
    zip.DownloadDataFromPath(file, keep);
    // The missing file gave the empty text; the second text has lost its three-byte UTF-8 byte
    // order mark.
    EXPECT_THAT(texts, ElementsAre("", "text"));
}

TEST_F(ZipUtilTest, AWebTextIsFetchedAndAnyFailureGivesAnEmptyOne) {
    LoopbackServer server;
    server.Script({{200, "text"}, {404, "an error page"}});
    const DeadPort nobody(DeadPort::Kind::Refusing);
    for (const std::string& address : {server.address(), server.address(), nobody.address()}) {
        // Taken before the request, so a callback that runs within the call would count as well.
        const std::size_t before = texts.size();
        zip.DownloadDataFromPath(address + "file.csv", keep);
        ASSERT_TRUE(PumpUntil([&] { RunFrames(1); }, [&] { return texts.size() > before; }));
    }
    // The body of the 404 answer is not passed on, and the refused connection ends in an empty
    // text too.
    EXPECT_THAT(texts, ElementsAre("text", "", ""));
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_TRUE(Logged("404"));
}

}  // namespace
}  // namespace lark::test
