// The keep-alive component.
#include "foundation/KeepAcrossScenes.h"

#include "platform/scene/Scene.h"

namespace lb {

void KeepAcrossScenes::Awake() {
    gameObject()->scene()->DontDestroyOnLoad(gameObject());
}

}  // namespace lb
