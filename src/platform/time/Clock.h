// Clock and Time: scaled and unscaled frame time, the time scale, and the frame counter.
#pragma once

#include <cstdint>

namespace lb {

/// The engine's clock. Advanced once per frame by the frame loop with the real frame duration; scaled time
/// follows the time scale. Headless runs pass a fixed duration, so every run is repeatable.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    void BeginFrame(float unscaledDelta);

    float DeltaTime() const { return delta_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    /// Scaled seconds since the engine started (at the start of this frame).
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    /// A negative scale is taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Number of the current frame; 0 before the first frame, 1 during it.
    std::int64_t FrameCount() const { return frame_; }

private:
    float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    std::int64_t frame_ = 0;
};

/// The running engine's clock, for game code: Time::DeltaTime() and so on.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static float FixedDeltaTime() { return Clock::kFixedDeltaTime; }
};

/// Two times closer than this count as equal when a wait or tween checks its deadline, so that sums of float
/// frame times (0.02 s, 1/60 s) reach round deadlines on the expected frame.
inline constexpr double kTimeEpsilon = 1e-5;

}  // namespace lb
