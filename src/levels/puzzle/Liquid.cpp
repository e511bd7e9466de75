// Liquid levels.
#include "levels/puzzle/Liquid.h"

#include "levels/dragdrop/WrongAnswer.h"
#include "levels/puzzle/ScenePointer.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace lb {

namespace {

// Runs the glasses and their layers: the input takes the top layer under the finger, or else a
// glass, moves it during the drag and decides the outcome on release. A layer let go over another
// glass is popped from its old glass and then added to the new one; otherwise it flows back to its
// recorded place. A released glass goes home and looks for a red and blue pair among neighbouring
// layers. Each glass keeps liquidList and liquidPosList in step, index for index, and the last
// entry of both is the top layer.
constexpr Color kPurple{143 / 255.0f, 0, 254 / 255.0f, 1};
/// Layers draw from this order up, bottom first; a held layer over every glass. A glass's own pictures in
/// front of its liquid take an order between the two.
constexpr int kLayerOrder = 10;
constexpr int kHeldOrder = 100;
/// A layer let go flows into its place over this long; the colours of a shaken pair blend as long.
constexpr float kPourSeconds = 0.2f;
constexpr float kMixSeconds = 0.5f;

/// Moves `liquid` to the world point `to`, flowing there when it is somewhere else.
void FlowTo(Liquid& liquid, Vec3 to) {
    Transform* tf = liquid.transform();
    // Stops an earlier flow even when the layer is already in place and no new one starts below.
    Tweens::Kill(tf);
    const Transform* parent = tf->parent();
    // The flow runs in the parent's space, so the layer still ends at the right spot in its glass
    // if the glass moves meanwhile.
    const Vec3 local = parent ? parent->InverseTransformPoint(to) : to;
    if ((tf->localPosition() - local).Length() < 1e-4f) return;
    Tweens::LocalMove(tf, local, kPourSeconds).SetEase(Ease::InQuad);
}

}  // namespace

// A flow still under way would pull against the finger, so it is stopped first. Only x and y are
// taken from `pos`; its z is ignored.
void CylinderObject::OnDrag(Vec3 pos) {
    Transform* tf = transform();
    Tweens::Kill(tf);
    tf->SetPosition({pos.x, pos.y, tf->position().z});
}

void Cylinder::Reflect(FieldsOf<Cylinder>& f) {
    f.Field("tfTail", &Cylinder::tfTail).Field("liquidList", &Cylinder::liquidList);
}

// A missing layer still gets an entry, the glass's own position, so that the indices of the two
// lists keep matching.
void Cylinder::Awake() {
    liquidPosList.clear();
    for (const Ref<Liquid>& liquid : liquidList)
        liquidPosList.push_back(liquid ? liquid->transform()->position() : transform()->position());
    positionCache = transform()->position();
    StackOrder();
}

bool Cylinder::IsLast(const Liquid* liquid) const {
    return !liquidList.empty() && liquidList.back().Get() == liquid;
}

// Pops the back entry without asking which layer is leaving, so the caller must be moving the top
// one; CylinderInput picks no other.
void Cylinder::OnRemoveLiquid() {
    if (!liquidList.empty()) liquidList.pop_back();
    if (!liquidPosList.empty()) liquidPosList.pop_back();
}

// The order matters. The parent is set first because FlowTo converts the target into the parent's
// space. The place is worked out before the layer joins liquidList, because once it is last there
// PlaceOf would return the old top layer's place as its own.
void Cylinder::AddLiquid(Liquid* liquid) {
    if (!liquid) return;
    liquid->gameObject()->SetParent(gameObject(), true);
    SetLiquidPosition(liquid);
    liquid->cylinder = this;
    // The place it flows to, which it reaches a moment later.
    const Vec3 placed = PlaceOf(*liquid);
    liquidList.push_back(liquid);
    liquidPosList.push_back(placed);
    StackOrder();
}

// A layer that is already on top gets its recorded place back; a newcomer gets one computed from
// the top entry. With the top place at y 2 and a newcomer whose box is 1 high at scale 0.5, the
// result is y 2 + 0.25 = 2.25. Without a collider the height counts as 0, which gives the top
// place itself.
Vec3 Cylinder::PlaceOf(const Liquid& liquid) const {
    if (IsLast(&liquid) && !liquidPosList.empty()) return liquidPosList.back();
    if (liquidList.empty() || liquidPosList.empty())
        return tfTail ? tfTail->position() : transform()->position();
    const BoxCollider2D* box = liquid.collider2D.Get();
    const float height = box ? box->size().y * liquid.transform()->lossyScale().y : 0;
    return liquidPosList.back() + Vec3(0, 0.5f * height, 0);
}

void Cylinder::SetLiquidPosition(Liquid* liquid) {
    if (liquid) FlowTo(*liquid, PlaceOf(*liquid));
}

// Three layers get the orders 10, 11 and 12. This also brings a layer that was held back down from
// kHeldOrder.
void Cylinder::StackOrder() {
    for (std::size_t i = 0; i < liquidList.size(); ++i)
        if (Liquid* liquid = liquidList[i].Get())
            if (auto* picture = liquid->GetComponent<SpriteRenderer>())
                picture->sortingOrder = kLayerOrder + int(i);
}

void Cylinder::OnDrag(Vec3 pos) {
    CylinderObject::OnDrag(pos);
    isDrag = true;
}

void Cylinder::OnRelease() {
    // Done before the drag check, so a glass that was pressed without being dragged is also set to
    // its place.
    transform()->SetPosition(positionCache);
    if (!isDrag) return;
    isDrag = false;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty glass. For Red,
    // Blue, Red from the bottom, the first pair mixes and the third layer keeps its colour.
    for (std::size_t i = 0; i + 1 < liquidList.size(); ++i) {
        Liquid* below = liquidList[i].Get();
        Liquid* above = liquidList[i + 1].Get();
        if (!below || !above) continue;
        const LiquidColor a = below->liquidColor, b = above->liquidColor;
        if (a == LiquidColor::None || b == LiquidColor::None || a == b) continue;
        for (Liquid* layer : {below, above}) {
            auto* picture = layer->GetComponent<SpriteRenderer>();
            if (!picture) continue;
            Tweens::ColorTo(
                picture, [picture] { return picture->color; }, [layer](Color c) { layer->SetColor(c); },
                kPurple, kMixSeconds);
        }
        // The win is reported as soon as the blends have started, without waiting for them to end.
        if (LevelItem* level = LevelItem::Of(this)) level->Win();
        return;
    }
    // Red and blue in the glass but kept apart: the shake answers, so that it does not read as ignored.
    if (Holds(LiquidColor::Red) && Holds(LiquidColor::Blue)) {
        SignalWrongAnswer();
    }
}

bool Cylinder::Holds(LiquidColor color) const {
    for (const Ref<Liquid>& liquid : liquidList)
        if (liquid && liquid->liquidColor == color) return true;
    return false;
}

void Liquid::Reflect(FieldsOf<Liquid>& f) {
    f.Field("liquidColor", &Liquid::liquidColor)
        .Field("cylinder", &Liquid::cylinder)
        .Field("collider2D", &Liquid::collider2D)
        .Requires<SpriteRenderer>()
        .Requires<BoxCollider2D>();
}

bool Liquid::IsLast() const {
    const Cylinder* glass = cylinder.Get();
    return glass && glass->IsLast(this);
}

void Liquid::OnSelect() {
    if (auto* picture = GetComponent<SpriteRenderer>()) picture->sortingOrder = kHeldOrder;
}

// The layer stayed in its glass's lists during the drag, so as the top layer it is sent to its
// recorded place. StackOrder then undoes the order set by OnSelect.
void Liquid::OnRelease() {
    if (Cylinder* glass = cylinder.Get()) {
        glass->SetLiquidPosition(this);
        glass->StackOrder();
    }
}

void Liquid::SetColor(Color color) {
    if (auto* picture = GetComponent<SpriteRenderer>()) picture->color = color;
}

void CylinderInput::OnSelect() {
    // A press on a popup over the level, or on the banner, belongs to that widget.
    if (Input::IsFirstFingerOverWidget()) return;
    touchPosWorld2D = PointerWorld(cam.Get());
    CylinderObject* taken = nullptr;
    Cylinder* glass = nullptr;
    // The first glass is only remembered while the search goes on, so a top layer wins even when a
    // glass's collider comes before it. Lower layers are passed over.
    for (Collider2D* hit : HitsAt(touchPosWorld2D)) {
        auto* liquid = hit->GetComponent<Liquid>();
        if (liquid && liquid->IsLast()) {
            taken = liquid;
            break;
        }
        if (!glass) glass = hit->GetComponent<Cylinder>();
    }
    if (!taken) taken = glass;
    if (!taken) return;
    selected = taken;
    // With the centre at (2, 3) and the finger at (1.5, 3) the grip is (0.5, 0); a finger moved to
    // (4, 3) then puts the centre at (4.5, 3).
    grip = taken->transform()->position().XY() - touchPosWorld2D;
    taken->OnSelect();
}

void CylinderInput::OnDrag() {
    CylinderObject* held = selected.Get();
    if (!held) return;
    touchPosWorld2D = PointerWorld(cam.Get());
    held->OnDrag(Vec3(touchPosWorld2D + grip, 0));
}

void CylinderInput::OnRelease() {
    CylinderObject* held = selected.Get();
    if (!held) return;
    selected = nullptr;
    auto* liquid = dynamic_cast<Liquid*>(held);
    if (!liquid) {
        held->OnRelease();  // a glass: the shake
        return;
    }
    touchPosWorld2D = PointerWorld(cam.Get());
    // Read before AddLiquid, which makes the layer point to its new glass.
    Cylinder* from = liquid->cylinder.Get();
    for (Collider2D* hit : HitsAt(touchPosWorld2D)) {
        auto* to = hit->GetComponent<Cylinder>();
        // Skips colliders without a glass, such as the held layer's own, and the glass the layer
        // came from.
        if (!to || to == from) continue;
        if (from) from->OnRemoveLiquid();
        to->AddLiquid(liquid);
        return;
    }
    liquid->OnRelease();
}

}  // namespace lb
