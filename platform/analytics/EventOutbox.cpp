#include "platform/analytics/EventOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;
constexpr off_t kTailChunk = 4096;

std::string Describe(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " +
           std::error_code(error, std::generic_category()).message();
}

// Where the last whole line ends (0 for none), or -1 with errno set.
off_t EndOfLastLine(int descriptor, off_t size) {
    char chunk[kTailChunk];
    for (off_t end = size; end > 0;) {
        const off_t start = end > kTailChunk ? end - kTailChunk : 0;
        const ssize_t got = pread(descriptor, chunk, static_cast<std::size_t>(end - start), start);
        if (got < 0 && errno == EINTR) continue;
        if (got < end - start) {
            if (got >= 0) errno = EIO;
            return -1;
        }
        for (off_t i = end - start; i > 0; --i) {
            if (chunk[i - 1] == '\n') return start + i;
        }
        end = start;
    }
    return 0;
}

Json ToJson(const EventValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::get<std::int64_t>(value);
}

std::string LineOf(std::int64_t seq, const std::string& run, const std::string& sdk,
                   const AnalyticsEvent& event, const std::string& time) {
    Json parameters = Json::array();
    for (const EventParameter& parameter : event.parameters) {
        parameters.push_back(Json::array({parameter.name, ToJson(parameter.value)}));
    }
    Json line = {{"seq", seq},
                 {"run", run},
                 {"sdk", sdk},
                 {"name", event.name},
                 {"parameters", parameters},
                 {"valueToSum", event.valueToSum ? Json(*event.valueToSum) : Json(nullptr)},
                 {"time", time}};
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::optional<OutboxLine> ParseLine(std::string_view text) {
    const Json line = Json::parse(text, nullptr, false);
    if (!line.is_object()) return std::nullopt;
    const auto has = [&](const char* key, Json::value_t type) {
        return line.contains(key) && line[key].type() == type;
    };
    using T = Json::value_t;
    if (!line.contains("seq") || !line["seq"].is_number_integer() || !has("run", T::string) ||
        !has("sdk", T::string) || !has("name", T::string) || !has("parameters", T::array) ||
        !has("time", T::string) || !line.contains("valueToSum")) {
        return std::nullopt;
    }
    OutboxLine read{.seq = line["seq"].get<std::int64_t>(),
                    .run = line["run"].get<std::string>(),
                    .sdk = line["sdk"].get<std::string>(),
                    .event = {.name = line["name"].get<std::string>()},
                    .time = line["time"].get<std::string>()};
    for (const Json& parameter : line["parameters"]) {
        if (!parameter.is_array() || parameter.size() != 2 || !parameter[0].is_string()) {
            return std::nullopt;
        }
        const Json& value = parameter[1];
        EventValue held;
        if (value.is_string()) {
            held = value.get<std::string>();
        } else if (value.is_number_integer()) {
            held = value.get<std::int64_t>();
        } else {
            return std::nullopt;
        }
        read.event.parameters.push_back({parameter[0].get<std::string>(), std::move(held)});
    }
    const Json& sum = line["valueToSum"];
    if (sum.is_number()) {
        read.event.valueToSum = sum.get<double>();
    } else if (!sum.is_null()) {
        return std::nullopt;
    }
    return read;
}

}  // namespace

EventOutbox::EventOutbox(fs::path file, std::string sdk, std::string run, Sequence next, Clock now,
                         Report report)
    : file_(std::move(file)),
      sdk_(std::move(sdk)),
      run_(std::move(run)),
      next_(std::move(next)),
      now_(std::move(now)),
      report_(std::move(report)) {}

EventOutbox::~EventOutbox() {
    if (descriptor_ >= 0) close(descriptor_);
}

void EventOutbox::SendEvent(const AnalyticsEvent& event) {
    // Numbered first, so that an event this outbox could not keep leaves a gap.
    const std::int64_t seq = next_();
    if (!Open()) return;
    struct stat before {};
    if (fstat(descriptor_, &before) != 0) return Fail(Describe("Cannot read", file_, errno));
    const Status written =
        WriteAll(descriptor_, LineOf(seq, run_, sdk_, event, UtcText(now_())), file_);
    if (written) return;
    // A part of the line would join the next one: cut it off again.
    if (ftruncate(descriptor_, before.st_size) != 0) {
        close(std::exchange(descriptor_, -1));
    }
    Fail(written.error());
}

bool EventOutbox::Open() {
    if (descriptor_ >= 0) return true;
    if (file_.empty()) return false;
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            const Status made = MakeFolders(folder.parent_path());
            if (!made && !folder.parent_path().empty()) return Fail(made.error()), false;
            if (mkdir(folder.c_str(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
                return Fail(Describe("Cannot make", folder, errno)), false;
            }
        }
    }
    const int descriptor = open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0) return Fail(Describe("Cannot open", file_, errno)), false;
    struct stat status {};
    bool usable = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (usable && (status.st_mode & 077) != 0) usable = fchmod(descriptor, kOwnerOnly) == 0;
    if (usable && status.st_size > 0) {
        // A line that a kill cut short would run into the first one of this run.
        const off_t end = EndOfLastLine(descriptor, status.st_size);
        usable = end >= 0 && (end == status.st_size || ftruncate(descriptor, end) == 0);
    }
    if (!usable) {
        const int error = errno != 0 ? errno : EINVAL;
        close(descriptor);
        return Fail(Describe("Cannot use", file_, error)), false;
    }
    descriptor_ = descriptor;
    return true;
}

void EventOutbox::Fail(const std::string& line) {
    if (std::exchange(reported_, true) || !report_) return;
    report_("The events of " + sdk_ + " are not kept: " + line);
}

Result<OutboxReading> ReadEventOutbox(const fs::path& file) {
    if (!FileExists(file)) return OutboxReading{};
    const Result<std::string> bytes = ReadFile(file);
    if (!bytes) return Failure{bytes.error()};
    OutboxReading reading;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            reading.tornTail = true;
            break;
        }
        if (std::optional<OutboxLine> line = ParseLine(rest.substr(0, end))) {
            reading.lines.push_back(std::move(*line));
        } else {
            ++reading.damaged;
        }
        rest.remove_prefix(end + 1);
    }
    return reading;
}

std::string UtcText(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    const auto milliseconds = floor<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(
        milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds - std::int64_t{seconds} * 1000));
    return text;
}

}  // namespace platform
