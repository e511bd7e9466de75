// Level 22: the pieces, their join points and place markers.
#include "levels/dragdrop/Level22.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

// Flies the pieces in, moves joined pieces as a group and joins a piece to another when both rest
// at a join point. The manager holds the shared state: isMoveDone bars joins until the fly-in
// ends, and currentHandle allows one join per drag. A drag resets currentHandle to 0, the first
// join point that matches sets it to 1, and the manager then records the join and is asked for the
// win.
constexpr float kFlyInSeconds = 0.5f;

Level22Manager* Manager() {
    return Level22Manager::instance.Get();
}

}  // namespace

void Level22ItemDragAndDrop::Reflect(FieldsOf<Level22ItemDragAndDrop>& f) {
    f.Field("id", &Level22ItemDragAndDrop::id).Requires<Collider2D>();
}

void Level22ItemDragAndDrop::Start() {
    RectTransform* rect = ownRect.Get();
    if (!rect) return;
    // The layout position is read before the piece is moved to zero, as it is the target of the
    // fly-in.
    const Vec2 placed = Position();
    SetPosition({});
    const TweenHandle fly = Tweens::AnchorPos(rect, placed, kFlyInSeconds).SetEase(Ease::InQuad);
    Tweens::Sequence(this).Append(fly).OnComplete(Action<>::Bind(this, [] {
        if (Level22Manager* manager = Manager()) manager->isMoveDone = true;
    }));
}

void Level22ItemDragAndDrop::OnBeginDrag(PointerEventData& e) {
    DragAndDropBase::OnBeginDrag(e);
    if (Level22Manager* manager = Manager()) {
        manager->ChangeStateOfItems(id, true);
        // Reopens joining, which the previous join closed.
        manager->currentHandle = 0;
        manager->BringToFront(id);
    }
}

void Level22ItemDragAndDrop::OnDrag(PointerEventData& e) {
    const Vec2 before = Position();
    DragAndDropBase::OnDrag(e);
    // The group follows the piece's own move, which the play area's edge may have cut short.
    if (Level22Manager* manager = Manager(); manager && isCanDrag)
        manager->MoveItems(id, Position() - before);
}

// Replaces the base's end of drag instead of extending it: the piece stops dragging, and the
// manager is told the same for its group.
void Level22ItemDragAndDrop::OnEndDrag(PointerEventData&) {
    StopDragging();
    if (Level22Manager* manager = Manager()) manager->ChangeStateOfItems(id, false);
}

void Level22Handle::Reflect(FieldsOf<Level22Handle>& f) {
    f.Field("targetId", &Level22Handle::targetId)
        .Field("piecesTrans", &Level22Handle::piecesTrans)
        .Field("parentRect", &Level22Handle::parentRect)
        .Field("parentHandle", &Level22Handle::parentHandle);
}

// Gives -1 when no parent piece is set.
int Level22Handle::ParentId() const {
    return parentHandle ? parentHandle->id : -1;
}

void Level22Handle::OnTriggerStay2D(Collider2D* other) {
    Level22Manager* manager = Manager();
    auto* piece = ItemOn<Level22ItemDragAndDrop>(other);
    // Both pieces must be at rest and the ids must match; while currentHandle is not 0, other join
    // points ignore their reports until a new drag begins.
    if (!manager || !manager->isMoveDone || !piece || piece->id != targetId || piece->isDragging || isDone ||
        !parentHandle || parentHandle->isDragging || manager->currentHandle != 0)
        return;
    const int parent = ParentId();
    Log::Info("Join ", other->gameObject()->name(), " dragging:", piece->isDragging, " target:", piece->id,
              " parent:", parent);
    manager->currentHandle = 1;
    isDone = true;
    cachePieces = piece->ownRect;
    const auto* carrier = dynamic_cast<const RectTransform*>(transform()->parent());
    // The marker's position is relative to the carrier, so the two are added: a marker at (40, 0)
    // on a carrier at (100, 50) puts the piece at (140, 50). Without either, the piece stays where
    // it rests.
    if (piecesTrans && carrier)
        piece->SetPosition(piecesTrans->anchoredPosition() + carrier->anchoredPosition());
    // Comes after the piece is placed and before IsWin, so the win test can take this join into
    // account.
    manager->CheckDonePart(parent, piece->id, parentRect.Get(), cachePieces.Get());
    if (manager->IsWin(parent)) OnCompletedLevelHandle();
}

void Level22HidenPieces::Reflect(FieldsOf<Level22HidenPieces>& f) {
    f.Field("targetId", &Level22HidenPieces::targetId)
        .Field("parentRect", &Level22HidenPieces::parentRect)
        .Field("parentHandle", &Level22HidenPieces::parentHandle)
        .Requires<RectTransform>();
}

// Caches the rectangle that Reflect requires on the same object.
void Level22HidenPieces::Awake() {
    ownRect = GetComponent<RectTransform>();
}

}  // namespace lb
