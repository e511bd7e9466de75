// The game core's content classes.
#include "core/CoreTypes.h"

#include "core/BundledObjectLoader.h"
#include "core/CongratsConfig.h"
#include "core/DataGame.h"
#include "core/DataManager.h"
#include "core/LevelBundleConfig.h"
#include "core/LevelConfig.h"
#include "core/LevelIdentify.h"
#include "core/LevelItem.h"
#include "core/LevelManager.h"
#include "core/TipsConfig.h"

namespace lb {

// Adds the core's data, level and catalogue classes to the given registry. A new core class that
// the registry has to know needs its own line here; BaseDataConfig, the base of the catalogues, is
// not added itself.
void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Add<BaseData>();
    registry.Add<DataGame>();
    registry.Add<DataManager>();
    registry.Add<LevelIdentify>();
    registry.Add<LevelItem>();
    registry.Add<LevelConfig>();
    registry.Add<LevelBundleConfig>();
    registry.Add<BundledObjectLoader>();
    registry.Add<TipsConfig>();
    registry.Add<CongratsConfig>();
    registry.Add<LevelManager>();
}

}  // namespace lb
