// The foundation's content classes.
#include "foundation/FoundationTypes.h"

#include "foundation/AudioConfig.h"
#include "foundation/AudioManager.h"
#include "foundation/DoneScale.h"
#include "foundation/KeepAcrossScenes.h"
#include "foundation/Observer.h"

namespace lb {

void RegisterFoundationTypes(TypeRegistry& registry) {
    registry.Add<Observer>();
    registry.Add<DoneScale>();
    registry.Add<KeepAcrossScenes>();
    registry.Add<AudioConfig>();
    registry.Add<AudioManager>();
}

}  // namespace lb
