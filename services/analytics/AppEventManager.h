#pragma once

#include <string_view>

#include "runtime/core/Static.h"
#include "runtime/storage/Preferences.h"

namespace lark {

// Stand-in: analytics are switched off, and there is nothing yet to switch on.
class AppEventManager {
public:
    // True for the whole of the first run of the game on this device.
    static bool IsFirstPlay() {
        if (isFirstPlay) return true;
        rt::Preferences& preferences = rt::Preferences::Current();
        if (preferences.Has("FirstOpen")) return false;
        preferences.SetInt("FirstOpen", 1);
        isFirstPlay = true;
        return true;
    }

    static void AppEvent_INITIAL_LAUNCH_FUNNEL(std::string_view /*step*/) {}
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int /*level*/, bool /*started*/) {}
    static void AppEvent_FIRST_SESSION_TIME(int /*time*/) {}
    static void AppEvent_LEVEL_STARTED(int /*level*/, int /*gameMode*/) {}
    static void AppEvent_LEVEL_FAILED(int /*level*/, int /*gameMode*/, int /*seconds*/) {}
    static void AppEvent_LEVEL_CLEARED(int /*level*/, int /*gameMode*/) {}

    // A step of a store purchase: IAP_REQUEST, IAP_SUCCES or IAP_FAIL.
    static void AppEvent_PURCHASE_STEP(std::string_view /*step*/, std::string_view /*productId*/,
                                       int /*receiptId*/, std::string_view /*restoreError*/) {}
    // A purchase the server has accepted, by the jewels it brought.
    static void AppEvent_PURCHASES(int /*jewels*/) {}
    static void AppEvent_BUTTON_CLICKED(std::string_view /*button*/) {}

    static inline bool& isFirstPlay = rt::Static<bool>(false);
};

// Stand-in: the attribution service, switched off like the analytics.
class AppEventForAppsFlyer {
public:
    template <class Purchase>
    static void SendPurchaseEvent(const Purchase& /*purchase*/) {}
};

}  // namespace lark
