// The sound device: opening with a fallback to the dummy driver, channel bookkeeping, and the app's pause.
#include "platform/audio/AudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/device/Lifecycle.h"
#include "platform/log/Log.h"

namespace lb {
namespace {
// The rate of the game's clips: decoding them never resamples, which would blur a looping track's seam. The
// system converts the mixed stream to the hardware's rate.
constexpr int kRate = 22050;
constexpr int kBufferFrames = 512;  // about 23 ms
// The silent driver sleeps one buffer per mix and two more when it closes: a short one keeps a headless
// run's exit from waiting 46 ms for nothing. Nobody hears it either, so it mixes in mono, the clips' own
// layout, and decoding them converts nothing (half the memory, a third of a headless start-up).
constexpr int kDummyBufferFrames = 64;
constexpr int kGrowBy = 8;
constexpr const char* kDummyDriver = "dummy";

int MixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioMixer::AudioMixer(const std::string& driver, Lifecycle& lifecycle) : lifecycle_(lifecycle) {
    std::string why;
    if (!Open(driver, why) && driver != kDummyDriver) {
        Log::Info("Audio: no sound device (", why, "); the game plays in silence");
        Open(kDummyDriver, why);
    }
    if (!open_) {
        Log::Error("Audio: cannot open even the dummy sound driver: ", why);
        return;
    }
    Mix_AllocateChannels(kStartChannels);
    claimed_.assign(kStartChannels, false);
    started_.assign(kStartChannels, 0);
    appPaused_ = lifecycle_.IsPaused();
    pauseListener_ = Action<bool>::Bind(nullptr, [this](bool paused) { OnAppPause(paused); });
    lifecycle_.onPause.Add(pauseListener_);
}

AudioMixer::~AudioMixer() {
    if (!open_) return;
    lifecycle_.onPause.Remove(pauseListener_);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::Open(const std::string& driver, std::string& why) {
    // The hint outranks SDL_AUDIODRIVER from the environment only while the device opens.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const bool init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!init) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    const bool silent = driver == kDummyDriver;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, silent ? 1 : 2,
                      silent ? kDummyBufferFrames : kBufferFrames) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    return true;
}

int AudioMixer::FreeSharedChannel() {
    const int count = ChannelCount();
    for (int ch = 0; ch < count; ++ch)
        if (!claimed_[ch] && !Mix_Playing(ch)) return ch;
    if (count < kMaxChannels) {
        const int grown = std::min(kMaxChannels, count + kGrowBy);
        Mix_AllocateChannels(grown);
        claimed_.resize(grown, false);
        started_.resize(grown, 0);
        return count;
    }
    int oldest = -1;
    for (int ch = 0; ch < count; ++ch)
        if (!claimed_[ch] && (oldest < 0 || started_[ch] < started_[oldest])) oldest = ch;
    if (oldest >= 0) Stop(oldest);
    return oldest;
}

int AudioMixer::ClaimChannel() {
    if (!open_) return -1;
    const int ch = FreeSharedChannel();
    if (ch >= 0) claimed_[ch] = true;
    return ch;
}

void AudioMixer::ReleaseChannel(int channel) {
    if (!open_ || channel < 0 || channel >= ChannelCount()) return;
    Stop(channel);
    claimed_[channel] = false;
}

void AudioMixer::Started(int channel) {
    started_[channel] = ++serial_;
    if (appPaused_) {
        Mix_Pause(channel);
        pausedByApp_.insert(channel);
    } else {
        Mix_Resume(channel);  // a channel paused before it was halted keeps its pause flag
        pausedByApp_.erase(channel);
    }
}

void AudioMixer::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!open_ || channel < 0 || channel >= ChannelCount() || !clip.chunk()) return;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play \"", clip.name(), "\": ", Mix_GetError());
        return;
    }
    Started(channel);
}

void AudioMixer::Pause(int channel) {
    if (!open_ || channel < 0 || channel >= ChannelCount()) return;
    Mix_Pause(channel);
    pausedByApp_.erase(channel);
}

void AudioMixer::Stop(int channel) {
    if (!open_ || channel < 0 || channel >= ChannelCount()) return;
    Mix_HaltChannel(channel);
    pausedByApp_.erase(channel);
}

void AudioMixer::SetVolume(int channel, float volume) {
    if (open_ && channel >= 0 && channel < ChannelCount()) Mix_Volume(channel, MixVolume(volume));
}

bool AudioMixer::IsPlaying(int channel, const AudioClip& clip) const {
    if (!open_ || channel < 0 || channel >= ChannelCount() || !clip.chunk()) return false;
    return Mix_Playing(channel) && Mix_GetChunk(channel) == clip.chunk();
}

int AudioMixer::PlayOneShot(const AudioClip& clip, float volume) {
    if (!open_ || !clip.chunk()) return -1;
    const int ch = FreeSharedChannel();
    if (ch < 0) return -1;
    Play(ch, clip, volume, false);
    return ch;
}

int AudioMixer::ChannelsPlaying() const {
    return open_ ? Mix_Playing(-1) : 0;
}

int AudioMixer::ChannelsPaused() const {
    int n = 0;
    if (open_)
        for (int ch = 0; ch < ChannelCount(); ++ch) n += Mix_Playing(ch) && Mix_Paused(ch) ? 1 : 0;
    return n;
}

void AudioMixer::OnAppPause(bool paused) {
    appPaused_ = paused;
    if (paused) {
        for (int ch = 0; ch < ChannelCount(); ++ch) {
            if (Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                pausedByApp_.insert(ch);
            }
        }
    } else {
        for (int ch : pausedByApp_) Mix_Resume(ch);
        pausedByApp_.clear();
    }
}

}  // namespace lb
