// AudioMixer: the engine's sound device on SDL_mixer. Channels of their own for audio sources, shared
// channels for layered one-shot sounds, and the app's pause.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Action.h"

namespace lb {

class AudioClip;
class Lifecycle;

/// Opened once per engine, on first use (Engine::audio()). The driver asked for is tried first ("dummy" for
/// headless runs; empty for the system's own); when the device cannot be opened with it, SDL's dummy driver
/// takes its place, so the game runs on in silence with every mixer call still made. Volumes go from 0 to 1.
///
/// App pause (Lifecycle::onPause) pauses every channel that is sounding; resume restarts exactly those, so a
/// channel the game had paused stays paused. Sounds started while the app is paused start paused and sound
/// from the resume on. Main thread only.
class AudioMixer {
public:
    static constexpr int kStartChannels = 16;
    /// More channels are added when every shared one is busy, up to this many; then the oldest one-shot is
    /// cut.
    static constexpr int kMaxChannels = 64;

    AudioMixer(const std::string& driver, Lifecycle& lifecycle);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// False only when not even the dummy driver could be opened (then every call does nothing).
    bool ok() const { return open_; }
    /// The SDL driver in use ("dummy", "pulseaudio", "alsa", ...); empty when closed.
    const std::string& driver() const { return driver_; }

    /// A channel for one source alone, kept until ReleaseChannel; -1 when the device is closed.
    int ClaimChannel();
    /// Stops the channel and returns it to the shared ones.
    void ReleaseChannel(int channel);
    /// Starts `clip` from its beginning on a claimed channel, replacing whatever it was playing.
    void Play(int channel, const AudioClip& clip, float volume, bool loop);
    void Pause(int channel);
    void Stop(int channel);
    void SetVolume(int channel, float volume);
    /// The channel holds `clip` and has not finished it (paused or not).
    bool IsPlaying(int channel, const AudioClip& clip) const;

    /// Plays `clip` once on a free shared channel, over whatever else sounds. The channel, or -1.
    int PlayOneShot(const AudioClip& clip, float volume);

    /// Channels holding a sound that has not finished, paused ones included.
    int ChannelsPlaying() const;
    int ChannelsPaused() const;
    int ChannelCount() const { return int(claimed_.size()); }
    bool appPaused() const { return appPaused_; }

private:
    bool Open(const std::string& driver, std::string& why);
    int FreeSharedChannel();
    void Started(int channel);
    void OnAppPause(bool paused);

    Lifecycle& lifecycle_;
    Action<bool> pauseListener_;
    bool open_ = false, appPaused_ = false;
    std::string driver_;
    std::vector<bool> claimed_;
    std::vector<std::uint64_t> started_;  // order in which the channels last started, for cutting
    std::uint64_t serial_ = 0;
    std::set<int> pausedByApp_;
};

}  // namespace lb
