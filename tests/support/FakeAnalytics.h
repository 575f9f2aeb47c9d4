/*
 * Captures analytics events by putting a sink in place of each of the two SDKs and giving the
 * earlier ones back on destruction. Both sinks append to one list, tagging each event with the
 * name of its SDK, so a test can check the order across the two. The PrintTo overloads make events
 * readable in GoogleTest failures.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"
#include "services/analytics/AppEventManager.h"

namespace platform {

// Stands in namespace platform because GoogleTest finds PrintTo through the namespace of the
// argument's type.
inline void PrintTo(const EventParameter& parameter, std::ostream* out) {
    *out << parameter.name << "=";
    // Text is quoted and numbers are not, so stage="3" and stage=3 can be told apart.
    if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        *out << '"' << *text << '"';
    } else {
        *out << std::get<std::int64_t>(parameter.value);
    }
}

inline void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << event.name << " {";
    for (const EventParameter& parameter : event.parameters) {
        *out << " ";
        PrintTo(parameter, out);
    }
    *out << " }";
    if (event.valueToSum) *out << " summing " << *event.valueToSum;
}

}  // namespace platform

namespace lark::test {

// The game's analytics and attribution SDKs for as long as it exists: it keeps what each is sent,
// in one list, in order.
class FakeAnalytics {
public:
    struct Sent {
        std::string sdk;
        platform::AnalyticsEvent event;
    };

    FakeAnalytics()
        : previousAppEvents_(AppEventManager::InstallSdk(&appEvents_)),
          previousAttribution_(AppEventForAppsFlyer::InstallSdk(&attribution_)) {}
    ~FakeAnalytics() {
        AppEventManager::InstallSdk(previousAppEvents_);
        AppEventForAppsFlyer::InstallSdk(previousAttribution_);
    }
    // A copy would hold sinks that still write to the first object's list.
    FakeAnalytics(const FakeAnalytics&) = delete;
    FakeAnalytics& operator=(const FakeAnalytics&) = delete;

    std::vector<Sent> sent;

private:
    class Sink final : public platform::AnalyticsSdk {
    public:
        Sink(FakeAnalytics& owner, std::string sdk) : owner_(owner), sdk_(std::move(sdk)) {}
        void SendEvent(const platform::AnalyticsEvent& event) override {
            owner_.sent.push_back({sdk_, event});
        }

    private:
        FakeAnalytics& owner_;
        std::string sdk_;
    };

    // Declared before the previous pointers, whose initializers install these sinks: members are
    // built in declaration order, so each sink exists by the time its address is handed out.
    Sink appEvents_{*this, AppEventManager::kSdkName};
    Sink attribution_{*this, AppEventForAppsFlyer::kSdkName};
    platform::AnalyticsSdk* previousAppEvents_;
    platform::AnalyticsSdk* previousAttribution_;
};

}  // namespace lark::test
