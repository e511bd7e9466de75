// PaintBrush: the brush of the paint-bucket levels. Dragged through a bucket it takes that bucket's paint;
// let go on the animal, it paints it. The brush, not the handles, hears the overlaps.
#pragma once

#include <cstdint>

#include "levels/dragdrop/DragAndDropBase.h"
#include "platform/math/Vector.h"

namespace lb {

class DropHandleBase;
class Image;

/// A paint colour as four bytes, 0 to 255.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

/// A level's brush class names its animal (the handle `type` that is painted rather than dipped in), the
/// black of its colour table, its handle class (HandleIn) and what painting the animal does (PaintAnimal).
/// A bucket loads the brush as soon as it touches it, while dragged too; the animal is painted once per
/// release, on the first physics step after the brush is let go over it. The brush goes home 0.15 s after
/// every release (not from under a finger that took it up again meanwhile); it has no wrong-answer feedback
/// of its own (the animal answers).
class PaintBrush : public DragAndDropBase {
public:
    LB_OBJECT(PaintBrush, DragAndDropBase)
    static void Reflect(FieldsOf<PaintBrush>& f);

    /// The brush's image, whose colour shows the loaded paint.
    Ref<Image> image;
    /// The paint loaded; every colour lookup writes the looked-up kind here.
    AnswerType currentColor = AnswerType::None;
    /// The brush has painted the animal since the current drag began.
    bool isCheck = false;

    void OnBeginDrag(PointerEventData& e) override;
    /// Rays blocked again, the drag over, and home 0.15 s later unless a new drag has begun by then.
    void OnEndDrag(PointerEventData& e) override;
    /// A bucket touched: its paint is loaded.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The animal under the resting brush: painted, once per release.
    void OnTriggerStay2D(Collider2D* other) override;

    /// The colour table: `type`'s paint, white for anything that is not a paint; `currentColor` := type.
    Color32 GetColor32(AnswerType type);

protected:
    PaintBrush(AnswerType animal, Color32 black) : animal_(animal), black_(black) {}

    /// The level's own handle on a reported collider's object; none: the report is ignored.
    virtual DropHandleBase* HandleIn(const Component* collider) const = 0;
    /// Paints `animal` with the loaded paint and answers. isCheck is already set.
    virtual void PaintAnimal(DropHandleBase& animal) = 0;

private:
    void ChangeColorAndCheckWin(DropHandleBase& handle);
    Coroutine I_BackHome();

    AnswerType animal_;
    Color32 black_;
};

}  // namespace lb
