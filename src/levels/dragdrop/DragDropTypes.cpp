// The drag-and-drop family's content classes.
#include "levels/dragdrop/DragDropTypes.h"

#include "levels/dragdrop/DragAndDropBase.h"
#include "levels/dragdrop/DropHandleBase.h"
#include "levels/dragdrop/Level1.h"
#include "levels/dragdrop/Level10.h"
#include "levels/dragdrop/Level11.h"
#include "levels/dragdrop/Level12.h"
#include "levels/dragdrop/Level13.h"
#include "levels/dragdrop/Level14.h"
#include "levels/dragdrop/Level16.h"
#include "levels/dragdrop/Level17.h"
#include "levels/dragdrop/Level2.h"
#include "levels/dragdrop/Level21.h"
#include "levels/dragdrop/Level22.h"
#include "levels/dragdrop/Level24.h"
#include "levels/dragdrop/Level29.h"
#include "levels/dragdrop/Level30.h"
#include "levels/dragdrop/Level38.h"
#include "levels/dragdrop/Level7.h"
#include "levels/dragdrop/Level9.h"
#include "levels/dragdrop/PressAndHoldBase.h"
#include "platform/scene/TypeInfo.h"

namespace lb {

// Adds the family's shared bases and then its level classes to the caller's registry, which is
// what lets content name them. The levels follow in rising number, and each begins with its item
// class. A new class needs both its header included above and a line here.
void RegisterDragDropLevels(TypeRegistry& registry) {
    // The bases are registered in their own right, so content can name a plain item or handle
    // where a level needs no class of its own.
    registry.Add<DragAndDropBase>();
    registry.Add<Level29DragAndDropBase>();
    registry.Add<DropHandleBase>();
    registry.Add<PressAndHoldBase>();

    registry.Add<Level1ItemDragAndDrop>();
    registry.Add<Level1Handle>();
    registry.Add<Level2ItemDragAndDrop>();
    registry.Add<Level2Handle>();
    registry.Add<Level7ItemDragAndDrop>();
    registry.Add<Level7Handle>();
    // An item class may be just an alias of DropItem, and then its content name comes from the
    // template's text argument; renaming the alias alone leaves the name that content uses
    // unchanged.
    registry.Add<Level9ItemDragAndDrop>();
    registry.Add<Level9Handle>();
    registry.Add<Level10ItemDragAndDrop>();
    registry.Add<Level10Handle>();
    registry.Add<Level11ItemDragAndDrop>();
    registry.Add<Level11DragAndDropChild>();
    registry.Add<Level11Handle>();
    // Level 11 is the first in this list with a manager class; 17, 21, 22, 24, 29, 30 and 38
    // register one too, while the remaining levels have only items and handles.
    registry.Add<Level11Manager>();
    registry.Add<Level12ItemDragAndDrop>();
    registry.Add<Level12Handle>();
    registry.Add<Level13ItemDragAndDrop>();
    registry.Add<Level13Handle>();
    registry.Add<Level14ItemDragAndDrop>();
    registry.Add<Level14Handle>();
    registry.Add<Level16ItemDragAndDrop>();
    registry.Add<Level16Handle>();
    registry.Add<Level16PressAndHoldHandle>();
    registry.Add<Level17ItemDragAndDrop>();
    registry.Add<Level17Handle>();
    registry.Add<Level17Manager>();
    registry.Add<Level21ItemDragAndDrop>();
    registry.Add<Level21Handle>();
    registry.Add<Level21Manager>();
    registry.Add<Level22ItemDragAndDrop>();
    registry.Add<Level22Handle>();
    registry.Add<Level22HidenPieces>();
    registry.Add<Level22Manager>();
    registry.Add<Level24ItemDragAndDrop>();
    registry.Add<Level24Handle>();
    registry.Add<Level24Manager>();
    registry.Add<Level29ItemDragAndDrop>();
    registry.Add<Level29Handle>();
    registry.Add<Level29Manager>();
    registry.Add<Level30ItemDragAndDrop>();
    registry.Add<Level30Handle>();
    registry.Add<Level30Manager>();
    registry.Add<Level38ItemDragAndDrop>();
    registry.Add<Level38Handle>();
    registry.Add<Level38Manager>();
}

}  // namespace lb
