#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"
#include "runtime/core/Static.h"

namespace lark {

enum class Enum_AD_Type;  // services/ads
namespace IAPModule {
class IAPSuccessResult;
}

struct AppEventName {
    static constexpr const char* INITIAL_LAUNCH_FUNNEL = "INITIAL_LAUNCH_FUNNEL";
    static constexpr const char* FIRST_SESSION_TIME = "FIRST_SESSION_TIME";
    static constexpr const char* INITIAL_LAUNCH_FUNNEL_OBJ = "INITIAL_LAUNCH_FUNNEL_OBJ";
    static constexpr const char* LEVEL_STARTED = "LEVEL_STARTED";
    static constexpr const char* LEVEL_CLEARED = "LEVEL_CLEARED";
    static constexpr const char* LEVEL_FAILED = "LEVEL_FAILED";
    static constexpr const char* PURCHASE_STEP = "PURCHASE_STEP";
    static constexpr const char* PURCHASES = "PURCHASES";
    static constexpr const char* COIN_EARNED = "COIN_EARNED";
    static constexpr const char* OBJ_INSTALLED = "OBJ_INSTALLED";
    static constexpr const char* BUTTON_CLICKED = "BUTTON_CLICKED";
    static constexpr const char* OBJECT_CHANGE = "OBJECT_CHANGE";
    static constexpr const char* REWARD_AD_WATCHING_STARTED = "REWARD_AD_WATCHING_STARTED";
    static constexpr const char* REWARD_AD_WATCHING_COMPLETED = "REWARD_AD_WATCHING_COMPLETED";
    static constexpr const char* PP_POPUP_FUNNEL_M_1 = "PP_POPUP_FUNNEL_M_1";
};

enum class IAP_PURCHASE_STEP {
    UI_CLICK = 0,
    IAP_REQUEST = 1,
    IAP_SUCCES = 2,
    IAP_FAIL = 3,
    PURCHASE_REQUEST = 4,
    PURCHASE_SUCCESS = 5,
    PURCHASE_FAIL = 6,
    RESTORE_REQUEST = 7,
    RESTORE_SUCCES = 8,
    RESTORE_FAIL = 9,
    RESTORE_ERROR = 10
};

enum class Enum_AD_Step { AD_Start = 0, AD_Loading_fail = 1, AD_Not_Ready = 2, AD_to_game = 3 };

enum class Enum_AppEvent_ButtonType {
    LevelStart = 0,
    BluePrint = 1,
    Episode = 2,
    Slot = 3,
    Jewel = 4,
    Life = 5,
    Object = 6,
    Option = 7,
    NA = 8
};

// Whole seconds, halves to even.
int WholeSeconds(double seconds);
// A level's play time as the fail event reports it: whole seconds, then up to a multiple of 10.
int RoundedPlaySeconds(double seconds);

// The game's analytics: funnels of the first run, level results, purchases and button clicks, as
// application events of the social network's SDK. Every sender does nothing unless the switch is
// on (`--analytics`); IsFirstPlay works whatever it says.
class AppEventManager {
public:
    // The outboxes of the desktop's SDKs, in the cache folder.
    static constexpr const char* kOutboxFolder = "Analytics";
    static constexpr const char* kOutboxFile = "AppEvents.jsonl";
    static constexpr const char* kSdkName = "AppEvents";

    // Returns the SDK installed before. Null goes back to the desktop's outbox.
    static platform::AnalyticsSdk* InstallSdk(platform::AnalyticsSdk* sdk);
    static platform::AnalyticsSdk& Sdk();
    // Where the desktop's SDK of this run keeps its events.
    static std::filesystem::path OutboxFile();

    // True for the whole of the first run of the game on this device.
    static bool IsFirstPlay();

    static void SendEvent(std::string_view name,
                          const std::vector<platform::EventParameter>& parameters,
                          std::optional<double> valueToSum = std::nullopt);

    static void AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step);
    static void AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type type);
    static void AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type type);
    static void AppEvent_PURCHASE_STEP(std::string_view productId, IAP_PURCHASE_STEP step,
                                       int receiptId, std::string_view restoreError);
    // A purchase the server has accepted, by the jewels it brought.
    static void AppEvent_PURCHASES(int jewels);
    static void AppEvent_OBJ_INSTALLED(int order, int episodeCode);
    static void AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType button);
    static void AppEvent_OBJECT_CHANGE(int slotId, bool hasPlayerEverPaid, int episodeNumber);
    // First run only.
    static void AppEvent_FIRST_SESSION_TIME(int seconds);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL(std::string_view step);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ(std::string_view step);
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int level, bool isStart);
    static void AppEvent_LEVEL_STARTED(int level, int gameMode);
    static void AppEvent_LEVEL_CLEARED(int level, int gameMode);
    static void AppEvent_LEVEL_FAILED(int level, int gameMode, int playSeconds);

    static constexpr int startCode = 100;

    // The parameters of the last event sent.
    static inline auto& dicParam = rt::Static<std::vector<platform::EventParameter>>();
    static inline bool& isFirstPlay = rt::Static<bool>(false);
    static inline bool& IsAppEventUseOn = rt::Static<bool>(false);
    static inline std::int32_t& cutscentCounter = rt::Static<std::int32_t>(0);
};

// The attribution SDK's purchase event, which the switch does not hold back.
class AppEventForAppsFlyer {
public:
    static constexpr const char* kOutboxFile = "Attribution.jsonl";
    static constexpr const char* kSdkName = "Attribution";

    static platform::AnalyticsSdk* InstallSdk(platform::AnalyticsSdk* sdk);
    static platform::AnalyticsSdk& Sdk();
    static std::filesystem::path OutboxFile();

    static void SendPurchaseEvent(const IAPModule::IAPSuccessResult& result);
};

}  // namespace lark
