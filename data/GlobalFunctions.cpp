/*
 * Answers small questions for the rest of the game: network state, asset bundle version, names,
 * codes and addresses of slot and episode content, placement on the screen, and times. Only the
 * bundle version is kept here, in memory with a copy in the preferences; device, screen and clock
 * are read anew on each call.
 */
#include "data/GlobalFunctions.h"

#include "data/DefineValues.h"
#include "framework/util/StringUtil.h"
#include "platform/device/Device.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/render/Screen.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

int& assetBundleVersion = rt::Static<int>(0);

// The lower bound wins when the object is larger than the screen.
float KeepWithin(float centre, float size, float extent) {
    // With size 200 and extent 1000 the centre stays within 100 to 900: 30 becomes 100 and 950
    // becomes 900.
    const float half = size / 2;
    return centre < half ? half : std::min(centre, extent - half);
}

}  // namespace

bool GlobalFunctions::IsOffline() {
    return !platform::Device::Current().IsNetworkReachable();
}

int GlobalFunctions::AssetBundleVersion() {
    return assetBundleVersion;
}

void GlobalFunctions::SetAssetBundleVersion(int ver) {
    // AssetBundleVersion reads this variable and not the preferences, so it returns 0 in a new run
    // until this method is called.
    assetBundleVersion = ver;
    rt::Preferences::Current().SetInt("AssetBundleVersion", ver);
}

std::string GlobalFunctions::GetSlotTypeImageName(std::uint8_t slotType) {
    return rt::Format("SlotIcon_{0}", slotType);
}

std::string GlobalFunctions::GetSlotImageIconName(int id) {
    return rt::Format("{0}_icon", id);
}

std::string GlobalFunctions::GetSlotImageName(int id) {
    return rt::Format("{0}_img", id);
}

int GlobalFunctions::GetSlotItemCode(int episodeNo, int episodeSubNo, int slotNo, int imageIdx) {
    // Episode 2, sub number 1, slot 3, image 0 gives 10021041. Codes stay distinct while image
    // index and sub number are 0 to 9 and the slot is 0 to 99; beyond that, one field carries into
    // the next.
    return 10000011 + episodeNo * 10000 + episodeSubNo * 1000 + slotNo * 10 + imageIdx;
}

int GlobalFunctions::GetEpisodeCode(int episodeNo, int episodeSubNo) {
    // Episode 12, sub number 3 gives 10123. A sub number of 10 would collide with the next
    // episode's 0.
    return 10000 + episodeNo * 10 + episodeSubNo;
}

std::string GlobalFunctions::GetEpisodeAssetFileName(int nEpisodeNo, int nEpisodeSubNo) {
    return rt::Format("episodedata{0:D3}-{1}", nEpisodeNo, nEpisodeSubNo);
}

std::string GlobalFunctions::GetEpisodeImageURI(int episodeCode) {
    return rt::Format("{0}episode_data/EpisodeSelectImages/Img_episode_{1}.png",
                      DefineValues::S3URL, episodeCode);
}

std::string GlobalFunctions::GetEpisodeTextURI(int episodeCode) {
    return rt::Format("{0}episode_data/Language/{1}.csv", DefineValues::S3URL, episodeCode);
}

rt::Vec3 GlobalFunctions::CheckObjectOutScreen(rt::Vec3 obejctPos, rt::Vec2 size) {
    const rt::Rect& area = rt::Screen::Current().safeArea;
    return {KeepWithin(obejctPos.x, size.x, area.width),
            KeepWithin(obejctPos.y, size.y, area.height), 0};
}

std::string GlobalFunctions::GetTimeString(int seconds) {
    const std::string withinHour = rt::Format("{0:D2}:{1:D2}", seconds % 3600 / 60, seconds % 60);
    // 3725 seconds give "02:05" and then "01:02:05". Hours do not wrap after a day: 90000 is
    // "25:00:00".
    return seconds < 3600 ? withinHour : rt::Format("{0:D2}:{1}", seconds / 3600, withinHour);
}

std::string GlobalFunctions::GetAmountWithComma(int amount) {
    return StringUtil::FormatNumber(amount);
}

std::int64_t GlobalFunctions::UnixNow() {
    return ToUnixTime(rt::Clock::Current().UtcNow());
}

std::chrono::sys_seconds GlobalFunctions::FromUnixTimeInSeconds(std::int64_t seconds) {
    using namespace std::chrono;
    constexpr sys_seconds kFirst = sys_days(1y / January / 1);
    constexpr sys_seconds kEnd = sys_days(10000y / January / 1);
    const sys_seconds time{std::chrono::seconds(seconds)};
    // Stops, for example, milliseconds passed as seconds: 1700000000000 lies far beyond the year
    // 9999.
    if (time >= kFirst && time < kEnd) return time;
    rt::LogError("Unix time {0} is out of range", seconds);
    return sys_seconds(std::chrono::seconds(UnixNow()));
}

}  // namespace lark
