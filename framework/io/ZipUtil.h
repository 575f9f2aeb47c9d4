#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "platform/Result.h"

namespace lark {

// Framed files, and texts from a file or the web. A frame is the length of the data as four
// little-endian bytes, then the data as one bzip2 stream.
class ZipUtil final : public Singleton<ZipUtil> {
public:
    using TextCallback = rt::Delegate<const std::string&>;

    // Far above any file of ours; a few crafted kilobytes could otherwise unpack to gigabytes.
    static constexpr std::size_t kMaxDataLength = 256 << 20;

    // `blockSize` is 1 to 9. The file is replaced whole or not at all.
    static platform::Status CompressBytesToFile(std::string_view data,
                                                const std::filesystem::path& fileName,
                                                int blockSize);
    // Fail unless the stream is sound and holds exactly as many bytes as the frame says.
    static platform::Result<std::string> DecompressBytes(std::string_view data);
    static platform::Result<std::string> DecompressBytesFromFile(
        const std::filesystem::path& zipFileName);

    // The same work spread over frames. A failure is an error line, and an empty text.
    static rt::Routine CoCompressFile(std::string data, std::filesystem::path fileName);
    void AsyncLoadFileData(std::string data, TextCallback onComplete);

    // A path with "://" is fetched from the web; any other is a file, delivered within the call. A
    // failure is a log line and an empty text.
    void DownloadDataFromPath(std::string filePath, TextCallback onComplete);

private:
    void Awake() override { gameObject().KeepAlive(); }
};

}  // namespace lark
