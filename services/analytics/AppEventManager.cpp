/*
 * Turns moments of the game into named events with parameters and hands them to one of two
 * analytics SDKs, one for app events and one for attribution. Each SDK is looked up at every send:
 * the installed one if there is one, else an outbox made on first use for the current runtime. App
 * events check the switch IsAppEventUseOn, fill the shared table dicParam and send it, so the
 * table holds the last event's parameters until the next one. The first-launch events also depend
 * on a stored mark that the first such call writes. The purchase event for attribution uses
 * neither the switch nor the table.
 */
#include "services/analytics/AppEventManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "framework/core/DeviceId.h"
#include "platform/analytics/EventOutbox.h"
#include "platform/device/Device.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/social/FacebookLogin.h"
#include "services/store/IAPModule.h"

namespace lark {
namespace {

using platform::EventParameter;
using Parameters = std::vector<EventParameter>;

constexpr const char* kPlatform = "android";

// Like the device, an installed SDK outlives a runtime.
platform::AnalyticsSdk*& InstalledAppEvents() {
    // A plain static, unlike the rt::Static values below. The pointer does not own the SDK, so
    // whoever installs one must keep it alive until it is replaced.
    static platform::AnalyticsSdk* installed = nullptr;
    return installed;
}
// A slot of its own, so that either SDK can be replaced without touching the other.
platform::AnalyticsSdk*& InstalledAttribution() {
    static platform::AnalyticsSdk* installed = nullptr;
    return installed;
}

std::filesystem::path OutboxPath(const char* file) {
    const std::filesystem::path& cache = rt::Folders::Current().cache;
    // With no cache folder the path stays empty; joining the names to it would give a relative
    // path in the working directory.
    return cache.empty() ? cache : cache / AppEventManager::kOutboxFolder / file;
}

// One numbering for both outboxes of a run, so that their order shows across the files.
std::int64_t NextSequence() {
    static auto& last = rt::Static<std::int64_t>(0);
    // Raised before it is returned, so the first event of a run gets 1.
    return ++last;
}

const std::string& RunName() {
    static auto& run = rt::Static<std::string>();
    // Taken at the first use and then kept, so both outboxes carry the same run name even if the
    // second is made much later.
    if (run.empty()) run = platform::UtcText(rt::Clock::Current().UtcNow());
    return run;
}

// One per runtime: it writes to the folders and by the clock of the run.
platform::AnalyticsSdk& DesktopOutbox(const char* file, const char* sdk) {
    using Outboxes = std::map<std::string, std::unique_ptr<platform::EventOutbox>>;
    static auto& outboxes = rt::Static<Outboxes>();
    // The map is keyed by file name, and the entry is empty on the first call for that file. The
    // SDK name counts only then; later calls get the outbox already made.
    std::unique_ptr<platform::EventOutbox>& outbox = outboxes[file];
    if (!outbox) {
        outbox = std::make_unique<platform::EventOutbox>(
            OutboxPath(file), sdk, RunName(), NextSequence,
            [] { return rt::Clock::Current().UtcNow(); },
            [](const std::string& line) { rt::LogError("{0}", line); });
    }
    return *outbox;
}

// Private: the outbox carries it, the log never does.
std::string AccountId() {
    return DataManager::HasUserInfo() ? DataManager::UserInfo().GetVLUID() : std::string{};
}

EventParameter Text(std::string name, std::string_view value) {
    return {std::move(name), std::string(value)};
}
EventParameter Number(std::string name, std::int64_t value) {
    return {std::move(name), value};
}

// The player's record, not LifeSystem, which has none before the login.
int CurrentLives() {
    if (!DataManager::HasUserInfo()) return 0;
    // The record may exist without its lives; both cases count as 0, so events can be sent before
    // the login has filled the data.
    const std::shared_ptr<LifeInfo>& lives = DataManager::UserInfo().lifeData;
    return lives ? lives->life_count : 0;
}

// The player's level, no further than the last stored one.
int HighestPlayableLevel() {
    // This test comes first because the calls below need a player's record; before there is one
    // the level is 0.
    if (!DataManager::HasUserInfo()) return 0;
    if (!DataManager::Instance()->HasAllData()) return DataManager::MyInfo().GetCurrentGameLevel();
    return DataManager::UserInfo().GetCurrentGameLevel();
}

int CurrentLevelFailCount() {
    return DataManager::HasUserInfo() ? DataManager::StatisticInfo().current_level_fail_count : 0;
}

// The texts are what the events carry, so they are written out: renaming an enumerator leaves the
// sent data alone. The switch has no default, which lets a compiler warn of a new enumerator
// without a text; a value outside the enum gives an empty text.
const char* NameOf(Enum_AD_Step step) {
    switch (step) {
        case Enum_AD_Step::AD_Start:
            return "AD_Start";
        case Enum_AD_Step::AD_Loading_fail:
            return "AD_Loading_fail";
        case Enum_AD_Step::AD_Not_Ready:
            return "AD_Not_Ready";
        case Enum_AD_Step::AD_to_game:
            return "AD_to_game";
    }
    return "";
}

const char* NameOf(Enum_AD_Type type) {
    switch (type) {
        case Enum_AD_Type::Life_Popup:
            return "Life_Popup";
        case Enum_AD_Type::Booster_Slide:
            return "Booster_Slide";
        case Enum_AD_Type::Item_Popup:
            return "Item_Popup";
        case Enum_AD_Type::move3_Popup:
            return "move3_Popup";
        case Enum_AD_Type::x2_Coin:
            return "x2_Coin";
        case Enum_AD_Type::etc:
            return "etc";
    }
    return "";
}

const char* NameOf(Enum_AppEvent_ButtonType button) {
    switch (button) {
        case Enum_AppEvent_ButtonType::LevelStart:
            return "LevelStart";
        case Enum_AppEvent_ButtonType::BluePrint:
            return "BluePrint";
        case Enum_AppEvent_ButtonType::Episode:
            return "Episode";
        case Enum_AppEvent_ButtonType::Slot:
            return "Slot";
        case Enum_AppEvent_ButtonType::Jewel:
            return "Jewel";
        case Enum_AppEvent_ButtonType::Life:
            return "Life";
        case Enum_AppEvent_ButtonType::Object:
            return "Object";
        case Enum_AppEvent_ButtonType::Option:
            return "Option";
        case Enum_AppEvent_ButtonType::NA:
            return "NA";
    }
    return "";
}

// Steps 4 and 10 have no text: their events go without a step.
const char* StepText(IAP_PURCHASE_STEP step) {
    // A null result tells the caller to leave the step out, which an empty text would not. The
    // texts differ from the enumerators in places: IAP_SUCCES is sent as "1 - 1: IAP_SUCCESS".
    switch (step) {
        case IAP_PURCHASE_STEP::UI_CLICK:
            return "0: BUY_BUTTON CLICK";
        case IAP_PURCHASE_STEP::IAP_REQUEST:
            return "1 - 0: IAP_REQUEST";
        case IAP_PURCHASE_STEP::IAP_SUCCES:
            return "1 - 1: IAP_SUCCESS";
        case IAP_PURCHASE_STEP::IAP_FAIL:
            return "1 - 2: IAP_FAILED";
        case IAP_PURCHASE_STEP::PURCHASE_SUCCESS:
            return "2 - 1: PURCHASE_SUCCESS";
        case IAP_PURCHASE_STEP::PURCHASE_FAIL:
            return "2 - 2: PURCHASE_FAILED";
        case IAP_PURCHASE_STEP::RESTORE_REQUEST:
            return "3 - 1: RESTORE_REQUEST";
        case IAP_PURCHASE_STEP::RESTORE_SUCCES:
            return "3 - 2: RESTORE_SUCCESS";
        case IAP_PURCHASE_STEP::RESTORE_FAIL:
            return "3 - 3: RESTORE_FAILED";
        case IAP_PURCHASE_STEP::PURCHASE_REQUEST:
        case IAP_PURCHASE_STEP::RESTORE_ERROR:
            return nullptr;
    }
    return nullptr;
}

// The shortest decimal text that reads back as the same price.
std::string DecimalText(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. std::to_chars
    // ignores the locale: 4.99 becomes "4.99" even where a comma is usual.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // The buffer has no closing zero, so the end pointer must bound the text.
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

// Clears the shared table and fills it: the start of every event.
void Fill(Parameters parameters) {
    AppEventManager::dicParam = std::move(parameters);
}

// Builds what the level events have in common and puts the event's own parameters after it, so
// that the shared four come first and in the same order.
void LevelEvent(const char* name, int level, int gameMode, Parameters more) {
    Parameters parameters{Number("LEVEL_NUMBER", level),
                          Text("LEVEL_GAME_MODE", GameDefine::GetGameModeString(gameMode)),
                          Text("DEVICE_PLATFORM", kPlatform),
                          Number("PREVIOUSLY_FAIL_COUNT", CurrentLevelFailCount())};
    for (EventParameter& parameter : more) parameters.push_back(std::move(parameter));
    Fill(std::move(parameters));
    AppEventManager::SendEvent(name, AppEventManager::dicParam);
}

}  // namespace

int WholeSeconds(double seconds) {
    if (!(seconds > 0)) return 0;  // Also a clock that went back, and not a number.
    // Nine below the largest int, so that RoundedPlaySeconds can add its 9 without overflow. A
    // greater time is cut to this before the conversion, which would be undefined for a value no
    // int can hold.
    constexpr double kMost = std::numeric_limits<int>::max() - 9;
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(std::min(seconds, kMost)));
}

int RoundedPlaySeconds(double seconds) {
    // Rounds up to the next ten after rounding to whole seconds: 41 gives 50 / 10 * 10 = 50, 40
    // gives 49 / 10 * 10 = 40, and 0 stays 0.
    return (WholeSeconds(seconds) + 9) / 10 * 10;
}

platform::AnalyticsSdk* AppEventManager::InstallSdk(platform::AnalyticsSdk* sdk) {
    // The former SDK is returned so that a caller can put it back; null brings the outbox back
    // into use.
    return std::exchange(InstalledAppEvents(), sdk);
}

platform::AnalyticsSdk& AppEventManager::Sdk() {
    if (platform::AnalyticsSdk* installed = InstalledAppEvents()) return *installed;
    return DesktopOutbox(kOutboxFile, kSdkName);
}

std::filesystem::path AppEventManager::OutboxFile() {
    // Names the outbox's file even while an installed SDK takes the events, and is empty without a
    // cache folder.
    return OutboxPath(kOutboxFile);
}

// Asking has an effect: the first call on a device without the mark writes it and sets the flag.
// The flag keeps the answer true for the rest of the run, although the mark now exists; the next
// run finds the mark alone and gets false.
bool AppEventManager::IsFirstPlay() {
    if (isFirstPlay) return true;
    rt::Preferences& preferences = rt::Preferences::Current();
    if (preferences.Has("FirstOpen")) return false;
    preferences.SetInt("FirstOpen", 1);
    isFirstPlay = true;
    return true;
}

void AppEventManager::SendEvent(std::string_view name, const Parameters& parameters,
                                std::optional<double> valueToSum) {
    // Does not look at IsAppEventUseOn, so the callers must do so. The name is copied, so a view
    // of a passing text will do.
    Sdk().SendEvent({std::string(name), parameters, valueToSum});
}

void AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step) {
    // Unlike the launch funnel, these steps are not tied to the first play.
    if (!IsAppEventUseOn) return;
    Fill({Text("STEP", step), Text("DEVICE_PLATFORM", kPlatform),
          Text("DEVICE_LANGUAGE", platform::Device::Current().Describe().language)});
    SendEvent(AppEventName::PP_POPUP_FUNNEL_M_1, dicParam);
}

void AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type type) {
    if (!IsAppEventUseOn) return;
    Fill({Text("STEP", NameOf(step)), Text("ACCESSED_BY", NameOf(type)),
          Text("DEVICE_PLATFORM", kPlatform)});
    SendEvent(AppEventName::REWARD_AD_WATCHING_STARTED, dicParam);
}

void AppEventManager::AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type type) {
    if (!IsAppEventUseOn) return;
    Fill({Text("ACCESSED_BY", NameOf(type)), Text("DEVICE_PLATFORM", kPlatform)});
    SendEvent(AppEventName::REWARD_AD_WATCHING_COMPLETED, dicParam);
}

void AppEventManager::AppEvent_PURCHASE_STEP(std::string_view productId, IAP_PURCHASE_STEP step,
                                             int receiptId, std::string_view restoreError) {
    if (!IsAppEventUseOn) return;
    Parameters parameters{Text("PLAYER_UID", AccountId())};
    // Steps without a text add no STEP entry at all, so the entries after it move up by one.
    if (const char* text = StepText(step)) parameters.push_back(Text("STEP", text));
    // A receipt of -1 means none and is sent as the text "N/A"; any other goes as a number, so the
    // parameter's type depends on the value.
    parameters.push_back(receiptId == -1 ? Text("RECEIPT_ID", "N/A")
                                         : Number("RECEIPT_ID", receiptId));
    parameters.push_back(Text("PRODUCT_ID_INTERNAL", productId));
    parameters.push_back(Text("RESTORE_ERROR", restoreError.empty() ? "N/A" : restoreError));
    Fill(std::move(parameters));
    SendEvent(AppEventName::PURCHASE_STEP, dicParam);
}

void AppEventManager::AppEvent_PURCHASES(int jewels) {
    if (!IsAppEventUseOn) return;
    const bool known = DataManager::HasUserInfo();
    // Without a player's record the count and the level go as 0 and the account as an empty text;
    // the purchase is still reported.
    Fill({Number("PLAYER_TOTAL_PURCHASE_COUNT",
                 known ? DataManager::StatisticInfo().purchase.totlaPurchaseCount : 0),
          Number("PLAYER_LEVEL_HIGHEST_PLAYABLE", HighestPlayableLevel()),
          Number("HOW_MANY_JEWELS", jewels), Text("PLAYER_UID", AccountId()),
          Text("DEVICE_PLATFORM", kPlatform)});
    SendEvent(AppEventName::PURCHASES, dicParam);
}

void AppEventManager::AppEvent_OBJ_INSTALLED(int order, int episodeCode) {
    if (!IsAppEventUseOn) return;
    Fill({Number("OBJ_ORDER", order), Number("EPISODE_NUMBER", episodeCode),
          Text("PLATFORM", kPlatform)});
    SendEvent(AppEventName::OBJ_INSTALLED, dicParam);
}

void AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType button) {
    if (!IsAppEventUseOn) return;
    Fill({Text("CATEGORY", NameOf(button))});
    SendEvent(AppEventName::BUTTON_CLICKED, dicParam);
}

void AppEventManager::AppEvent_OBJECT_CHANGE(int slotId, bool hasPlayerEverPaid,
                                             int episodeNumber) {
    if (!IsAppEventUseOn) return;
    Fill({Number("SLOT_ID", slotId), Text("DID_PLAYER_EVER_PAY", hasPlayerEverPaid ? "YES" : "NO"),
          Number("EPISODE_NUMBER", episodeNumber % 10000)});
    SendEvent(AppEventName::OBJECT_CHANGE, dicParam);
}

void AppEventManager::AppEvent_FIRST_SESSION_TIME(int seconds) {
    // The switch is tested first: while events are off, IsFirstPlay is not asked and the first
    // play is not used up.
    if (!IsAppEventUseOn || !IsFirstPlay()) return;
    // PLAYER_UID carries the device's id in this event, where the others send the account's. The
    // seconds go twice, as a parameter and as the value to sum.
    Fill({Number("SESSION_TIME_SO_FAR", seconds), Text("PLAYER_UID", DeviceId())});
    SendEvent(AppEventName::FIRST_SESSION_TIME, dicParam, seconds);
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL(std::string_view step) {
    // The login SDK is tested last, so the first play is marked even if this step is dropped
    // because that SDK is not ready.
    if (!IsAppEventUseOn || !IsFirstPlay() || !FacebookLogin::IsInitialized()) return;
    Fill({Text("STEP", step), Text("DEVICE_PLATFORM", kPlatform)});
    SendEvent(AppEventName::INITIAL_LAUNCH_FUNNEL, dicParam);
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ(std::string_view step) {
    if (!IsAppEventUseOn || !IsFirstPlay()) return;
    // The counter is padded to two digits: with 3 and a step "Intro" the text is "03.Intro".
    Fill({Text("STEP", rt::Format("{0:D2}.{1}", cutscentCounter, step)),
          Text("PLAYER_UID", AccountId()),
          Number("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS",
                 WholeSeconds(rt::Clock::Current().realTimeSinceStartup())),
          Text("DEVICE_PLATFORM", kPlatform)});
    SendEvent(AppEventName::INITIAL_LAUNCH_FUNNEL_OBJ, dicParam);
    // Raised only after a send, so calls that returned early leave no gap in the numbers.
    ++cutscentCounter;
}

void AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int level, bool isStart) {
    if (!IsAppEventUseOn) return;
    // Goes through the launch funnel and so keeps its conditions. A start is numbered level + 99,
    // so level 5 gives "104.Level Started5"; a clear counts from startCode instead.
    AppEvent_INITIAL_LAUNCH_FUNNEL(
        isStart ? rt::Format("{0:D2}.Level Started{1}", level + 99, level)
                : rt::Format("{0:D2}.Level Cleared{1}", level + startCode, level));
}

void AppEventManager::AppEvent_LEVEL_STARTED(int level, int gameMode) {
    // With 4 lives on record the event says 5, and with no record it says 1.
    if (!IsAppEventUseOn) return;
    // One more than the player has, as the event has always counted.
    LevelEvent(AppEventName::LEVEL_STARTED, level, gameMode,
               {Number("PLAYER_LIFE_REMAINS", CurrentLives() + 1)});
}

void AppEventManager::AppEvent_LEVEL_CLEARED(int level, int gameMode) {
    if (!IsAppEventUseOn) return;
    LevelEvent(AppEventName::LEVEL_CLEARED, level, gameMode, {});
}

// The seconds are sent as given; rounding them, as RoundedPlaySeconds does, is up to the caller.
void AppEventManager::AppEvent_LEVEL_FAILED(int level, int gameMode, int playSeconds) {
    if (!IsAppEventUseOn) return;
    LevelEvent(AppEventName::LEVEL_FAILED, level, gameMode,
               {Number("PLAYTIME_IN_SECONDS", playSeconds)});
}

platform::AnalyticsSdk* AppEventForAppsFlyer::InstallSdk(platform::AnalyticsSdk* sdk) {
    return std::exchange(InstalledAttribution(), sdk);
}

platform::AnalyticsSdk& AppEventForAppsFlyer::Sdk() {
    if (platform::AnalyticsSdk* installed = InstalledAttribution()) return *installed;
    // Both classes share the outbox code and the numbering, but each asks with its own file and
    // SDK name.
    return DesktopOutbox(kOutboxFile, kSdkName);
}

std::filesystem::path AppEventForAppsFlyer::OutboxFile() {
    return OutboxPath(kOutboxFile);
}

// Price and quantity go as text, not as numbers, and the price is the localized one beside its
// currency code. The quantity is fixed at 1, so each result counts as one product.
void AppEventForAppsFlyer::SendPurchaseEvent(const IAPModule::IAPSuccessResult& result) {
    Sdk().SendEvent({"af_purchase",
                     {Text("af_currency", result.GetIsoCurrencyCode()),
                      Text("af_revenue", DecimalText(result.GetLocalizedPrice())),
                      Text("af_quantity", "1"), Text("af_content_id", result.GetProductID())},
                     std::nullopt});
}

}  // namespace lark
