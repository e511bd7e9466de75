// Music, effects and their switches.
#include "foundation/AudioManager.h"

#include <exception>
#include <functional>

#include "foundation/AudioConfig.h"
#include "foundation/GameUltility.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/store/PrefStore.h"

namespace lb {

// Plays music on one channel and effects on another, each governed by its own stored switch.
// OnInit has to come before the play requests, as it reads the switches and fills the table that
// GetClip searches. Music requests go through PlayMusic, which sets up the channel even while
// music is off, so that IsMusicChange can later start or pause that same channel. Effect requests
// test the sound switch first and then run inside StartEffect, where an exception ends as a log
// line and does not reach the caller.
void AudioManager::Reflect(FieldsOf<AudioManager>& f) {
    f.Field("audioConfig", &AudioManager::audioConfig)
        .Field("soundSource", &AudioManager::soundSource)
        .Field("musicSource", &AudioManager::musicSource);
}

void AudioManager::OnInit() {
    // Only a stored 1 counts as on; any other number reads as off.
    isSoundOn = PlayerPrefs::GetInt(PREF_SOUND, 1) == 1;
    isMusicOn = PlayerPrefs::GetInt(PREF_MUSIC, 1) == 1;
    if (audioConfig) audioConfig->InitDic();
}

AudioClip* AudioManager::GetClip(AudioType audioType) const {
    if (!audioConfig) {
        Log::Error("Missing audio type :", EnumName(audioType));
        return nullptr;
    }
    return audioConfig->GetClip(audioType);
}

void AudioManager::PlayMusic(AudioType audioType, float volume, bool isLoop) {
    AudioClip* clip = GetClip(audioType);
    if (!clip) {
        // Without this the previous track would go on under a request that could not be met.
        StopMusic();
        Log::Error("Miss AudioType :", EnumName(audioType));
        return;
    }
    if (!musicSource) return;
    musicSource->volume = volume;
    musicSource->loop = isLoop;
    musicSource->clip = clip;
    // The switch holds back only the start. Volume, loop flag and clip are already set, so
    // IsMusicChange needs nothing more than Play.
    if (isMusicOn) musicSource->Play();
}

void AudioManager::PlayMusicBG() {
    Log::Error("PlayMusicBG");
    PlayMusic(AudioType::BG_MUSIC, kMusicVolume, true);
}

void AudioManager::PlayGameMG() {
    Log::Error("PlayGameMG");
    PlayMusic(AudioType::GAME_MUSIC, kMusicVolume, true);
}

void AudioManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

AudioSource* AudioManager::EffectsChannel() {
    if (!soundSource) soundSource = gameObject()->AddComponent<AudioSource>();
    return soundSource.Get();
}

void AudioManager::StartEffect(const std::function<void()>& start) {
    // An effect that fails to start must never take the game down with it.
    try {
        start();
    } catch (const std::exception& e) {
        Log::Error("Play sound fx failed: ", e.what());
    } catch (...) {
        Log::Error("Play sound fx failed: unknown error");
    }
}

void AudioManager::PlayOnceShoot(AudioType type, float volume) {
    if (type == AudioType::NONE || !isSoundOn) return;
    Log::Info("Play sound fx:", EnumName(type));
    // Capturing by reference works because StartEffect runs the lambda before it returns.
    StartEffect([&] {
        AudioSource* channel = EffectsChannel();
        if (AudioClip* clip = GetClip(type); clip && channel) channel->PlayOneShot(clip, volume);
    });
}

void AudioManager::PlayOnceShoot(AudioType type, float volume, float timeDelay) {
    // The delayed call goes through the two-argument overload, so the sound switch is read when
    // the delay ends: with a delay of 0.5, turning sound off after 0.3 keeps the effect silent.
    if (timeDelay > 0)
        GameUltility::DelayCall(this, timeDelay,
                                Action<>::Bind(this, [this, type, volume] { PlayOnceShoot(type, volume); }));
    else
        PlayOnceShoot(type, volume);
}

void AudioManager::PlayOnceShoot(AudioClip* clip) {
    if (!clip || !isSoundOn) return;
    Log::Info("Play sound fx:", clip->name());
    StartEffect([&] {
        if (AudioSource* channel = EffectsChannel()) channel->PlayOneShot(clip, 1);
    });
}

void AudioManager::PlaySound(AudioType type) {
    if (!isSoundOn) return;
    Log::Info("Play sound fx:", EnumName(type));
    StartEffect([&] {
        AudioSource* channel = EffectsChannel();
        if (AudioClip* clip = GetClip(type); clip && channel) {
            channel->clip = clip;
            channel->Play();
        }
    });
}

void AudioManager::PlaySound(AudioClip* clip) {
    if (!clip || !isSoundOn) return;
    Log::Info("Play sound fx:", clip->name());
    StartEffect([&] {
        if (AudioSource* channel = EffectsChannel()) {
            channel->clip = clip;
            channel->Play();
        }
    });
}

void AudioManager::IsMusicChange() {
    isMusicOn = !isMusicOn;
    PlayerPrefs::SetInt(PREF_MUSIC, isMusicOn ? 1 : 0);
    // The new setting is stored by now, so the choice is kept even without a music channel.
    if (!musicSource) return;
    if (isMusicOn && !musicSource->isPlaying())
        musicSource->Play();
    else if (!isMusicOn && musicSource->isPlaying())
        musicSource->Pause();
}

// Touches no channel: the effect methods read the flag on entry, so the next request follows the
// new setting.
void AudioManager::IsSoundChange() {
    isSoundOn = !isSoundOn;
    PlayerPrefs::SetInt(PREF_SOUND, isSoundOn ? 1 : 0);
}

}  // namespace lb
