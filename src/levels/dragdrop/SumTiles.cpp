// Sum tiles and slots.
#include "levels/dragdrop/SumTiles.h"

#include "foundation/GameUltility.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"

namespace lb {

namespace {

constexpr float kBoardPulseSeconds = 0.3f;

}  // namespace

void SumTile::Reflect(FieldsOf<SumTile>& f) {
    f.Field("value", &SumTile::value).Requires<Collider2D>();
}

void SumTile::OnBeginDrag(PointerEventData& e) {
    // A tile picked up again within the wait of its last release is in the player's hand, not on its way
    // home: that wait must not pull it from under the finger.
    StopCoroutine(backHome_);
    DragAndDropBase::OnBeginDrag(e);
}

void SumTile::OnEndDrag(PointerEventData&) {
    StopDragging();
    backHome_ = StartCoroutine(I_BackHome());
}

Coroutine SumTile::I_BackHome() {
    co_await WaitForSeconds(wrongWait);
    if (isCanDrag) BackToStart();
}

void SumSlot::OnTriggerStay2D(Collider2D* other) {
    SumTile* tile = TileIn(other);
    if (!tile) return;
    if (!isDone) {
        if (tile->isDragging || !tile->isCanDrag) return;
        Accept(*tile, Position());
        value = tile->value;
        Register(*tile);
    }
    Judge();
}

void PulseWrongBoard(Component* board, GameObject* marker, bool isWin, bool& pulsing) {
    if (isWin || pulsing) return;
    pulsing = true;
    SignalWrongAnswer();
    bool* flag = &pulsing;
    const Action<> done = Action<>::Bind(board, [flag] { *flag = false; });
    if (marker)
        PulseMarker(board, marker, kBoardPulseSeconds, done);
    else
        GameUltility::DelayCall(board, 2 * kBoardPulseSeconds, done);
}

}  // namespace lb
