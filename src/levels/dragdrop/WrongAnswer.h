// The wrong-answer feedback of the drag-and-drop items: after a short wait the item, if no handle has taken
// it, tells the player (sound, then its marker's pulse), then goes home or stays where it was dropped.
#pragma once

#include "platform/scene/Action.h"
#include "platform/time/Coroutine.h"

namespace lb {

class Component;
class DragAndDropBase;
class GameObject;

/// Seconds of each half of a marker's pulse: an item's, and level 29's.
inline constexpr float kWrongPulseSeconds = 0.2f;

/// Everything a wrong answer makes the player hear or feel: CLICK_WRONG once, and the buzz.
void SignalWrongAnswer();

/// Shows `marker` and pulses it, owned by `owner`: scale to 1.2 over `halfSeconds`, in-quad, and back;
/// then hides it and calls `onEnd`.
void PulseMarker(Component* owner, GameObject* marker, float halfSeconds, Action<> onEnd = {});

/// The timed task an item starts at every end drag. Waits the item's `wrongWait`; unless IsAnswered by
/// then, plays CLICK_WRONG once, shows its WrongMarker and pulses it (scale to 1.2 over 0.2 s and back,
/// in-quad); when the pulse ends, a WrongThenHome item jumps home unless a handle has locked it meanwhile,
/// and the marker is hidden. Without a marker a WrongThenHome item goes home right after the sound.
Coroutine WrongAnswerFeedback(DragAndDropBase* item);

}  // namespace lb
