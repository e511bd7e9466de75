// The rescue levels' moving objects.
#include "levels/rescue/Hazards.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lb {

namespace {

// Sets the hazards moving and reacts to what they hit. Active makes a waiting body dynamic, so
// that gravity or a push can move it; collisions then end the motion, with the bomb switched off
// and the food made static. Tag checks look at both the body's object and the collider's own,
// since either may carry the tag.
void MakeDynamic(const Component& c) {
    if (auto* body = c.GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

/// The object the other side of a contact belongs to: its body's, else its collider's.
const GameObject* OtherObject(const Collision2D& collision) {
    if (collision.otherRigidbody) return collision.otherRigidbody->gameObject();
    return collision.gameObject;
}

}  // namespace

bool IsEnemy(const Collider2D& collider) {
    if (collider.GetComponent<EnemyOject>()) return true;
    // A collider on a child object counts as deadly when the EnemyOject sits on the object that
    // holds the body.
    const Rigidbody2D* body = collider.attachedRigidbody();
    return body && body->GetComponent<EnemyOject>();
}

void Rock::Active() {
    MakeDynamic(*this);
}

void Boom::Reflect(FieldsOf<Boom>& f) {
    f.Field("diretion", &Boom::diretion).Field("force", &Boom::force).Field("particle", &Boom::particle);
}

void Boom::Active() {
    gameObject()->SetActive(true);
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    // The body must be dynamic before the push, since a force does not move a static or kinematic
    // one. A diretion of (1, 2) with force 300 pushes with (300, 600).
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->AddForce(diretion * force, ForceMode2D::Force);
}

void Boom::OnCollisionEnter2D(const Collision2D& collision) {
    const GameObject* other = OtherObject(collision);
    if (other && other->CompareTag(kSpringTag)) return;
    if (collision.gameObject && collision.gameObject->CompareTag(kSpringTag)) return;
    if (ParticleEmitter* burst = particle.Get()) {
        // Placed before it plays: the emitter lets its particles go where it stands.
        burst->transform()->SetPosition(transform()->position());
        burst->gameObject()->SetActive(true);
        burst->Play();
    }
    // The bomb is switched off, not destroyed.
    gameObject()->SetActive(false);
}

// Whatever the area is, even one tagged as a spring, the bullet goes without playing the burst.
void Bullet::OnTriggerEnter2D(Collider2D*) {
    gameObject()->SetActive(false);
}

void Food::Active() {
    MakeDynamic(*this);
}

void Food::OnCollisionEnter2D(const Collision2D& collision) {
    const GameObject* other = OtherObject(collision);
    const bool ground = (other && other->CompareTag(kGroundTag)) ||
                        (collision.gameObject && collision.gameObject->CompareTag(kGroundTag));
    if (!ground) return;
    auto* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    // Once static, the food can no longer be pushed by later hits; contacts with anything but
    // ground leave it falling.
    body->SetBodyType(RigidbodyType2D::Static);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
}

}  // namespace lb
