// Framed files: a frame that unpacks holds exactly the length its header names, within the limit,
// and any bytes packed into a frame unpack to themselves.
#include <cstring>

#include "framework/io/ZipUtil.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lark::fuzz::KeepFilesInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    static const test::TempFolder folder;
    const std::string_view input = Text(data, size);

    if (const auto unpacked = ZipUtil::DecompressBytes(input)) {
        std::uint32_t length = 0;
        Require(size >= sizeof length, "a frame has a header");
        std::memcpy(&length, data, sizeof length);  // Little-endian, as the frame stores it.
        Require(unpacked->size() == length, "a frame holds what its header says");
        Require(unpacked->size() <= ZipUtil::kMaxDataLength, "a frame stays within the limit");
    }

    const std::filesystem::path file = folder.path() / "frame";
    const int blockSize = size ? 1 + data[0] % 9 : 1;
    const auto packed = ZipUtil::CompressBytesToFile(input, file, blockSize);
    Require(static_cast<bool>(packed), "any bytes can be packed", packed.error());
    const auto back = ZipUtil::DecompressBytesFromFile(file);
    Require(back && *back == input, "packed bytes unpack to themselves", back ? "" : back.error());
    return 0;
}
