// Sniper: a shooter that plays its attack, then fires its bullet.
#pragma once

#include <string>

#include "levels/rescue/DynamicObject.h"
#include "platform/scene/Component.h"

namespace lb {

class AnimationPlayer;
class Bullet;

class Sniper : public Component, public DynamicObject {
public:
    LB_OBJECT(Sniper, Component)
    static void Reflect(FieldsOf<Sniper>& f);

    Ref<AnimationPlayer> anim;
    std::string animName = "attack";
    /// Seconds of the attack at speed 1.
    float animTime = 1.5f;
    /// Playback speed of the attack.
    float scaleTime = 2;
    /// Placed and hidden by the content.
    Ref<Bullet> bullet;

    /// Plays the attack afresh, once, and fires when it ends (animTime / scaleTime later).
    void Active() final;

private:
    Coroutine IShot();
};

}  // namespace lb
