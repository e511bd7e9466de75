// The shooter.
#include "levels/rescue/Sniper.h"

#include "levels/rescue/Hazards.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Starts the attack animation and a separate timer for the shot. The bullet waits for the timer,
// not for the player, so it is fired even when no animation is set.
void Sniper::Reflect(FieldsOf<Sniper>& f) {
    f.Field("anim", &Sniper::anim)
        .Field("animName", &Sniper::animName)
        .Field("animTime", &Sniper::animTime)
        .Field("scaleTime", &Sniper::scaleTime)
        .Field("bullet", &Sniper::bullet);
}

void Sniper::Active() {
    if (AnimationPlayer* player = anim.Get()) {
        player->Initialize();
        player->speed = scaleTime;
        player->Play(animName, false);
    }
    StartCoroutine(IShot());
}

Coroutine Sniper::IShot() {
    // With the defaults this waits 1.5 / 2 = 0.75 s; scaleTime must be above zero.
    co_await WaitForSeconds(animTime / scaleTime);
    if (Bullet* shot = bullet.Get()) shot->Active();
}

}  // namespace lb
