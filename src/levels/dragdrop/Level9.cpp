// Level 9.
#include "levels/dragdrop/Level9.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

// Ties the item's wrong-answer marker to its field name and requires a collider on the item's
// object.
void Level9ItemDragAndDrop::Reflect(FieldsOf<Level9ItemDragAndDrop>& f) {
    f.Field("incorrectGO", &Level9ItemDragAndDrop::incorrectGO).Requires<Collider2D>();
}

}  // namespace lb
