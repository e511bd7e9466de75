// The puzzle family's content classes: zoom and select, answer entry, find object, copy-paste, link image, liquid and dice.
#include "levels/puzzle/PuzzleTypes.h"

#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterPuzzleLevels(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace lb
