// The analytics readiness checks.
#include "services/AnalyticsStartup.h"

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Polls the analytics service from a coroutine begun in Start, until an answer says it is
// available or maxTime checks have been made. The answers arrive on the service's thread and reach
// the component only through the atomics in the shared state.
void AnalyticsStartup::Reflect(FieldsOf<AnalyticsStartup>& f) {
    f.Field("callRate", &AnalyticsStartup::callRate).Field("maxTime", &AnalyticsStartup::maxTime);
}

void AnalyticsStartup::Start() {
    StartCoroutine(IReadiness());
}

Coroutine AnalyticsStartup::IReadiness() {
    AnalyticsService& analytics = Engine::Current().analytics();
    // maxTime is compared with a count, not with seconds: 60 checks at a callRate of 0.5 span
    // about 30 seconds.
    while (!isInitialized() && time < maxTime) {
        time += 1;
        // Runs on the service's thread: it only stores the answer and logs.
        analytics.CheckAndFixDependenciesAsync(
            [state = state_, &analytics](AnalyticsDependencyStatus status) {
                state->status = status;
                if (status == AnalyticsDependencyStatus::Available) {
                    Log::Error("Analytics is ready");
                    // Stored before the flag, so that a reader who sees initialized true also
                    // finds the service pointer set.
                    state->service = &analytics;
                    state->initialized = true;
                } else {
                    Log::Error("Could not resolve all analytics dependencies: ",
                               AnalyticsDependencyStatusName(status));
                }
            });
        co_await WaitForSeconds(callRate);
    }
}

}  // namespace lb
