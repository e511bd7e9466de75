// The tutorial hand.
#include "ui/HandTutorial.h"

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Transform.h"

namespace lb {

void HandTutorial::Reflect(FieldsOf<HandTutorial>& f) {
    f.Field("posStart", &HandTutorial::posStart).Field("posEnd", &HandTutorial::posEnd);
}

void HandTutorial::Awake() {}
void HandTutorial::Move() {}

}  // namespace lb
