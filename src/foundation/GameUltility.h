// GameUltility: the delayed call and the done pulse that most levels use.
#pragma once

#include "platform/scene/Action.h"
#include "platform/time/Coroutine.h"

namespace lb {

class Component;
class Transform;

struct GameUltility {
    /// Starts DelayTask on `owner`: the call is made `waitTime` seconds of game time later, at the timed-task
    /// phase of a later frame (a wait of 0 calls back at the next frame's, not at once). It ends with the
    /// owner: deactivated or destroyed first, no call.
    static void DelayCall(Component* owner, float waitTime, Action<> callback);
    static Coroutine DelayTask(Action<> callback, float waitTime);

    /// Posts "BLOCK_CLICK" with false: the game screen's buttons stop taking clicks until the next level
    /// (or the restarted copy) is set up.
    static void BlockClick();
    /// The done pulse: posts "BLOCK_CLICK" with false, shows `tf`, stops its tweens without completing them,
    /// resets its scale to 1, then pulses it to 1.2 and back over 1.0 s and calls `onComplete`. A second
    /// call before the end restarts the pulse, and only its own `onComplete` is made.
    static void DoScaleYoyo(Transform* tf, Action<> onComplete);
    /// Steps 5 and 6 of the pulse alone: scale to 1.2 and back (in-quad, 2 x 0.5 s), then `onComplete`.
    static void PlayPulse(Transform* tf, Action<> onComplete);
};

}  // namespace lb
