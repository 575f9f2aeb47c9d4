#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

struct Bzip2Stream;

// Makes one bzip2 stream of bytes that come in pieces.
class Bzip2Writer {
public:
    // `blockSize` is 1 to 9, in units of 100,000 bytes.
    explicit Bzip2Writer(int blockSize);
    ~Bzip2Writer();

    void Write(std::string_view bytes);
    // The whole stream, or the first thing that went wrong.
    Result<std::string> Finish();

private:
    void Compress(int action);

    std::unique_ptr<Bzip2Stream> stream_;
    std::string output_;
};

// Unpacks one bzip2 stream in pieces. Whatever follows the stream is ignored.
class Bzip2Reader {
public:
    // `packed` must outlive the reader.
    explicit Bzip2Reader(std::string_view packed);
    ~Bzip2Reader();

    // The next `count` bytes; fewer only where the stream ends. Checksums trail the data they
    // cover, so the bytes can be trusted only once a read has come up short.
    Result<std::string> Read(std::size_t count);

private:
    std::unique_ptr<Bzip2Stream> stream_;
};

}  // namespace platform
