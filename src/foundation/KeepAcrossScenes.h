// KeepAcrossScenes: marks its object to survive scene changes.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class KeepAcrossScenes : public Component {
public:
    LB_OBJECT(KeepAcrossScenes, Component)
    void Awake() override;
};

}  // namespace lb
