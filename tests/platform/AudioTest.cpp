// The sound device, clips and audio sources on the dummy driver, where channels play in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/device/Lifecycle.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateIO.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// The engine options keep only a pointer to the registry, so it is a function static: built on
// first use and alive for as long as any engine in these tests.
const TypeRegistry& Types() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        return t;
    }();
    return r;
}

class AudioTest : public test::EngineTest {
protected:
    // The engine is started here with its own options instead of through the base SetUp, because
    // it needs the temporary content folder and the type registry. The two 10 s clips outlast a
    // test, so channel counts stay steady, while the 0.05 s blip is short enough to wait for.
    void SetUp() override {
        test::WriteWav(content.path() / "audio/long.wav", 10);
        test::WriteWav(content.path() / "audio/other.wav", 10, 660);
        test::WriteWav(content.path() / "audio/blip.wav", 0.05f);
        // Both noise files begin with the marker of their format, so the failure has to come from
        // decoding the contents and not merely from an unknown extension.
        test::WriteFile(content.path() / "audio/noise.wav", "RIFF but not really a wave file");
        test::WriteFile(content.path() / "audio/noise.ogg", "OggS and nothing after it");
        EngineOptions options;
        options.contentDir = content.str();
        options.types = &Types();
        StartEngine(options);
        longClip = engine().assets().Load<AudioClip>("audio/long.wav");
        otherClip = engine().assets().Load<AudioClip>("audio/other.wav");
        blip = engine().assets().Load<AudioClip>("audio/blip.wav");
        ASSERT_TRUE(longClip && otherClip && blip);
    }
    // Each source gets a game object of its own, so a test can deactivate or destroy one without
    // touching another. Nothing sounds until Play is called.
    AudioSource* MakeSource(const char* name, AudioClip* clip, bool loop = false) {
        auto* s = engine().scene().CreateGameObject(name)->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    AudioMixer& mixer() { return engine().audio(); }
    /// Waits real time (the dummy driver plays at the wall clock's pace) until `done` or two seconds.
    template <class F>
    bool WaitFor(F done) {
        // The steady clock keeps the limit right even if the system time changes during the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The condition is asked once more, so one that comes true just as the time runs out still
        // counts as success.
        return done();
    }

    test::TempDir content;
    AudioClip* longClip = nullptr;
    AudioClip* otherClip = nullptr;
    AudioClip* blip = nullptr;
};

TEST_F(AudioTest, ClipsLoadByExtensionAndUnreadableOnesNameTheirFile) {
    EXPECT_EQ(longClip->name(), "long");
    EXPECT_NEAR(longClip->length(), 10, 0.01);
    // A second load of the same path must return the same pointer, not an equal copy.
    EXPECT_EQ(engine().assets().Load<AudioClip>("audio/long.wav"), longClip) << "loaded once";

    // A file that is missing and one that cannot be decoded are reported alike: no asset, and
    // exactly one line that holds the path and the reason.
    for (const char* bad : {"audio/noise.wav", "audio/noise.ogg", "audio/missing.wav"}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(engine().assets().Load(bad, &errors)) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find(bad), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("not a readable sound"), std::string::npos) << errors[0];
    }

    std::vector<std::string> errors;
    // The "asset:" reference goes through the same asset database as the fixture's loads, so the
    // component must end up with the very clip that otherClip points to.
    auto prefab = ReadTemplate(R"({"objects": [{"name": "Music", "components": [
        {"class": "AudioSource", "clip": "asset:audio/other.wav", "volume": 0.5, "loop": true}]}]})",
                               "scene.json", ContentEnv{&Types(), &engine().assets()}, errors);
    ASSERT_TRUE(prefab) << errors.front();
    auto* source = prefab->root()->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip.Get(), otherClip);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
}

TEST_F(AudioTest, PlayPauseAndStopDriveTheSourcesOwnChannel) {
    // Looping rules out that the clip ends by itself, so every change of state below comes from a
    // call.
    AudioSource* music = MakeSource("Music", longClip, true);
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(mixer().ChannelsPlaying(), 1);

    // A paused source reports that it is not playing, yet it keeps its channel, which the mixer
    // counts as paused.
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(mixer().ChannelsPaused(), 1);
    music->Play();
    EXPECT_TRUE(music->isPlaying()) << "Play after Pause starts again";
    EXPECT_EQ(mixer().ChannelsPaused(), 0);

    // Assigning a clip leaves the channel alone; the source reads the field again only at the next
    // Play.
    music->clip = otherClip;
    EXPECT_TRUE(music->isPlaying()) << "the playing clip sounds on until the next Play";
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(mixer().ChannelsPlaying(), 1) << "Play replaces the clip on the same channel";

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
    // Stop has already given up the channel, so there is nothing left for Pause to hold and the
    // paused count stays at zero.
    music->Pause();
    EXPECT_EQ(mixer().ChannelsPaused(), 0) << "pausing a stopped source does nothing";

    // Play without a clip is a quiet no-op: it starts nothing and, as the last check shows, logs
    // no error.
    music->clip = nullptr;
    music->Play();
    EXPECT_FALSE(music->isPlaying()) << "nothing to play";
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(AudioTest, OneShotsLayerOnFreeChannelsWithoutInterruptingTheSource) {
    AudioSource* source = MakeSource("Effects", longClip, true);
    source->Play();
    // Each one-shot takes a channel besides the source's own, so one looping clip and two
    // one-shots make three. The null clip below takes none.
    source->PlayOneShot(otherClip);
    source->PlayOneShot(otherClip, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer().ChannelsPlaying(), 3);
    source->PlayOneShot(nullptr);
    EXPECT_EQ(mixer().ChannelsPlaying(), 3);

    // More layered sounds than the device started with: it takes more channels.
    for (int i = 0; i < AudioMixer::kStartChannels; ++i) source->PlayOneShot(otherClip);
    // The three earlier sounds are 10 s clips or loops and still run, so the total is the starting
    // number plus three and the pool must have grown.
    EXPECT_EQ(mixer().ChannelsPlaying(), AudioMixer::kStartChannels + 3);
    EXPECT_TRUE(source->isPlaying());

    // At the limit, the oldest one-shot gives way; the source's own channel is never taken.
    for (int i = 0; i < AudioMixer::kMaxChannels; ++i) source->PlayOneShot(otherClip);
    // The loop asks for kMaxChannels more sounds on top of those already running. The count stops
    // at the limit with every channel busy, because each further one-shot replaces an older one.
    EXPECT_EQ(mixer().ChannelCount(), AudioMixer::kMaxChannels);
    EXPECT_EQ(mixer().ChannelsPlaying(), AudioMixer::kMaxChannels);
    EXPECT_TRUE(source->isPlaying());

    // Destroying the source stops its clip; its one-shots ring out.
    engine().scene().DestroyImmediate(source->gameObject());
    // Exactly one channel falls silent, the one that belonged to the source.
    EXPECT_EQ(mixer().ChannelsPlaying(), AudioMixer::kMaxChannels - 1);
}

TEST_F(AudioTest, AClipEndsUnlessItLoopsAndOnlyActiveSourcesPlay) {
    AudioSource* once = MakeSource("Once", blip);
    AudioSource* looped = MakeSource("Looped", blip, true);
    once->Play();
    looped->Play();
    // No frame is stepped here: the clip ends in real time on the driver, and isPlaying has to
    // notice that by itself. The looped source uses the same 50 ms clip, so it has outlived at
    // least one full pass by then.
    EXPECT_TRUE(WaitFor([&] { return !once->isPlaying(); })) << "a 50 ms clip ends";
    EXPECT_TRUE(looped->isPlaying());

    looped->gameObject()->SetActive(false);
    // The other source has already ended, so the zero below comes from the deactivation alone.
    EXPECT_FALSE(looped->isPlaying()) << "deactivating stops the clip";
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
    // Play on an inactive object takes no channel and leaves a log line with the object's name
    // instead of failing silently.
    looped->Play();
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
    EXPECT_TRUE(log_.Has("AudioSource on 'Looped' cannot play while it is inactive or disabled"));
}

TEST_F(AudioTest, AppPauseHoldsEverySoundAndResumeRestoresThePreviousState) {
    AudioSource* music = MakeSource("Music", longClip, true);
    AudioSource* held = MakeSource("Held", otherClip, true);
    AudioSource* late = MakeSource("Late", otherClip);
    music->Play();
    held->Play();
    held->Pause();
    music->PlayOneShot(otherClip);
    // A paused channel still counts as playing: music, held and the one-shot make three, and held
    // is also the single paused one.
    ASSERT_EQ(mixer().ChannelsPlaying(), 3);
    ASSERT_EQ(mixer().ChannelsPaused(), 1);

    // The app's pause holds channels without changing what a source reports, so isPlaying answers
    // for the game's own Play and Pause calls, not for the raw channel.
    engine().lifecycle().PostPause(true);
    EXPECT_EQ(mixer().ChannelsPaused(), 3) << "everything sounding is held";
    EXPECT_TRUE(music->isPlaying()) << "for the game, the music still plays";
    // The new channel is held from the start, which raises the paused count from three to four.
    late->Play();
    EXPECT_EQ(mixer().ChannelsPaused(), 4) << "a sound started in the background waits for the resume";

    // Resume must release only what the app's pause held. Releasing every channel would also wake
    // the source that the game had paused before.
    engine().lifecycle().PostPause(false);
    EXPECT_EQ(mixer().ChannelsPlaying(), 4);
    EXPECT_EQ(mixer().ChannelsPaused(), 1) << "the source the game paused stays paused";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    EXPECT_FALSE(held->isPlaying());
}

TEST(AudioDevice, WithoutAWorkingDriverTheDummyOneTakesOver) {
    // The capture is created before the engine, since the fallback line is logged while the engine
    // starts.
    test::LogCapture log;
    {
        EngineOptions options;
        options.audioDriver = "no-such-driver";
        Engine engine(options);
        ASSERT_TRUE(engine.audio().ok());
        EXPECT_EQ(engine.audio().driver(), "dummy");
        EXPECT_TRUE(log.Has("Audio: no sound device", LogLevel::Info));
    }
    // The lines of the first engine, already gone with its scope, must be dropped, or the check
    // for an empty log below would fail.
    log.Clear();
    EngineOptions options;
    options.audioDriver = "dummy";
    Engine engine(options);
    EXPECT_EQ(engine.audio().driver(), "dummy");
    EXPECT_TRUE(log.lines().empty()) << "asked for by name, the dummy driver is no fallback";
}

}  // namespace
}  // namespace lb
