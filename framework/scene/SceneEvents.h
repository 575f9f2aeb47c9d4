/*
 * Both events hand scene names on as plain strings; the preload one also carries a delegate that
 * can be called without arguments.
 */
#pragma once

#include <string>

#include "framework/events/Event.h"

namespace lark {

struct SceneChangedSuccessEvent : Event {
    std::string prevSceneName;
    std::string nextSceneName;
};

struct ScenePreloadEvent : Event {
    std::string nextSceneName;
    rt::Delegate<> finishedAction;
};

}  // namespace lark
