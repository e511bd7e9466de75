// The rescue family's content classes: lines drawn with physics and the hazards they stop.
#include "levels/rescue/RescueTypes.h"

#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterRescueLevels(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace lb
