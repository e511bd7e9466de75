// Audio sources on the engine's mixer.
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"

namespace lb {

// Plays a clip on one mixer channel, claimed at the first Play and handed back by Release, which
// both disabling and destroying call. The channel number is -1 while none is held, and the methods
// that act on the channel depend on that test. One-shots go straight to the mixer and leave this
// state alone.
void AudioSource::Reflect(FieldsOf<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Log::Error("AudioSource on '", name(), "' cannot play while it is inactive or disabled");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    AudioMixer& mixer = Engine::Current().audio();
    if (channel_ < 0) channel_ = mixer.ClaimChannel();
    // The claim fails when the device is closed or other sources hold all the channels.
    if (channel_ < 0) return;
    mixer.Play(channel_, *clip, volume, loop);
    // Remembers what the channel really holds, so isPlaying still answers for the sounding clip
    // after `clip` is set to another.
    started_ = clip;
    paused_ = false;
    appliedVolume_ = volume;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    Engine::Current().audio().Pause(channel_);
    paused_ = true;
}

void AudioSource::Stop() {
    if (channel_ >= 0) Engine::Current().audio().Stop(channel_);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (channel_ < 0 || paused_ || !started_) return false;
    return Engine::Current().audio().IsPlaying(channel_, *started_);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    Engine::Current().audio().PlayOneShot(*oneShot, volume * volumeScale);
}

void AudioSource::Update() {
    // Compared with the volume last sent, so the mixer is called once per change and not every
    // frame.
    if (channel_ >= 0 && volume != appliedVolume_) {
        Engine::Current().audio().SetVolume(channel_, volume);
        appliedVolume_ = volume;
    }
}

void AudioSource::Release() {
    if (channel_ >= 0) Engine::Current().audio().ReleaseChannel(channel_);
    channel_ = -1;
    paused_ = false;
    started_ = nullptr;
}

void AudioSource::OnDisable() {
    Release();
}

void AudioSource::OnDestroy() {
    Release();
}

}  // namespace lb
