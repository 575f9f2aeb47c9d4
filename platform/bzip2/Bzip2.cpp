#include "platform/bzip2/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

// The library's state, with input of any length and the latest status.
struct Bzip2Stream : bz_stream {
    static constexpr std::size_t kStep = 32 * 1024;

    Bzip2Stream() : bz_stream{} {}

    bool HasInput() const { return avail_in > 0 || !input.empty(); }

    // Makes one call to the library, which appends at most `room` bytes to `output`.
    template <class Call>
    void Step(std::string& output, std::size_t room, Call call) {
        if (avail_in == 0) {
            next_in = const_cast<char*>(input.data());  // Only read.
            avail_in = static_cast<unsigned>(std::min(input.size(), kStep));
            input.remove_prefix(avail_in);
        }
        std::array<char, kStep> buffer;
        next_out = buffer.data();
        avail_out = static_cast<unsigned>(std::min(room, kStep));
        status = call();
        output.append(buffer.data(), next_out);
        next_out = nullptr;
    }

    Failure Failed() const {
        switch (status) {
            case BZ_DATA_ERROR_MAGIC:
                return {"not a bzip2 stream"};
            case BZ_DATA_ERROR:
                return {"the bzip2 stream is damaged"};
            case BZ_UNEXPECTED_EOF:
                return {"the bzip2 stream is cut short"};
            default:
                return {"bzip2 error " + std::to_string(status)};
        }
    }

    std::string_view input;
    int status = BZ_OK;  // Negative: failed.
};

Bzip2Writer::Bzip2Writer(int blockSize) : stream_(std::make_unique<Bzip2Stream>()) {
    stream_->status = BZ2_bzCompressInit(stream_.get(), blockSize, 0, 0);
}

Bzip2Writer::~Bzip2Writer() {
    BZ2_bzCompressEnd(stream_.get());
}

void Bzip2Writer::Write(std::string_view bytes) {
    stream_->input = bytes;
    while (stream_->status >= 0 && stream_->HasInput()) Compress(BZ_RUN);
}

Result<std::string> Bzip2Writer::Finish() {
    while (stream_->status >= 0 && stream_->status != BZ_STREAM_END) Compress(BZ_FINISH);
    if (stream_->status < 0) return stream_->Failed();
    return std::move(output_);
}

void Bzip2Writer::Compress(int action) {
    stream_->Step(output_, Bzip2Stream::kStep,
                  [&] { return BZ2_bzCompress(stream_.get(), action); });
}

Bzip2Reader::Bzip2Reader(std::string_view packed) : stream_(std::make_unique<Bzip2Stream>()) {
    stream_->input = packed;
    stream_->status = BZ2_bzDecompressInit(stream_.get(), 0, 0);
}

Bzip2Reader::~Bzip2Reader() {
    BZ2_bzDecompressEnd(stream_.get());
}

Result<std::string> Bzip2Reader::Read(std::size_t count) {
    Bzip2Stream& stream = *stream_;
    std::string bytes;
    while (stream.status == BZ_OK && bytes.size() < count) {
        stream.Step(bytes, count - bytes.size(), [&] { return BZ2_bzDecompress(&stream); });
        const bool starved = stream.avail_out > 0 && !stream.HasInput();
        if (stream.status == BZ_OK && starved) stream.status = BZ_UNEXPECTED_EOF;
    }
    if (stream.status < 0) return stream.Failed();
    return bytes;
}

}  // namespace platform
