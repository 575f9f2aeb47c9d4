#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/files/Files.h"

namespace lark::test {

// A disk that fills up: every write of the game's files takes what room is left, then fails with
// ENOSPC, as write() does. The room is unlimited until Leave is called.
class FullDisk {
public:
    FullDisk() : previous_(platform::ReplaceWriteCall(&Write)) {}
    ~FullDisk() {
        platform::ReplaceWriteCall(previous_);
        Free();
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    static void Leave(std::int64_t bytes) { room_ = bytes; }
    static void Free() { room_ = -1; }
    static bool IsFull() { return room_ == 0; }

private:
    static ssize_t Write(int descriptor, const void* bytes, std::size_t size) {
        const std::int64_t room = room_;
        if (room < 0) return write(descriptor, bytes, size);
        const auto fits = static_cast<std::size_t>(std::min<std::int64_t>(room, size));
        if (fits == 0 && size > 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t written = write(descriptor, bytes, fits);
        if (written > 0) room_ -= written;
        return written;
    }

    static inline std::atomic<std::int64_t> room_{-1};
    platform::WriteCall previous_;
};

}  // namespace lark::test
