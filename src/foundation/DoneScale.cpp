// The pulse-on-show component.
#include "foundation/DoneScale.h"

#include "foundation/GameUltility.h"
#include "platform/scene/GameObject.h"

namespace lb {

void DoneScale::OnEnable() {
    gameObject()->SetActive(true);
    // The callback is read when the pulse ends, so one set after the object was shown still counts.
    GameUltility::PlayPulse(transform(), Action<>::Bind(this, [this] { callback.Invoke(); }));
}

}  // namespace lb
