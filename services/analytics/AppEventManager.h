#pragma once

#include <string>

namespace lark {

// Stand-in: analytics are switched off, and there is nothing yet to switch on.
class AppEventManager {
public:
    static void AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(int /*level*/, bool /*started*/) {}
    static void AppEvent_LEVEL_STARTED(int /*level*/, int /*gameMode*/) {}
    static void AppEvent_INITIAL_LAUNCH_FUNNEL(const std::string& /*step*/) {}
    static void AppEvent_LEVEL_FAILED(int /*level*/, int /*gameMode*/, int /*seconds*/) {}
    static void AppEvent_LEVEL_CLEARED(int /*level*/, int /*gameMode*/) {}
};

}  // namespace lark
