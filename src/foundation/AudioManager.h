// AudioManager: the scene singleton that plays the game's music and sound effects, with the sound and music
// switches of the preference store.
#pragma once

#include <functional>

#include "foundation/AudioType.h"
#include "foundation/Singleton.h"

namespace lb {

class AudioClip;
class AudioConfig;
class AudioSource;

/// One music channel plays one looping track at a time; effects are layered on the effects channel. A music
/// request always installs its track, also while music is off: it starts when music is turned on.
class AudioManager : public Singleton<AudioManager> {
public:
    LB_OBJECT(AudioManager, Singleton<AudioManager>)
    static void Reflect(FieldsOf<AudioManager>& f);

    /// Preference-store keys of the two switches: integers, 1 on and 0 off, on when absent.
    static constexpr const char* PREF_SOUND = "SOUND_SETTING";
    static constexpr const char* PREF_MUSIC = "MUSIC_SETTING";
    static constexpr float kMusicVolume = 0.85f;

    Ref<lb::AudioConfig> audioConfig;
    bool isMusicOn = true;
    bool isSoundOn = true;
    /// The effects channel; made on the manager's own object when an effect finds it missing.
    Ref<AudioSource> soundSource;
    /// The music channel, from content.
    Ref<AudioSource> musicSource;

    lb::AudioConfig* AudioConfig() const { return audioConfig.Get(); }
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundOn() const { return isSoundOn; }

    /// Reads the two switches, then builds the clip table's map.
    void OnInit() override;
    /// The clip of `audioType` from the configuration ("Missing audio type :<name>" when it has none).
    AudioClip* GetClip(AudioType audioType) const;

    /// Installs the track on the music channel with this volume and loop flag and, if music is on, starts it
    /// from its beginning. Without a clip: stops the music channel and logs "Miss AudioType :<name>".
    void PlayMusic(AudioType audioType, float volume, bool isLoop);
    /// The menu music (logs "PlayMusicBG").
    void PlayMusicBG();
    /// The in-level music (logs "PlayGameMG").
    void PlayGameMG();
    void StopMusic();

    /// The effect call of the game: nothing for NONE or while sound is off; otherwise logs
    /// "Play sound fx:<name>" and plays the clip once, layered over effects still sounding.
    void PlayOnceShoot(AudioType type, float volume);
    /// The same `timeDelay` seconds of game time later (a timed task on the manager), or at once when it is
    /// not positive.
    void PlayOnceShoot(AudioType type, float volume, float timeDelay);
    /// A given clip at full volume; nothing without one.
    void PlayOnceShoot(AudioClip* clip);
    /// Like PlayOnceShoot, but the new sound replaces the one on the effects channel instead of layering
    /// over it. NONE is not skipped (its missing clip is logged).
    void PlaySound(AudioType type);
    void PlaySound(AudioClip* clip);

    /// Flips music and stores it; turned on, starts the music channel if it is not playing, turned off,
    /// pauses it.
    void IsMusicChange();
    /// Flips sound and stores it; effects already sounding go on.
    void IsSoundChange();

private:
    AudioSource* EffectsChannel();
    /// Runs `start`, logging instead of passing on any error it raises.
    static void StartEffect(const std::function<void()>& start);
};

}  // namespace lb
