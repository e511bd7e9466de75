// The puzzle family's content classes: zoom and select, answer entry, find object, copy-paste, link image,
// liquid and dice.
#include "levels/puzzle/PuzzleTypes.h"

#include "levels/puzzle/AnswerButtons.h"
#include "levels/puzzle/CopyPaste.h"
#include "levels/puzzle/Dice.h"
#include "levels/puzzle/DrawCircle.h"
#include "levels/puzzle/FindObject.h"
#include "levels/puzzle/FindTarget.h"
#include "levels/puzzle/Level15.h"
#include "levels/puzzle/Level35.h"
#include "levels/puzzle/Level36.h"
#include "levels/puzzle/LinkImage.h"
#include "levels/puzzle/Liquid.h"
#include "levels/puzzle/ZoomInZoomOut.h"
#include "levels/puzzle/ZoomInput.h"
#include "levels/puzzle/ZoomSelect.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

// Adds the puzzle levels' classes to the registry it is given, one call per type, grouped by kind
// of puzzle. It keeps no state of its own, so all of its effect is in that registry.
void RegisterPuzzleLevels(TypeRegistry& registry) {
    registry.Add<Level_3>();
    registry.Add<LinkImageQuestion>();
    registry.Add<LinkImageAnswer>();
    registry.Add<LinkImageInput>();
    registry.Add<Level_8>();
    // Level_25 and Level_26 add nothing to LevelItem, yet each is a type of its own and needs its
    // own entry.
    registry.Add<Level_25>();
    registry.Add<Level_26>();
    // The shared base of Cylinder and Liquid is a complete class, since its virtual methods all
    // have bodies, and is registered beside them.
    registry.Add<CylinderObject>();
    registry.Add<Cylinder>();
    registry.Add<Liquid>();
    registry.Add<CylinderInput>();
    // Zoom and select.
    registry.Add<ZoomInZoomOut>();
    // ZoomSelect works without a variant: it follows the drag and returns to its rest position.
    // Compa, Pencil, Level36Object and ZoomTree derive from it and override parts of that.
    registry.Add<ZoomSelect>();
    registry.Add<Compa>();
    registry.Add<Pencil>();
    registry.Add<Level36Object>();
    registry.Add<ZoomTree>();
    registry.Add<ZoomCompaInput>();
    // Derives from ZoomCompaInput and replaces only the release, so picking and dragging behave
    // the same under both handlers.
    registry.Add<ZoomTreeInput>();
    registry.Add<DrawCircle>();
    registry.Add<Level_36>();
    // Answer entry.
    registry.Add<Level_15_Answer>();
    registry.Add<Level_35>();
    registry.Add<Level_15>();
    registry.Add<Level_15_Car>();
    registry.Add<Level_15_Input>();
    registry.Add<Level_5>();
    registry.Add<Level_33>();
    registry.Add<Level_32>();
    registry.Add<Level_39>();
    registry.Add<Level_28>();
    // Find object.
    registry.Add<FindObjectInput>();
    registry.Add<FindOject>();
    registry.Add<Level6Key>();
    registry.Add<FindBoy>();
    registry.Add<Lv19Bra>();
    registry.Add<Lv19Meat>();
    registry.Add<Lv19Sword>();
    registry.Add<FindTarget>();
    registry.Add<Level19Door>();
    registry.Add<Lv19Zombie>();
    registry.Add<Level34Door>();
    registry.Add<Level34DoorWrong>();
    registry.Add<Level6Door>();
    registry.Add<Level_6>();
    registry.Add<Level_19>();
    registry.Add<Level_34>();
    // Copy-paste.
    registry.Add<CopyPasteSelect>();
    registry.Add<CopyPasteKey>();
    registry.Add<Copy>();
    registry.Add<CopyPasteTarget>();
    registry.Add<CopyPasteChest>();
    registry.Add<CopyPastInput>();
    registry.Add<Level_40>();
    registry.Add<Level_18>();
}

}  // namespace lb
