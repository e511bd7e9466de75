// The one-cut board that can no longer be won.
#include "levels/rescue/CutDeadEnd.h"

#include <cmath>

#include "core/LevelItem.h"
#include "input/InputHandler.h"
#include "levels/dragdrop/WrongAnswer.h"
#include "levels/rescue/CutMeshActors.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

namespace lb {

void CutDeadEnd::Reflect(FieldsOf<CutDeadEnd>& f) {
    f.Field("girl", &CutDeadEnd::girl)
        .Field("zombie", &CutDeadEnd::zombie)
        .Field("wrongGO", &CutDeadEnd::wrongGO)
        .Field("restSeconds", &CutDeadEnd::restSeconds)
        .Field("restSpeed", &CutDeadEnd::restSpeed)
        .Field("maxWaitSeconds", &CutDeadEnd::maxWaitSeconds);
}

bool CutDeadEnd::AllAtRest() const {
    const LevelItem* level = LevelItem::Of(this);
    if (!level) return true;
    for (const Rigidbody2D* body : level->gameObject()->GetComponentsInChildren<Rigidbody2D>()) {
        if (body->bodyType() != RigidbodyType2D::Dynamic || body->IsSleeping()) continue;
        const Vec2 v = body->velocity();
        if (std::sqrt(v.x * v.x + v.y * v.y) > restSpeed) return false;
    }
    return true;
}

void CutDeadEnd::Update() {
    if (told_) return;
    const LevelItem* level = LevelItem::Of(this);
    const InputHandler* input = level ? level->inputHandler.Get() : nullptr;
    const CutMeshGirl* g = girl.Get();
    const CutMeshZombie* z = zombie.Get();
    // While a cut is left, or once either character is down, the level has its own way to end.
    if (!input || input->isActive || !g || g->isLose || !z || z->isDead()) {
        spentFor_ = stillFor_ = 0;
        return;
    }
    spentFor_ += Time::DeltaTime();
    stillFor_ = AllAtRest() ? stillFor_ + Time::DeltaTime() : 0;
    if (stillFor_ < restSeconds && spentFor_ < maxWaitSeconds) return;
    told_ = true;
    SignalWrongAnswer();
    if (GameObject* marker = wrongGO.Get()) PulseMarker(this, marker, kWrongPulseSeconds);
    StartCoroutine(IRestart());
}

Coroutine CutDeadEnd::IRestart() {
    co_await WaitForSeconds(kRestartSeconds);
    // Something may still have reached the zombie or the girl meanwhile: then theirs is the verdict.
    const CutMeshGirl* g = girl.Get();
    const CutMeshZombie* z = zombie.Get();
    if ((g && g->isLose) || (z && z->isDead())) co_return;
    if (LevelItem* level = LevelItem::Of(this)) level->Lose();
}

}  // namespace lb
