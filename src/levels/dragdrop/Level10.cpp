// Level 10.
#include "levels/dragdrop/Level10.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {

// Supplies the level's own placing and win display to the inherited acceptance, which calls
// PlaceFor before ShowWin.
void Level10Handle::Reflect(FieldsOf<Level10Handle>& f) {
    f.Field("objectsHideGO", &Level10Handle::objectsHideGO).Field("anchor", &Level10Handle::anchor);
}

// Without an anchor the item keeps its resting position, not the handle's as in the base.
Vec2 Level10Handle::PlaceFor(const DragAndDropBase& item) const {
    return anchor ? anchor->anchoredPosition() : item.Position();
}

void Level10Handle::ShowWin() {
    if (objectsHideGO) objectsHideGO->SetActive(true);
}

}  // namespace lb
