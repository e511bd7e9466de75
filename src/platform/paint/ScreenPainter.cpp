// Screen painters: taking fingers on, strokes between frames, and the finger-up event.
#include "platform/paint/ScreenPainter.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintSystem.h"
#include "platform/scene/FieldCodec.h"

namespace lb {
namespace {
// Turns finger positions into dabs and strokes on paintable textures. A painter keeps the last
// position of each finger it has taken: TakeFinger adds the entry, PaintTo paints from that
// position to the new one and moves it on, and FingerUp paints the last piece and drops it. Calls
// for a finger that was not taken paint nothing. Tasks that will decide about a finger are held
// apart, by finger id.
std::vector<ScreenPainter*> painters;

/// Where the finger `id` is now; false once it is no longer on the screen.
bool FingerNow(int id, Vec2& out) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId != id) continue;
        // A touch that ends this frame can still be listed, so finding its id is not enough.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
        out = t.position;
        return true;
    }
    return false;
}
}  // namespace

void ScreenPainter::Reflect(FieldsOf<ScreenPainter>& f) {
    f.Field("brush", &ScreenPainter::brush)
        .Field("textures", &ScreenPainter::textures)
        .Field("takesFingers", &ScreenPainter::takesFingers)
        .Field("paintsOnHover", &ScreenPainter::paintsOnHover)
        .Field("requiredKey", &ScreenPainter::requiredKey);
}

const std::vector<ScreenPainter*>& ScreenPainter::all() {
    return painters;
}

Event<const PaintFinger&>& ScreenPainter::OnFingerUp() {
    static Event<const PaintFinger&> event;
    return event;
}

bool ScreenPainter::AnyFingerDown() {
    return Engine::Exists() && !Engine::Current().painting().fingersDown().empty();
}

void ScreenPainter::OnEnable() {
    painters.push_back(this);
}

void ScreenPainter::OnDisable() {
    std::erase(painters, this);
    fingers_.clear();
    pending_.clear();  // the tasks stop with the component
}

bool ScreenPainter::IsMissingKey() const {
    return !requiredKey.empty() && !Input::GetKey(requiredKey);
}

std::vector<PaintableTexture*> ScreenPainter::Targets() const {
    if (textures.empty()) return PaintableTexture::all();
    std::vector<PaintableTexture*> out;
    for (const Ref<PaintableTexture>& t : textures)
        if (t && t->IsActiveAndEnabled()) out.push_back(t.Get());
    return out;
}

void ScreenPainter::PaintTo(int id, Vec2 screen, bool real) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    const Vec2 from = it->second;
    // Equal positions mean a finger just taken or one at rest. Stroke leaves out its starting
    // point, so a dab makes the mark here.
    const bool first = from.x == screen.x && from.y == screen.y;
    // Moved on before the key check, so that pressing the key in mid-swipe paints from the latest
    // position and not from where painting stopped.
    it->second = screen;
    if (real && IsMissingKey()) return;
    for (PaintableTexture* t : Targets()) {
        Vec2 a, b;
        if (!t->ScreenToPixel(from, a) || !t->ScreenToPixel(screen, b)) continue;
        // Half the brush size in copy pixels: size 40 at 0.5 pixels per unit gives a radius of 10.
        const float radius = brush.size / 2 * t->PixelsPerPictureUnit();
        if (first)
            t->Dab(b, radius, brush);
        else
            t->Stroke(a, b, radius, brush);
    }
}

void ScreenPainter::TakeFinger(const PaintFinger& finger) {
    if (!IsActiveAndEnabled() || fingers_.count(finger.id)) return;
    Vec2 at = finger.screenPosition;
    if (!finger.isHover && !FingerNow(finger.id, at)) return;  // lifted meanwhile
    // Stored before PaintTo, which ignores unknown ids and, finding start and end equal, makes the
    // first dab.
    fingers_[finger.id] = at;
    PaintTo(finger.id, at, !finger.isHover);
}

void ScreenPainter::StartFingerTask(int fingerId, Coroutine task) {
    pending_[fingerId] = StartCoroutine(std::move(task));
}

void ScreenPainter::CancelPendingFingerTasks(int keepFingerId) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->first == keepFingerId) {
            ++it;
            continue;
        }
        if (it->second.IsRunning()) StopCoroutine(it->second);
        it = pending_.erase(it);
    }
}

void ScreenPainter::FingerDown(const PaintFinger& finger) {
    if (takesFingers) TakeFinger(finger);
    HandleFingerCustom(finger);
}

void ScreenPainter::FingerMoved(const PaintFinger& finger) {
    PaintTo(finger.id, finger.screenPosition, !finger.isHover);
}

void ScreenPainter::FingerUp(const PaintFinger& finger) {
    // Has to come before the erase, since PaintTo needs the finger's entry.
    PaintTo(finger.id, finger.screenPosition, !finger.isHover);
    fingers_.erase(finger.id);
}

}  // namespace lb
