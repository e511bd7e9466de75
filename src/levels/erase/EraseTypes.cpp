// The erase family's content classes: rubbing paint off and judging what is left.
#include "levels/erase/EraseTypes.h"

#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterEraseLevels(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace lb
