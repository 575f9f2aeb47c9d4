#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace platform {

// Stand-in for a phone's analytics SDK: each event it would send is a line of JSON appended to a
// file that only its owner may read,
//
//   {"seq":7,"run":"...","sdk":"AppEvents","name":"LEVEL_STARTED",
//    "parameters":[["LEVEL_NUMBER",1],...],"valueToSum":null,"time":"2026-12-29T21:40:00.125Z"}
//
// `seq` numbers the events of a run across every outbox that shares its sequence; `run` tells the
// runs apart. Each line goes to the file in one append, whole, so earlier lines are never touched.
// A kill during an append can leave the last line without its end: the next outbox on the file
// cuts it off before it appends, and ReadEventOutbox leaves it out.
class EventOutbox final : public AnalyticsSdk {
public:
    using Sequence = std::function<std::int64_t()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Hears an error line: the file cannot be opened or written. Once per outbox.
    using Report = std::function<void(const std::string&)>;

    EventOutbox(std::filesystem::path file, std::string sdk, std::string run, Sequence next,
                Clock now, Report report);
    ~EventOutbox() override;
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    void SendEvent(const AnalyticsEvent& event) override;

    const std::filesystem::path& file() const { return file_; }

private:
    bool Open();
    void Fail(const std::string& line);

    std::filesystem::path file_;
    std::string sdk_;
    std::string run_;
    Sequence next_;
    Clock now_;
    Report report_;
    int descriptor_ = -1;
    bool reported_ = false;
};

// An event as an outbox holds it.
struct OutboxLine {
    std::int64_t seq = 0;
    std::string run;
    std::string sdk;
    AnalyticsEvent event;
    std::string time;
};

struct OutboxReading {
    std::vector<OutboxLine> lines;  // In the file's order.
    int damaged = 0;                // Whole lines that are not an event, left out.
    bool tornTail = false;  // The last line has no end (a kill during its append): left out.
};

// Reads an outbox; a missing file holds nothing.
Result<OutboxReading> ReadEventOutbox(const std::filesystem::path& file);

// The UTC moment as the outboxes write it, to the millisecond: "2026-12-29T21:40:00.125Z".
std::string UtcText(std::chrono::system_clock::time_point moment);

}  // namespace platform
