// Level 14.
#include "levels/dragdrop/Level14.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

namespace {

// Wins once this many clouds are counted outside the trigger area. The handle's exit report adds a
// cloud and its stay report takes one back, while each cloud's isDone remembers whether it is in
// the count. The two must change together, or a cloud would be counted twice or never released.
constexpr int kCloudsToMove = 4;

}  // namespace

void Level14ItemDragAndDrop::Reflect(FieldsOf<Level14ItemDragAndDrop>& f) {
    f.Field("isDone", &Level14ItemDragAndDrop::isDone).Requires<Collider2D>();
}

void Level14Handle::Reflect(FieldsOf<Level14Handle>& f) {
    f.Field("cloudGO", &Level14Handle::cloudGO)
        .Field("coolGirlGO", &Level14Handle::coolGirlGO)
        .Field("bikiniGirlGO", &Level14Handle::bikiniGirlGO)
        .Field("countMoveDone", &Level14Handle::countMoveDone);
}

void Level14Handle::OnTriggerStay2D(Collider2D* other) {
    auto* item = ItemOn<Level14ItemDragAndDrop>(other);
    // Only a counted cloud is taken back: with two out, one returning gives 1, and its further
    // stay reports change nothing.
    if (!item || !item->isDone || countMoveDone < 0) return;
    item->isDone = false;
    --countMoveDone;
}

void Level14Handle::OnTriggerExit2D(Collider2D* other) {
    auto* item = ItemOn<Level14ItemDragAndDrop>(other);
    if (!item) return;
    // Items of another type never add to the count, and a cloud already counted is not added
    // again.
    if (item->type == AnswerType::Cloud && !item->isDone) {
        ++countMoveDone;
        item->isDone = true;
    }
    Log::Error("Count...!", countMoveDone);
    if (countMoveDone == kCloudsToMove)
        OnCompletedLevelHandle();
    else
        Log::Error("Continue...!");
}

void Level14Handle::ShowWin() {
    if (cloudGO) cloudGO->SetActive(false);
    if (coolGirlGO) coolGirlGO->SetActive(false);
    if (bikiniGirlGO) bikiniGirlGO->SetActive(true);
}

}  // namespace lb
