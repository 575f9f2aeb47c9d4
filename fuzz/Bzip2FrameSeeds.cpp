// Writes frames for Bzip2FrameFuzz to start from, so that it meets real bzip2 streams: each file
// packed at the smallest and the largest block size, and the same frames with a header that says
// one byte more, with the stream's end cut off, and with a byte of the stream changed.
//
//   Bzip2FrameSeeds FOLDER FILE...
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/io/ZipUtil.h"
#include "platform/files/Files.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& file, const std::string& bytes) {
    if (platform::WriteFileWhole(file, bytes)) return true;
    std::fprintf(stderr, "Cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("Usage: Bzip2FrameSeeds FOLDER FILE...\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    bool written = true;
    for (int i = 2; i < argc; ++i) {
        const auto data = platform::ReadFile(argv[i]);
        if (!data) {
            std::fprintf(stderr, "Cannot read %s: %s\n", argv[i], data.error().c_str());
            return 1;
        }
        for (const int blockSize : {1, 9}) {
            const fs::path frame =
                folder / (fs::path(argv[i]).filename().string() + "-" + std::to_string(blockSize));
            if (!lark::ZipUtil::CompressBytesToFile(*data, frame, blockSize)) return 1;
            const auto bytes = platform::ReadFile(frame);
            if (!bytes || bytes->size() < 16) return 1;

            std::string longer = *bytes;
            ++longer[0];
            std::string cut = bytes->substr(0, bytes->size() - 8);
            std::string changed = *bytes;
            changed[changed.size() / 2] ^= 0x20;
            written = Write(frame.string() + "-longer", longer) && written;
            written = Write(frame.string() + "-cut", cut) && written;
            written = Write(frame.string() + "-changed", changed) && written;
        }
    }
    return written ? 0 : 1;
}
