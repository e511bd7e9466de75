// DoneScale: plays the done pulse on its own object each time it becomes active, then calls back.
#pragma once

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

namespace lb {

class DoneScale : public Component {
public:
    LB_OBJECT(DoneScale, Component)

    void SetCallBack(Action<> cb) { callback = std::move(cb); }
    void OnEnable() override;

    Action<> callback;
};

}  // namespace lb
