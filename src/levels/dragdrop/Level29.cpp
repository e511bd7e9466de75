// Level 29.
#include "levels/dragdrop/Level29.h"

#include "core/LevelItem.h"
#include "foundation/GameUltility.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace lb {

namespace {

/// Game seconds from her release in a region to the outcome.
constexpr float kOutcomeWait = 1.5f;
constexpr float kWinStepDown = 25;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Puts `rect` where `marker` is, turned as the marker is, and holds it there: a body that the fall has
/// turned, or that the piano still pushes, lies as its picture is drawn.
void LayAt(RectTransform* rect, const RectTransform* marker) {
    if (!rect || !marker) return;
    if (auto* body = rect->gameObject()->GetComponent<Rigidbody2D>()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    rect->SetAnchoredPosition(marker->anchoredPosition());
    rect->SetLocalEulerAngles(marker->localEulerAngles());
}

/// Makes `object` fall: its body, if content gave it one, becomes dynamic; otherwise it gets one.
void MakeFall(GameObject* object) {
    auto* body = object->GetComponent<Rigidbody2D>();
    if (!body) body = object->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace

void Level29ItemDragAndDrop::Reflect(FieldsOf<Level29ItemDragAndDrop>& f) {
    f.Field("womansDieTrans", &Level29ItemDragAndDrop::womansDieTrans)
        .Field("womanScareGO", &Level29ItemDragAndDrop::womanScareGO)
        .Field("womanHappyGO", &Level29ItemDragAndDrop::womanHappyGO)
        .Field("womanDieGO", &Level29ItemDragAndDrop::womanDieGO)
        .Field("zoombieTransform", &Level29ItemDragAndDrop::zoombieTransform)
        .Field("zoombieDieTrans", &Level29ItemDragAndDrop::zoombieDieTrans)
        .Field("zoombieGO", &Level29ItemDragAndDrop::zoombieGO)
        .Field("zoombieDieGO", &Level29ItemDragAndDrop::zoombieDieGO)
        .Requires<Collider2D>();
}

void Level29ItemDragAndDrop::OnDrag(PointerEventData& e) {
    PointerEventData sideways = e;
    sideways.delta.y = 0;
    DragAndDropBase::OnDrag(sideways);
}

void Level29ItemDragAndDrop::SetupWinState() {
    SetPosition(Position() - Vec2{0, kWinStepDown});
    SetShown(womanScareGO, false);
    SetShown(womanHappyGO, true);
    LayAt(zoombieTransform.Get(), zoombieDieTrans.Get());
    SetShown(zoombieGO, false);
    SetShown(zoombieDieGO, true);
}

void Level29ItemDragAndDrop::SetupLoseState() {
    LayAt(ownRect.Get(), womansDieTrans.Get());
    SetShown(womanScareGO, false);
    SetShown(womanDieGO, true);
    LayAt(zoombieTransform.Get(), zoombieDieTrans.Get());
    SetShown(zoombieGO, false);
    SetShown(zoombieDieGO, true);
}

void Level29Handle::Reflect(FieldsOf<Level29Handle>& f) {
    f.Field("incorrectGO", &Level29Handle::incorrectGO).Field("loseShowTime", &Level29Handle::loseShowTime);
}

void Level29Handle::OnTriggerStay2D(Collider2D* other) {
    auto* woman = ItemOn<Level29ItemDragAndDrop>(other);
    if (!woman || isDone || woman->isDragging) return;
    // She rests in one region only: the first to take her locks her, and one that she merely touches on a
    // shared border, with her centre outside it, leaves her to the other.
    if (!woman->isCanDrag) return;
    const auto* area = GetComponent<Collider2D>();
    if (area && !area->OverlapPoint(woman->transform()->position().XY())) return;
    woman->isCanDrag = false;
    isDone = true;
    if (type == AnswerType::LoseRegion) {
        StartLose(*woman);
    } else if (type == AnswerType::WinRegion) {
        StartCoroutine(WinStateChange(woman));
        if (Level29Manager* manager = Level29Manager::instance.Get()) manager->AddBoxBodies();
    }
}

void Level29Handle::StartLose(Level29ItemDragAndDrop& woman) {
    GameUltility::BlockClick();
    SignalWrongAnswer();
    if (incorrectGO) PulseMarker(this, incorrectGO.Get(), kWrongPulseSeconds);
    StartCoroutine(DieStateChange(&woman));
    MakeFall(woman.gameObject());
    if (Level29Manager* manager = Level29Manager::instance.Get()) manager->AddBoxBodies();
}

void Level29Handle::OnLoseLevelHandle() {
    Log::Error("Lose");
    if (LevelItem* level = LevelItem::Of(this)) level->Lose();
}

Coroutine Level29Handle::WinStateChange(Level29ItemDragAndDrop* woman) {
    co_await WaitForSeconds(kOutcomeWait);
    woman->SetupWinState();
    OnCompletedLevelHandle();
}

Coroutine Level29Handle::DieStateChange(Level29ItemDragAndDrop* woman) {
    co_await WaitForSeconds(kOutcomeWait);
    woman->SetupLoseState();
    co_await WaitForSeconds(loseShowTime);
    OnLoseLevelHandle();
}

void Level29Manager::Reflect(FieldsOf<Level29Manager>& f) {
    f.Field("objects", &Level29Manager::objects);
}

void Level29Manager::AddBoxBodies() {
    if (falling_) return;
    falling_ = true;
    for (const Ref<RectTransform>& rect : objects) {
        if (!rect) continue;
        GameObject* object = rect->gameObject();
        object->AddComponent<BoxCollider2D>()->SetSize(rect->size() / 2);
        MakeFall(object);
    }
}

}  // namespace lb
