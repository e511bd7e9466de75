// Spring: catches a moving object that enters it, rides it through its spring animation and throws it
// out along its direction at the speed it came in with.
#pragma once

#include <string>

#include "platform/anim/AnimationPlayer.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace lb {

class Transform;

class Spring : public Component, public AnimationEventReceiver {
public:
    LB_OBJECT(Spring, Component)
    static void Reflect(FieldsOf<Spring>& f);

    static constexpr const char* kEndEvent = "OnSpringEnd";

    /// x and y: the direction a caught object leaves in.
    Vec3 springDirection{0, 1, 0};
    /// The object held, or empty.
    Ref<GameObject> collisionObj;
    Ref<GameObject> parentCache;
    /// Multiplies the throw speed.
    float stiffness = 1;
    Vec2 velocityCache;
    Ref<AnimationPlayer> animator;
    /// The moving part that carries the held object.
    Ref<Transform> tfParent;
    /// The spring's animation; it ends with the event "OnSpringEnd".
    std::string anim = "Spring";

    /// Catches a body carrying a DynamicObject when it holds none: the body rides the spring, still.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Forgets the object once it has been thrown out of the spring.
    void OnTriggerExit2D(Collider2D* other) override;
    /// Gives the held object back to its parent and throws it; the spring can then catch another.
    void OnSpringEnd();
    void OnAnimationEvent(const std::string& name) override;

private:
    void DoSpring();
    /// Set from the catch until the throw: the physics ends the held body's contacts when it goes still.
    bool holding_ = false;
    /// The object last thrown, until it is seen to leave.
    Ref<GameObject> thrown_;
};

}  // namespace lb
