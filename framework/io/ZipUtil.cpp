/*
 * Packs data into frames and unpacks them, either within one call or spread over the runtime's
 * frames. Both ways share WriteFrame and FrameReader, so they use the same format and the same
 * limits. The callback loaders for frames, files and web addresses turn what they get into text
 * without a byte order mark, while the plain decompress functions return the bytes untouched and
 * leave errors to the caller.
 */
#include "framework/io/ZipUtil.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/bzip2/Bzip2.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

using platform::Failure;

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kWritePiece = 1024;
constexpr std::size_t kReadPiece = 65536;
constexpr int kLargestBlockSize = 9;

// `length` is the size before packing. It is written as given, so it must match what the writer
// was fed, or FrameReader will refuse the frame.
platform::Status WriteFrame(const std::filesystem::path& fileName, std::size_t length,
                            platform::Bzip2Writer& writer) {
    if (length > ZipUtil::kMaxDataLength) return Failure{"too much data for one frame"};
    const auto stream = writer.Finish();
    if (!stream) return Failure{stream.error()};

    std::string frame;
    // Lowest byte first: a length of 300, or 0x12C, is written as 2C 01 00 00.
    for (std::size_t i = 0; i < kHeaderSize; ++i) frame += static_cast<char>(length >> (8 * i));
    return platform::WriteFileWhole(fileName, frame + *stream);
}

// Unpacks a frame piece by piece. Memory grows with the data, never with what the header claims.
class FrameReader {
public:
    // The start is clamped because substr throws beyond the end; a frame under four bytes gets an
    // empty stream and an error instead.
    explicit FrameReader(std::string_view frame)
        : stream_(frame.substr(std::min(frame.size(), kHeaderSize))) {
        if (frame.size() < kHeaderSize) {
            error_ = "the frame has no length";
            return;
        }
        for (std::size_t i = 0; i < kHeaderSize; ++i) {
            // Without the unsigned cast, a byte from 0x80 up could be sign-extended over the
            // higher bits.
            length_ |= std::size_t{static_cast<std::uint8_t>(frame[i])} << (8 * i);
        }
        if (length_ > ZipUtil::kMaxDataLength) error_ = "the frame's length is out of range";
    }

    // False when less than a whole piece is left.
    bool ReadPiece() { return length_ - data_.size() >= kReadPiece && Read(kReadPiece); }

    // Call it once, last, as it moves the data out. For a claimed length of 10 with nothing read
    // yet it asks for 11 bytes: a sound stream gives 10, and an eleventh byte makes the sizes
    // differ.
    platform::Result<std::string> Finish() {
        // Asking for one byte too many takes the stream to its end and its checksum.
        Read(length_ - data_.size() + 1);
        if (!error_.empty()) return Failure{error_};
        if (data_.size() != length_) return Failure{"the data is not as long as the frame says"};
        return std::move(data_);
    }

private:
    // The first error sticks: later reads are refused, so Finish reports the original cause. A
    // short read is no error here; it only returns false, and Finish judges the length.
    bool Read(std::size_t count) {
        if (!error_.empty()) return false;
        const auto bytes = stream_.Read(count);
        if (!bytes) {
            error_ = bytes.error();
            return false;
        }
        data_ += *bytes;
        return bytes->size() == count;
    }

    platform::Bzip2Reader stream_;
    std::size_t length_ = 0;
    std::string data_;
    std::string error_;
};

std::string WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
    return std::string(text);
}

std::string TextOrErrorLine(platform::Result<std::string> bytes) {
    if (bytes) return WithoutByteOrderMark(*bytes);
    rt::LogError("Cannot read the data: {0}", bytes.error());
    return {};
}

std::string ReadTextFile(const std::string& path) {
    // A file that vanishes after this check still ends as a read error in TextOrErrorLine.
    if (platform::FileExists(path)) return TextOrErrorLine(platform::ReadFile(path));
    rt::LogError("File not found : {0}", path);
    return {};
}

// Tells apart no response at all, a response with a failing status, and a success; only the last
// yields the body.
std::string TextOf(const platform::HttpOutcome& outcome) {
    const auto& response = outcome.response;
    if (!response) {
        rt::Log("{0}", outcome.error);
    } else if (!response->IsSuccess()) {
        rt::Log("HTTP {0} {1}", response->status, response->message);
    } else {
        return WithoutByteOrderMark(response->body);
    }
    return {};
}

// Takes its arguments by value, because the routine runs on after its caller has returned.
rt::Routine CoDownload(std::string url, ZipUtil::TextCallback onComplete) {
    platform::HttpRequest request;
    request.url = std::move(url);
    // Being set marks the end of the request, so the empty text of a failure also ends the loop.
    // It is declared before the client, and so outlives the callback that refers to it.
    std::optional<std::string> text;
    platform::HttpClient client;
    client.Send(request, [&text](const platform::HttpOutcome& outcome) { text = TextOf(outcome); });
    while (!text) {
        co_await rt::WaitFrame();
        // The outcome is awaited by pumping the client once per frame.
        client.Pump();
    }
    onComplete(*text);
}

// Unpacks one piece of 65536 bytes per frame. For 200000 bytes that makes three pieces, and Finish
// reads the remaining 3392.
rt::Routine CoDecompress(std::string frame, ZipUtil::TextCallback onComplete) {
    const rt::Clock& clock = rt::Clock::Current();
    rt::Log("DecompressBytesFromFile start : {0}", clock.realTimeSinceStartup());
    FrameReader reader(frame);
    while (reader.ReadPiece()) co_await rt::WaitFrame();
    onComplete(TextOrErrorLine(reader.Finish()));
    // Logged after the callback, so the time between the two lines includes the callback's work.
    rt::Log("DecompressBytesFromFile end : {0}", clock.realTimeSinceStartup());
}

}  // namespace

platform::Status ZipUtil::CompressBytesToFile(std::string_view data,
                                              const std::filesystem::path& fileName,
                                              int blockSize) {
    platform::Bzip2Writer writer(blockSize);
    writer.Write(data);
    return WriteFrame(fileName, data.size(), writer);
}

platform::Result<std::string> ZipUtil::DecompressBytes(std::string_view data) {
    return FrameReader(data).Finish();
}

platform::Result<std::string> ZipUtil::DecompressBytesFromFile(
    const std::filesystem::path& zipFileName) {
    const auto frame = platform::ReadFile(zipFileName);
    // A file that cannot be read passes its own error on.
    return frame ? DecompressBytes(*frame) : frame;
}

// Feeds the writer 1024 bytes per frame: 2500 bytes make two pieces with a wait after each, then
// 452 without one. Finishing the stream and writing the file happen together in the last step.
rt::Routine ZipUtil::CoCompressFile(std::string data, std::filesystem::path fileName) {
    platform::Bzip2Writer writer(kLargestBlockSize);
    // A view into the routine's own copy, so `data` must stay unchanged until the last write.
    std::string_view rest = data;
    for (; rest.size() >= kWritePiece; rest.remove_prefix(kWritePiece)) {
        writer.Write(rest.substr(0, kWritePiece));
        co_await rt::WaitFrame();
    }
    writer.Write(rest);
    if (const auto written = WriteFrame(fileName, data.size(), writer); !written) {
        rt::LogError("Cannot write {0}: {1}", fileName.string(), written.error());
    }
}

void ZipUtil::AsyncLoadFileData(std::string data, TextCallback onComplete) {
    // Started on this behaviour, so unlike the static functions it needs the instance.
    StartRoutine(CoDecompress(std::move(data), std::move(onComplete)));
}

void ZipUtil::DownloadDataFromPath(std::string filePath, TextCallback onComplete) {
    if (filePath.find("://") != std::string::npos) {
        StartRoutine(CoDownload(std::move(filePath), std::move(onComplete)));
    } else {
        onComplete(ReadTextFile(filePath));
    }
}

}  // namespace lark
