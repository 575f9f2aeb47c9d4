#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/core/Static.h"

namespace lark {

struct NetworkDefines {
    using Duration = std::chrono::milliseconds;

    static constexpr int NET_StartIndex = 15234;
    static constexpr int NET_DEFAULT_RETRY_COUNT = 2;
    static constexpr int NET_DefaultRetryCount = NET_DEFAULT_RETRY_COUNT;
    static constexpr int NET_CONTINUS_FAIL_COUNT_MAX = 3;
    static constexpr std::chrono::seconds NET_DEFAULT_CONNECTION_TIMEOUT{10};
    static constexpr std::chrono::seconds NET_DEFAULT_TIMEOUT{20};
    static constexpr const char* NET_MUST_SEND_MESSAGES_FILE = "MustSendMessages.dat";
    static constexpr const char* NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE = "MustSendMessagesType.dat";
    // Beside those two: the changes since they were written, and the highest number given out.
    static constexpr const char* NET_MUST_SEND_JOURNAL_FILE = "MustSendMessages.journal";
    static constexpr const char* NET_MUST_SEND_COUNTER_FILE = "MustSendCounter.dat";

    // Settings, to be made before the first request.

    // The game server's base address, ending with "/". Without one the game plays offline.
    static inline std::string& NET_SERVER_ADDR = rt::Static<std::string>();
    // A certificate authority to trust besides the system's, for a private server.
    static inline std::filesystem::path& extraCaFile = rt::Static<std::filesystem::path>();
    static inline Duration& connectionTimeout =
        rt::Static<Duration>(NET_DEFAULT_CONNECTION_TIMEOUT);
    static inline Duration& timeout = rt::Static<Duration>(NET_DEFAULT_TIMEOUT);
    // Above this many unsent must-send requests, the oldest statistics make room (about 300 bytes
    // each on disk). Requests that carry money or progress are never dropped.
    static inline int& mustSendMaxUnsent = rt::Static<int>(2000);
};

}  // namespace lark
