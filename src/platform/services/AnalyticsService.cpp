// The stand-in analytics sink.
#include "platform/services/AnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/device/DateTime.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace lb {

// Appends each analytics event to a bounded list in memory and, when a data directory was given,
// as one JSON line to a file there; it also answers whether that file can be written. One mutex
// guards the list and the readiness override, and stays held through the file write, so lines from
// several threads cannot mix. Readiness checks run on a background thread, which also runs the
// answer callback; in the browser both happen inside the call.
std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available:
            return "Available";
        case AnalyticsDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case AnalyticsDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case AnalyticsDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case AnalyticsDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case AnalyticsDependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case AnalyticsDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(std::string dataDir) : dataDir_(std::move(dataDir)) {
    // An empty directory leaves filePath_ empty, which the other methods take to mean memory only.
    if (!dataDir_.empty()) filePath_ = (std::filesystem::path(dataDir_) / kFileName).string();
}

AnalyticsService::~AnalyticsService() {
    // Running checks use this object, so destruction waits for each one, its answer callback
    // included. An answer must therefore not destroy the service.
    for (auto& check : checks_) check.wait();
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    AnalyticsRecord record{DateTime::Now().ToString(), std::string(name), std::string(parameter),
                           std::string(value)};
    std::lock_guard lock(mutex_);
    recorded_.push_back(record);
    if (recorded_.size() > kKeptInMemory) recorded_.erase(recorded_.begin());
    if (filePath_.empty()) return;

    // JSON escapes line breaks inside the values, which keeps a record on one line. The replace
    // handler swaps invalid UTF-8 for a substitute character, where the default one would throw.
    const nlohmann::json line = {{"time", record.time},
                                 {"name", record.name},
                                 {"parameter", record.parameter},
                                 {"value", record.value}};
    // One write per line, so a killed process leaves at most the line being written incomplete.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::ofstream out(filePath_, std::ios::app | std::ios::binary);
    if (out) out.write(text.data(), std::streamsize(text.size())).flush();
    // The record is already in memory when this throws, so logging the same event again after
    // catching it lists it twice.
    if (!out) throw std::runtime_error(filePath_ + ": cannot append the event \"" + record.name + "\"");
#ifdef __EMSCRIPTEN__
    SyncWebSaves();
#endif
}

AnalyticsDependencyStatus AnalyticsService::CheckSink() const {
    {
        // The lock ends with this block, so the slower file checks below do not hold up LogEvent.
        std::lock_guard lock(mutex_);
        if (override_) return *override_;
    }
    if (filePath_.empty()) return AnalyticsDependencyStatus::Available;
    std::error_code error;
    if (!std::filesystem::is_directory(dataDir_, error)) return AnalyticsDependencyStatus::UnavailableMissing;
    // Opening for append leaves existing events intact, but creates an empty file when there was
    // none.
    std::ofstream probe(filePath_, std::ios::app | std::ios::binary);
    return probe ? AnalyticsDependencyStatus::Available : AnalyticsDependencyStatus::UnavailablePermission;
}

void AnalyticsService::CheckAndFixDependenciesAsync(ReadinessAnswer answer) {
    // Only finished checks are dropped, which stops the list growing with every call. Destroying
    // an unfinished std::async future would block until its check ended; the new future is stored
    // below for the same reason.
    std::erase_if(checks_, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: std::async would wait for ever. The check answers at once.
    const AnalyticsDependencyStatus status = CheckSink();
    if (answer) answer(status);
#else
    checks_.push_back(std::async(std::launch::async, [this, answer = std::move(answer)] {
        const AnalyticsDependencyStatus status = CheckSink();
        if (answer) answer(status);
    }));
#endif
}

void AnalyticsService::SetReadinessOverride(std::optional<AnalyticsDependencyStatus> status) {
    std::lock_guard lock(mutex_);
    override_ = status;
}

std::vector<AnalyticsRecord> AnalyticsService::Recorded() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

}  // namespace lb
