/*
 * Gathers the names of the game's own files, each with the folder it lives in, for Play to hand to
 * RemoveLeftovers before the first frame. The probe is listed for both folders because
 * CheckStartup writes it in both, and its name has to match the one in CheckWritable.
 */
#include "app/GameFiles.h"

#include "data/DefineValues.h"
#include "net/MustSendFiles.h"
#include "net/NetworkDefines.h"
#include "services/notifications/LocalPushNotification.h"

namespace lark {

std::vector<rt::Folders::OwnFile> GameFiles() {
    using enum rt::Folders::OwnFile::In;
    // The two must-send files also exist under a second name with ".new" at the end. Those are
    // listed as files in their own right, next to the plain names.
    const auto staged = [](const char* name) { return std::string(name) + ".new"; };
    return {
        {Persistent, DefineValues::DEF_UserInfoCacheFileName},
        {Persistent, DefineValues::DEF_LevelDataCacheFileName},
        {Persistent, DefineValues::DEF_LevelHistoryDataCacheFileName},
        {Persistent, DefineValues::DEF_GameInfoCacheFileName},
        {Persistent, DefineValues::DEF_EpisodeProgressCacheFileName},
        {Persistent, DefineValues::DEF_SpecialEpisodeProgressCacheFileName},
        {Persistent, NetworkDefines::NET_MUST_SEND_MESSAGES_FILE},
        {Persistent, NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE},
        {Persistent, staged(NetworkDefines::NET_MUST_SEND_MESSAGES_FILE)},
        {Persistent, staged(NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE)},
        {Persistent, NetworkDefines::NET_MUST_SEND_COUNTER_FILE},
        {Persistent, MustSendFiles::kCounterCopyFile},
        {Persistent, "DeviceUniqueId.txt"},
        {Persistent, "preferences.json"},
        {Persistent, kLocalPushScheduleFile},
        // The start-up check's probe.
        {Persistent, ".write-check"},
        {Cache, ".write-check"},
    };
}

}  // namespace lark
