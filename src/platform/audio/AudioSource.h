// AudioSource: a component that plays its clip on a channel of its own, and one-shot sounds layered over it.
#pragma once

#include "platform/scene/Component.h"

namespace lb {

class AudioClip;

/// The source claims a channel of the engine's mixer at its first Play and keeps it until it is disabled or
/// destroyed, which stop its clip. Sounds play only while the source is active and enabled; asked otherwise,
/// it logs an error and plays nothing.
class AudioSource : public Component {
public:
    LB_OBJECT(AudioSource, Component)
    static void Reflect(FieldsOf<AudioSource>& f);

    Ref<AudioClip> clip;
    /// 0 to 1; a change is heard from the next frame, also while the clip plays.
    float volume = 1;
    /// Read when the clip starts.
    bool loop = false;

    /// Starts `clip` from its beginning, also when it was already playing or paused. Nothing without a clip.
    void Play();
    /// Holds the clip where it is; Play starts it again from the beginning.
    void Pause();
    void Stop();
    /// The source's own clip is sounding: started, not paused by the game, not finished. App pause does not
    /// change it.
    bool isPlaying() const;
    /// Plays `oneShot` once at `volumeScale` times this source's volume on a free channel, layered over the
    /// source's clip and over other one-shots, without interrupting any of them. Nothing when it is null.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;
    void Release();

    int channel_ = -1;
    Ref<AudioClip> started_;  // the clip last started on the channel
    bool paused_ = false;
    float appliedVolume_ = -1;
};

}  // namespace lb
