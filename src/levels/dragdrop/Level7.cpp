// Level 7.
#include "levels/dragdrop/Level7.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

namespace {

// Answers an accepted item by parking it at a far-off position and swapping the two pictures.
constexpr Vec2 kOutOfSight{-10000, 100};

}  // namespace

void Level7Handle::Reflect(FieldsOf<Level7Handle>& f) {
    f.Field("sadManGO", &Level7Handle::sadManGO).Field("hpManGO", &Level7Handle::hpManGO);
}

void Level7Handle::OnAccept(DragAndDropBase& item) {
    Accept(item, kOutOfSight);
    // Either picture may be left empty; its switch is then skipped and the other still happens.
    if (sadManGO) sadManGO->SetActive(false);
    if (hpManGO) hpManGO->SetActive(true);
}

}  // namespace lb
