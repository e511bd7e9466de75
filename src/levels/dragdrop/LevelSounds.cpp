// Answer sounds.
#include "levels/dragdrop/LevelSounds.h"

#include "foundation/AudioManager.h"

namespace lb {

// Looks the audio manager up on each call, so its absence only means silence.
void PlayOnce(AudioType type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShoot(type, 1.0f);
}

}  // namespace lb
