// The paint-bucket levels' brush.
#include "levels/dragdrop/PaintBrush.h"

#include "levels/dragdrop/DropHandleBase.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Image.h"

namespace lb {

// Turns collider overlaps into painting: entering a bucket loads its paint, and staying on the
// animal after release applies it. Both paths meet in ChangeColorAndCheckWin, which tells buckets
// from the animal by the handle's type. A new drag clears isCheck and painting sets it, so the
// repeated stay reports of one release paint once.
void PaintBrush::Reflect(FieldsOf<PaintBrush>& f) {
    f.Field("image", &PaintBrush::image)
        .Field("currentColor", &PaintBrush::currentColor)
        .Requires<Collider2D>();
}

void PaintBrush::OnBeginDrag(PointerEventData& e) {
    isCheck = false;
    DragAndDropBase::OnBeginDrag(e);
}

void PaintBrush::OnEndDrag(PointerEventData&) {
    StopDragging();
    // Going home at once could take the brush off the animal before a stay report finds it
    // released there.
    StartCoroutine(I_BackHome());
}

void PaintBrush::OnTriggerEnter2D(Collider2D* other) {
    DropHandleBase* handle = HandleIn(other);
    // The animal is left to the stay reports, since the brush may still be in hand when it enters.
    if (handle && handle->type != animal_) ChangeColorAndCheckWin(*handle);
}

void PaintBrush::OnTriggerStay2D(Collider2D* other) {
    DropHandleBase* handle = HandleIn(other);
    if (handle && handle->type == animal_ && !isDragging && !isCheck) ChangeColorAndCheckWin(*handle);
}

Color32 PaintBrush::GetColor32(AnswerType type) {
    currentColor = type;
    switch (type) {
        case AnswerType::GreenPaintBucket:
            return {104, 231, 91, 255};
        case AnswerType::BluePaintBucket:
            return {68, 195, 255, 255};
        case AnswerType::RedPaintBucket:
            return {255, 68, 70, 255};
        case AnswerType::BlackPaintBucket:
            return black_;
        default:
            return {255, 255, 255, 255};
    }
}

void PaintBrush::ChangeColorAndCheckWin(DropHandleBase& handle) {
    switch (handle.type) {
        case AnswerType::GreenPaintBucket:
        case AnswerType::BluePaintBucket:
        case AnswerType::RedPaintBucket:
        case AnswerType::BlackPaintBucket: {
            const Color32 paint = GetColor32(handle.type);
            // Bytes become fractions of 255: the blue 68, 195, 255 turns into about 0.27, 0.76, 1.
            if (image) image->color = paint.ToColor();
            break;
        }
        default:
            // The animal's type is a member, not a constant, so it cannot be a case label; other
            // unknown types change nothing.
            if (handle.type != animal_) break;
            isCheck = true;
            PaintAnimal(handle);
            break;
    }
}

Coroutine PaintBrush::I_BackHome() {
    co_await WaitForSeconds(kShortWrongWait);
    // Taken up again within the wait: the brush stays under the finger, and that drag's release sends it
    // home.
    if (isCanDrag && !isDragging) BackToStart();
}

}  // namespace lb
