#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One value of an event: a text or a whole number, as the SDK takes them.
using EventValue = std::variant<std::string, std::int64_t>;

struct EventParameter {
    std::string name;
    EventValue value;

    bool operator==(const EventParameter&) const = default;
};

// What an analytics SDK sends: a name, the parameters in the order given, and a value the SDK sums
// over the events of that name.
struct AnalyticsEvent {
    std::string name;
    std::vector<EventParameter> parameters;
    std::optional<double> valueToSum;

    bool operator==(const AnalyticsEvent&) const = default;
};

// A phone's analytics or attribution SDK. It sends in its own time; the call never waits.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void SendEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace platform
