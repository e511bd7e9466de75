// Level 2.
#include "levels/dragdrop/Level2.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Requires a Collider2D on the item, through which Level2Handle finds it.
void Level2ItemDragAndDrop::Reflect(FieldsOf<Level2ItemDragAndDrop>& f) {
    f.Requires<Collider2D>();
}

}  // namespace lb
