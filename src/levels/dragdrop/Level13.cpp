// Level 13.
#include "levels/dragdrop/Level13.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Exposes incorrectGO by name and requires a Collider2D on the item, through which the handle
// finds it.
void Level13ItemDragAndDrop::Reflect(FieldsOf<Level13ItemDragAndDrop>& f) {
    f.Field("incorrectGO", &Level13ItemDragAndDrop::incorrectGO).Requires<Collider2D>();
}

}  // namespace lb
