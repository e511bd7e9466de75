// The one list of registration functions.
#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "foundation/FoundationTypes.h"
#include "input/InputTypes.h"
#include "levels/dragdrop/DragDropTypes.h"
#include "levels/erase/EraseTypes.h"
#include "levels/puzzle/PuzzleTypes.h"
#include "levels/rescue/RescueTypes.h"
#include "levels/test/TestLevel.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/TypeInfo.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace lb {

// Hands the registry to one registration function per family, the engine's own types first and the
// levels last.
void RegisterGameTypes(TypeRegistry& registry) {
    // Finding this one type is taken as proof that the whole list has run, so a second call leaves
    // before any family is registered twice.
    if (registry.Find("DataGame")) return;
    RegisterEngineTypes(registry);
    RegisterFoundationTypes(registry);
    RegisterInputTypes(registry);
    RegisterCoreTypes(registry);
    RegisterServicesTypes(registry);
    RegisterUiTypes(registry);
    RegisterDragDropLevels(registry);
    RegisterPuzzleLevels(registry);
    RegisterRescueLevels(registry);
    RegisterEraseLevels(registry);
    RegisterTestLevels(registry);
}

}  // namespace lb
