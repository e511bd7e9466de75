// HandTutorial: a pointing hand that slides from one point to another, over and over.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class Transform;

class HandTutorial : public Component {
public:
    LB_OBJECT(HandTutorial, Component)
    static void Reflect(FieldsOf<HandTutorial>& f);

    static constexpr float kMoveSeconds = 5.0f;

    Ref<Transform> posStart, posEnd;

    void Awake() override;
    void Move();
};

}  // namespace lb
