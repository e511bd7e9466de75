// EnemyOject and the rescue levels' moving objects: rocks that fall, bombs that fly and burst, bullets,
// and food that falls harmlessly and stays where it lands.
#pragma once

#include "levels/rescue/DynamicObject.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class ParticleEmitter;
class Rigidbody2D;

/// Its presence makes an object deadly to the girl. (The class keeps the name the content knows.)
class EnemyOject : public Component {
public:
    LB_OBJECT(EnemyOject, Component)
};

/// Whether the collider's object, or the object of the body it moves with, is deadly.
bool IsEnemy(const Collider2D& collider);

/// Waits still (its body static or kinematic) until it starts, then falls.
class Rock : public EnemyOject, public DynamicObject {
public:
    LB_OBJECT(Rock, EnemyOject)
    void Active() final;
};

/// Shown and launched by one push when it starts; bursts on its first collision with anything but a
/// spring.
class Boom : public EnemyOject, public DynamicObject {
public:
    LB_OBJECT(Boom, EnemyOject)
    static void Reflect(FieldsOf<Boom>& f);

    static constexpr const char* kSpringTag = "Spring";

    /// The launch push is force times diretion, applied over one physics step. (The name is the content's.)
    Vec2 diretion;
    float force = 0;
    /// The burst, a separate object.
    Ref<ParticleEmitter> particle;

    void Active() final;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

/// A bomb that also vanishes in the first trigger area it enters.
class Bullet : public Boom {
public:
    LB_OBJECT(Bullet, Boom)
    void OnTriggerEnter2D(Collider2D* other) override;
};

/// Falls when it starts; stops dead on the ground.
class Food : public Component, public DynamicObject {
public:
    LB_OBJECT(Food, Component)

    static constexpr const char* kGroundTag = "Ground";

    void Active() final;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace lb
