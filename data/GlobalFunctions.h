#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "runtime/core/Math.h"

namespace lark {

// Small helpers shared across the game.
struct GlobalFunctions {
    // Whether the device has no network at all; it says nothing about the game server.
    static bool IsOffline();

    static int AssetBundleVersion();
    // Also stores it in the preferences.
    static void SetAssetBundleVersion(int ver);

    static std::string GetSceneName(int /*scene*/) { return {}; }

    static std::string GetSlotTypeImageName(std::uint8_t slotType);
    static std::string GetSlotImageIconName(int id);
    static std::string GetSlotImageName(int id);
    static int GetSlotItemCode(int episodeNo, int episodeSubNo, int slotNo, int imageIdx);

    static int GetEpisodeCode(int episodeNo, int episodeSubNo);
    static std::string GetEpisodeAssetFileName(int nEpisodeNo, int nEpisodeSubNo);
    static std::string GetEpisodeImageURI(int episodeCode);
    static std::string GetEpisodeTextURI(int episodeCode);

    // The nearest centre at which an object of that size lies within the safe area's size.
    static rt::Vec3 CheckObjectOutScreen(rt::Vec3 obejctPos, rt::Vec2 size);

    // "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string GetTimeString(int seconds);
    static std::string GetAmountWithComma(int amount);

    // To the nearest second, halves to the even one.
    template <class Duration>
    static std::int64_t ToUnixTime(std::chrono::sys_time<Duration> time) {
        return std::chrono::round<std::chrono::seconds>(time).time_since_epoch().count();
    }
    static std::int64_t UnixNow();
    // Outside the years 1 to 9999: an error line and the current time.
    static std::chrono::sys_seconds FromUnixTimeInSeconds(std::int64_t seconds);
};

}  // namespace lark
