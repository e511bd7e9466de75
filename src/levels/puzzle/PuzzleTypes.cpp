// The puzzle family's content classes: zoom and select, answer entry, find object, copy-paste, link image,
// liquid and dice.
#include "levels/puzzle/PuzzleTypes.h"

#include "levels/puzzle/Dice.h"
#include "levels/puzzle/LinkImage.h"
#include "levels/puzzle/Liquid.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterPuzzleLevels(TypeRegistry& registry) {
    registry.Add<Level_3>();
    registry.Add<LinkImageQuestion>();
    registry.Add<LinkImageAnswer>();
    registry.Add<LinkImageInput>();
    registry.Add<Level_8>();
    registry.Add<Level_25>();
    registry.Add<Level_26>();
    registry.Add<CylinderObject>();
    registry.Add<Cylinder>();
    registry.Add<Liquid>();
    registry.Add<CylinderInput>();
}

}  // namespace lb
