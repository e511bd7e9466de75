// The wrong-answer feedback of the drop-target levels' items: after a short wait the item, if no handle
// has taken it, plays the wrong sound and pulses its marker, then goes home or stays where it was dropped.
#pragma once

#include "platform/scene/Object.h"
#include "platform/time/Coroutine.h"

namespace lb {

class DragAndDropBase;
class GameObject;

/// Where the item ends after the marker pulse.
enum class AfterWrong { StayInPlace, BackHome };

/// Game seconds an item waits after its release before it judges the drop wrong. They outlast a physics
/// step, so that a handle has taken a right item first.
inline constexpr float kShortWrongWait = 0.15f;
inline constexpr float kLongWrongWait = 0.2f;

/// The timed task an item starts at every end drag: waits `wait` seconds; if the item is still unlocked,
/// plays CLICK_WRONG once, shows `marker` and pulses it (scale to 1.2 over 0.2 s and back, in-quad); when
/// the pulse ends, the item jumps home for BackHome unless a handle has locked it meanwhile, and the marker
/// is hidden. Without a marker the item goes home (for BackHome) right after the sound.
Coroutine WrongAnswerFeedback(DragAndDropBase* item, float wait, Ref<GameObject> marker, AfterWrong after);

}  // namespace lb
