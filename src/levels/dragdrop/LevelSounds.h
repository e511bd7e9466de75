// The two sounds of a level's answers, played once at full volume.
#pragma once

#include "foundation/AudioType.h"

namespace lb {

/// Plays `type` once at volume 1 through the audio manager; nothing without one.
void PlayOnce(AudioType type);

}  // namespace lb
