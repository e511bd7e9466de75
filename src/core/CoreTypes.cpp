// The game core's content classes.
#include "core/CoreTypes.h"

#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"

namespace lb {

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<BaseData>();
    registry.Add<DataGame>();
    registry.Add<DataManager>();
    registry.Add<LevelIdentify>();
    registry.Add<LevelItem>();
}

}  // namespace lb
