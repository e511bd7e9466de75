// The tutorial hand.
#include "ui/HandTutorial.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

// Starts in Awake and repeats by having each finished tween call Move again, which jumps back to
// the start point.
void HandTutorial::Reflect(FieldsOf<HandTutorial>& f) {
    f.Field("posStart", &HandTutorial::posStart).Field("posEnd", &HandTutorial::posEnd);
}

void HandTutorial::Awake() {
    Move();
}

void HandTutorial::Move() {
    // Checked on each round: if either point is gone, the loop ends.
    if (!posStart || !posEnd) return;
    transform()->SetPosition(posStart->position());
    Tweens::Move(transform(), posEnd->position(), kMoveSeconds)
        .OnComplete(Action<>(this, &HandTutorial::Move));
}

}  // namespace lb
