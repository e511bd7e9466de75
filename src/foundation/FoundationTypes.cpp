// The foundation's content classes.
#include "foundation/FoundationTypes.h"

#include "foundation/AudioConfig.h"
#include "foundation/AudioManager.h"
#include "foundation/DoneScale.h"
#include "foundation/KeepAcrossScenes.h"
#include "foundation/LocalisationSystem.h"
#include "foundation/Observer.h"
#include "foundation/PoolController.h"
#include "foundation/PoolElement.h"
#include "foundation/TextLocaliserUI.h"

namespace lb {

// Adds the foundation's component classes to the registry it is given, one Add per class with the
// type as its template argument. It keeps no state, so the caller decides when this runs and for
// which registry; a new content class of the foundation needs a line here too.
void RegisterFoundationTypes(TypeRegistry& registry) {
    registry.Add<Observer>();
    registry.Add<DoneScale>();
    registry.Add<KeepAcrossScenes>();
    registry.Add<AudioConfig>();
    registry.Add<AudioManager>();
    registry.Add<LocalisationSystem>();
    registry.Add<TextLocaloserBase>();
    registry.Add<TextLocaliserUI>();
    registry.Add<PoolController>();
    registry.Add<PoolElement>();
    registry.Add<AutoDespawn>();
}

}  // namespace lb
