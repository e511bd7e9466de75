// AnalyticsService: the stand-in analytics vendor. Every event becomes one JSON line in analytics.jsonl in
// the data folder; the readiness check answers on a worker thread, as a vendor's would.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

/// What a readiness check reports. Only Available means the service can be used.
enum class AnalyticsDependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};
std::string_view AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

struct AnalyticsRecord {
    std::string time;  // local "YYYY-MM-DD HH:MM:SS"
    std::string name;
    std::string parameter;
    std::string value;
};

class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// `dataDir` empty: events are kept in memory only.
    explicit AnalyticsService(std::string dataDir);
    /// Waits for readiness checks still running.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// Appends the event to the file (one line, flushed). Throws std::runtime_error when the file cannot
    /// be written; the event is still kept in memory.
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);

    using ReadinessAnswer = std::function<void(AnalyticsDependencyStatus)>;
    /// Checks, on a worker thread, that events can be stored; `answer` runs on that thread (in the browser
    /// build, which has no threads, on the calling one before this returns).
    void CheckAndFixDependenciesAsync(ReadinessAnswer answer);
    /// Forces what readiness checks answer (tests); Available by default when the sink is usable.
    void SetReadinessOverride(std::optional<AnalyticsDependencyStatus> status);

    /// The events of this run, oldest first (at most the last kKeptInMemory).
    std::vector<AnalyticsRecord> Recorded() const;
    static constexpr std::size_t kKeptInMemory = 1000;
    const std::string& filePath() const { return filePath_; }

private:
    AnalyticsDependencyStatus CheckSink() const;

    std::string dataDir_;
    std::string filePath_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> recorded_;
    std::optional<AnalyticsDependencyStatus> override_;
    std::vector<std::future<void>> checks_;
};

}  // namespace lb
