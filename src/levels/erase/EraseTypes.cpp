// The erase family's content classes: rubbing paint off and judging what is left.
#include "levels/erase/EraseTypes.h"

#include "levels/erase/CoverageCounter.h"
#include "levels/erase/EraseLevel1.h"
#include "levels/erase/Level37.h"
#include "levels/erase/Level4.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

void RegisterEraseLevels(TypeRegistry& registry) {
    registry.Add<CoverageCounter>();
    registry.Add<Level4Manager>();
    registry.Add<Level37Manager>();
    registry.Add<Level37HitScreen>();
    registry.Add<EraseLevel1Manager>();
}

}  // namespace lb
