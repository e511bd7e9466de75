// DragAndDropBase: a picture in the level's canvas that follows the finger and remembers where it started;
// Level29DragAndDropBase: the same, staying wherever it is released.
#pragma once

#include <cstdint>

#include "levels/dragdrop/AnswerType.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Enum.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PointerEvents.h"

namespace lb {

class CanvasGroup;
class GameObject;
class RectTransform;

/// What an item does once the player lets go of it, when no handle takes it.
enum class AfterRelease : std::int32_t {
    /// Jumps back to its start at once.
    Home,
    /// Stays where it was released.
    Stay,
    /// The wrong-answer feedback (WrongAnswer.h), then home.
    WrongThenHome,
    /// The wrong-answer feedback; it stays where it was released.
    WrongInPlace,
};

template <>
struct EnumInfo<AfterRelease> {
    static constexpr std::string_view name = "AfterRelease";
    static constexpr std::pair<AfterRelease, std::string_view> values[] = {
        {AfterRelease::Home, "Home"},
        {AfterRelease::Stay, "Stay"},
        {AfterRelease::WrongThenHome, "WrongThenHome"},
        {AfterRelease::WrongInPlace, "WrongInPlace"}};
};

/// Game seconds an item waits after its release before it judges the drop wrong. They outlast a physics
/// step, so that a handle has taken a right item first.
inline constexpr float kShortWrongWait = 0.15f;
inline constexpr float kLongWrongWait = 0.2f;
/// The same waits in milliseconds, for DropItem: clang 14 (the fuzz build's compiler) takes no template
/// argument of a floating-point type.
inline constexpr int kShortWrongWaitMs = 150;
inline constexpr int kLongWrongWaitMs = 200;
static_assert(float(kShortWrongWaitMs) / 1000.0f == kShortWrongWait &&
              float(kLongWrongWaitMs) / 1000.0f == kLongWrongWait);

/// The family's item. A level's item class sets its kind of release and its wrong wait in its constructor
/// (content may set them too), names its wrong-answer marker, and adds only what is its own; one with
/// nothing of its own is a DropItem.
///
/// Content gives an item a layout rectangle and a ray-blocking group on its own object (validated), and the
/// collider that handles judge it by (each level's item class asks for it there). While dragged, the item
/// stays inside its level's play area (LevelItem::PlayArea), and follows the finger exactly inside it.
class DragAndDropBase : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerDownHandler {
public:
    LB_OBJECT(DragAndDropBase, Component)
    static void Reflect(FieldsOf<DragAndDropBase>& f);

    DragAndDropBase() = default;

    /// The item's own layout rectangle and ray-blocking group, found on its object when it is created.
    Ref<RectTransform> ownRect;
    Ref<CanvasGroup> rayGroup;
    /// The anchored position at creation (z is 0); never changed afterwards.
    Vec3 cacheStartPos;
    /// While true the item follows drags; a handle that accepts the item locks it.
    bool isCanDrag = true;
    /// From the beginning of a drag to its end; handles ignore the item meanwhile.
    bool isDragging = false;
    /// The item's kind, compared with a handle's `type`; levels that do not tell kinds apart leave it None.
    AnswerType type = AnswerType::None;
    /// What follows a release that no handle takes.
    AfterRelease afterRelease = AfterRelease::Home;
    /// Seconds the wrong-answer feedback waits before it judges a drop (kShortWrongWait or kLongWrongWait).
    float wrongWait = kShortWrongWait;

    void Awake() override;

    void OnBeginDrag(PointerEventData& e) override;
    /// Follows the finger: the movement in screen pixels over the main canvas's scale factor, held inside
    /// the play area.
    void OnDrag(PointerEventData& e) override;
    /// Rays are blocked again, the drag is over, then what `afterRelease` says.
    void OnEndDrag(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;

    /// The anchored position of its layout rectangle.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    /// Back to (cacheStartPos x, y) at once.
    void BackToStart();
    /// The least move, in its parent's units, that puts the whole item inside its level's play area (centred
    /// where the item is larger than the area); zero when it is inside or there is no area.
    Vec2 ShiftIntoPlayArea() const;

    /// The marker that the wrong-answer feedback shows and pulses; none: the feedback is the sound only.
    virtual GameObject* WrongMarker() const { return nullptr; }
    /// Whether the drop just ended was right, asked when the wrong wait is over: a handle has locked the
    /// item.
    virtual bool IsAnswered() const { return !isCanDrag; }

protected:
    DragAndDropBase(AfterRelease after, float wait) : afterRelease(after), wrongWait(wait) {}

    /// The first two steps of every end drag: rays are blocked again, and the drag is over.
    void StopDragging();
    /// The wrong-answer feedback's timed task, started anew at every end drag: I_BackPos for WrongThenHome,
    /// I_Wrong for WrongInPlace.
    Coroutine I_BackPos();
    Coroutine I_Wrong();

private:
    /// `position`, moved the least that keeps the whole item inside the play area.
    Vec2 Confined(Vec2 position);

    /// How far the finger has gone past the play area's edge in this drag, in canvas units.
    Vec2 overshoot_;
};

/// A level's item class that is the family's item and nothing more, named for content: what follows its
/// release, its wrong wait and, when `Marker` names one, the content key of its wrong-answer marker (an
/// inactive child that the feedback shows). It needs a collider on its object.
///     using Level9ItemDragAndDrop =
///         DropItem<"Level9ItemDragAndDrop", AfterRelease::WrongThenHome, kLongWrongWaitMs, "incorrectGO">;
template <NameText Name, AfterRelease After, int WaitMs = kShortWrongWaitMs, NameText Marker = "">
class DropItem : public DragAndDropBase {
    LB_TEMPLATE_OBJECT(DropItem, DragAndDropBase, Name.text)
    static void Reflect(FieldsOf<DropItem>& f) {
        if constexpr (Marker.text[0] != '\0') f.Field(Marker.text, &DropItem::marker);
        f.template Requires<Collider2D>();
    }
    DropItem() : DragAndDropBase(After, float(WaitMs) / 1000.0f) {}

    Ref<GameObject> marker;
    GameObject* WrongMarker() const override { return marker.Get(); }
};

class Level29DragAndDropBase : public DragAndDropBase {
public:
    LB_OBJECT(Level29DragAndDropBase, DragAndDropBase)
    Level29DragAndDropBase() : DragAndDropBase(AfterRelease::Stay, kShortWrongWait) {}
};

}  // namespace lb
