// AnalyticsStartup: asks the analytics service whether it is ready, once a second, until it is.
#pragma once

#include <atomic>
#include <memory>

#include "foundation/Singleton.h"
#include "platform/services/AnalyticsService.h"
#include "platform/time/Coroutine.h"

namespace lb {

class AnalyticsStartup : public Singleton<AnalyticsStartup> {
public:
    LB_OBJECT(AnalyticsStartup, Singleton<AnalyticsStartup>)
    static void Reflect(FieldsOf<AnalyticsStartup>& f);

    /// Seconds of game time between readiness checks.
    float callRate = 1.0f;
    /// The largest number of readiness checks.
    float maxTime = 60.0f;
    /// Readiness checks started so far.
    float time = 0;

    /// The answer of the last check; the service answers on its own thread.
    AnalyticsDependencyStatus dependencyStatus() const { return state_->status.load(); }
    /// The service reported itself ready.
    bool isInitialized() const { return state_->initialized.load(); }
    /// The service once it has reported itself ready, else null.
    AnalyticsService* service() const { return isInitialized() ? state_->service.load() : nullptr; }

    void Start() override;

private:
    Coroutine IReadiness();

    // Shared with the answers, which may come after this component is gone.
    struct State {
        std::atomic<AnalyticsDependencyStatus> status{AnalyticsDependencyStatus::UnavailableOther};
        std::atomic<bool> initialized{false};
        std::atomic<AnalyticsService*> service{nullptr};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace lb
