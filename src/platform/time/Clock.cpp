// The frame clock.
#include "platform/time/Clock.h"

#include "platform/Engine.h"

namespace lb {

// Advances the engine clock by one frame and forwards the static time calls to the current
// engine's clock. A negative duration counts as 0, so neither total runs backwards. At scale 0.5 a
// 0.02 s frame adds 0.01 s of scaled and 0.02 s of unscaled time.
void Clock::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
}

float Time::DeltaTime() {
    return Engine::Current().clock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().clock().UnscaledDeltaTime();
}
double Time::TimeSinceStart() {
    return Engine::Current().clock().Time();
}
double Time::UnscaledTime() {
    return Engine::Current().clock().UnscaledTime();
}
float Time::TimeScale() {
    return Engine::Current().clock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().clock().SetTimeScale(scale);
}
std::int64_t Time::FrameCount() {
    return Engine::Current().clock().FrameCount();
}

}  // namespace lb
