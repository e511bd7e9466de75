// Level 1.
#include "levels/dragdrop/Level1.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Exposes wrongGO by name and requires a Collider2D on the item, since the handle finds items
// through their colliders.
void Level1ItemDragAndDrop::Reflect(FieldsOf<Level1ItemDragAndDrop>& f) {
    f.Field("wrongGO", &Level1ItemDragAndDrop::wrongGO).Requires<Collider2D>();
}

}  // namespace lb
