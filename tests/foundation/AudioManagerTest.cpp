// The audio manager on the dummy driver: switches and their keys, the clip table, layered effects, music
// while it is off, missing clips and delayed effects.
#include <gtest/gtest.h>

#include "foundation/AudioConfig.h"
#include "foundation/AudioManager.h"
#include "foundation/FoundationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/EngineTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Clock.h"
#include "support/TestSupport.h"

namespace lb {
namespace {

// Built once, on first use, and kept for the rest of the process, because the engine options hold
// only its address.
const TypeRegistry& Types() {
    static TypeRegistry r = [] {
        TypeRegistry t;
        RegisterEngineTypes(t);
        RegisterFoundationTypes(t);
        return t;
    }();
    return r;
}

// Fixture with generated sound files and two clip tables. Each test makes its own manager with
// MakeManager, then checks the mixer's channel counts, the log and the stored switches.
class AudioManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Ten-second clips, so that nothing ends on its own while a test looks.
        for (const char* name : {"menu", "game", "wrong", "wrong-too", "win"})
            test::WriteWav(content.path() / "audio" / (std::string(name) + ".wav"), 10);
        // CLICK_WRONG is listed twice to test which row wins, and the in-level track gives its
        // type as the number 101 to show that numbers are accepted beside names. UI_FAIL is left
        // out on purpose for the missing-type test.
        test::WriteFile(content.path() / "config/AudioConfig.json",
                        R"({"class": "AudioConfig", "audioDataSet": [
            {"audioType": "BG_MUSIC", "audioClip": "asset:audio/menu.wav"},
            {"audioType": "CLICK_WRONG", "audioClip": "asset:audio/wrong.wav"},
            {"audioType": 101, "audioClip": "asset:audio/game.wav"},
            {"audioType": "CLICK_WRONG", "audioClip": "asset:audio/wrong-too.wav"},
            {"audioType": "UI_WIN", "audioClip": "asset:audio/win.wav"}]})");
        // A table without the in-level track, for the case where music is asked for and has no
        // clip.
        test::WriteFile(content.path() / "config/MenuOnly.json", R"({"class": "AudioConfig", "audioDataSet": [
            {"audioType": "BG_MUSIC", "audioClip": "asset:audio/menu.wav"}]})");
        Start();
    }
    void Start(const std::string& dataDir = "") {
        EngineOptions options;
        options.contentDir = content.str();
        options.types = &Types();
        options.dataDir = dataDir;
        // SetUp has already started an engine when a test calls Start again, so the running one is
        // stopped first. This also runs when no engine is up, on the first call and after a test's
        // own StopEngine.
        StopEngine();
        StartEngine(options);
    }
    /// A manager with its music source on its own object, as the start-up scene has it.
    AudioManager* MakeManager(const char* config = "config/AudioConfig.json") {
        GameObject* g = engine().scene().CreateGameObject("AudioManager");
        // Kept inactive until the clip table and the music source are assigned, so that the
        // manager does not start without them.
        g->SetActive(false);
        AudioSource* music = g->AddComponent<AudioSource>();
        auto* m = g->AddComponent<AudioManager>();
        m->audioConfig = engine().assets().Load<AudioConfig>(config);
        m->musicSource = music;
        g->SetActive(true);
        return m;
    }
    // Tests compare this pointer with the manager's clip, which works because loading the same
    // path again gives the same object.
    AudioClip* Clip(const char* name) {
        return engine().assets().Load<AudioClip>(std::string("audio/") + name + ".wav");
    }
    AudioMixer& mixer() { return engine().audio(); }

    test::TempDir content;
};

TEST_F(AudioManagerTest, FirstStartHasBothSwitchesOnAndStoresNothingUntilOneIsToggled) {
    AudioManager* m = MakeManager();
    EXPECT_TRUE(m->IsSoundOn());
    EXPECT_TRUE(m->IsMusicOn());
    m->PlayMusicBG();
    m->PlayOnceShoot(AudioType::UI_WIN, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::PREF_SOUND));
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioManager::PREF_MUSIC));

    m->IsSoundChange();
    EXPECT_FALSE(m->IsSoundOn());
    // The keys are spelled out here instead of using the constants, so changing a constant, which
    // would lose players' stored settings, fails the test. The fallback of -1 tells a stored 0
    // from no value.
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_SETTING", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("MUSIC_SETTING"));
    // The two channels are the menu music and the win effect started above; switching sound off
    // affects only later requests.
    EXPECT_EQ(mixer().ChannelsPlaying(), 2) << "effects already sounding are not cut";
    m->IsSoundChange();
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_SETTING", -1), 1);
}

TEST_F(AudioManagerTest, TheSwitchesSurviveARestartOnTheSameDataFolder) {
    test::TempDir data;
    Start(data.str());
    AudioManager* m = MakeManager();
    m->IsSoundChange();
    m->IsMusicChange();
    StopEngine();

    Start(data.str());
    m = MakeManager();
    // Without this check, the two lines below could not show that the values were read from the
    // store.
    ASSERT_TRUE(PlayerPrefs::HasKey(AudioManager::PREF_SOUND));
    EXPECT_FALSE(m->IsSoundOn());
    EXPECT_FALSE(m->IsMusicOn());
    log_.Clear();
    m->PlayOnceShoot(AudioType::UI_WIN, 1);
    m->PlayMusicBG();
    EXPECT_EQ(mixer().ChannelsPlaying(), 0) << "both off: no effect, and the menu track only installed";
    EXPECT_FALSE(log_.Has("Play sound fx", LogLevel::Info));
    // The menu track was requested while music was off, so turning it on must start that track
    // without another PlayMusicBG.
    m->IsMusicChange();
    EXPECT_TRUE(m->musicSource->isPlaying());
}

TEST_F(AudioManagerTest, TheFirstRowOfATypeWinsAndAMissingTypeIsLogged) {
    AudioManager* m = MakeManager();
    // "wrong" stands before "wrong-too" in the table. The clips are compared by identity, not by
    // name or length.
    EXPECT_EQ(m->GetClip(AudioType::CLICK_WRONG), Clip("wrong"));
    EXPECT_EQ(m->GetClip(AudioType::GAME_MUSIC), Clip("game")) << "a type given by its number";
    EXPECT_TRUE(log_.lines().empty());

    EXPECT_EQ(m->GetClip(AudioType::UI_FAIL), nullptr);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"Missing audio type :UI_FAIL"});
    log_.Clear();
    m->PlayOnceShoot(AudioType::UI_FAIL, 1);
    EXPECT_TRUE(log_.Has("Missing audio type :UI_FAIL"));
    EXPECT_EQ(mixer().ChannelsPlaying(), 0) << "nothing to play";
}

TEST_F(AudioManagerTest, NoneAndSoundOffPlayNothingAndLogNothing) {
    AudioManager* m = MakeManager();
    m->PlayOnceShoot(AudioType::NONE, 1);
    m->PlayOnceShoot(AudioType::NONE, 1, 0.5f);
    // A step is a sixtieth of a second, so 60 steps pass well beyond the half-second delay. A
    // delayed NONE that was merely postponed would have logged or played by now.
    Steps(60);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
    // The effects source is created on first real use, so its absence shows that NONE is turned
    // away before any work is done.
    EXPECT_FALSE(m->soundSource) << "not even the effects channel is made";

    m->IsSoundChange();
    m->PlayOnceShoot(AudioType::CLICK_WRONG, 1);
    m->PlaySound(AudioType::CLICK_WRONG);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
}

TEST_F(AudioManagerTest, EffectsInOneFrameLayerOnTheirOwnChannels) {
    AudioManager* m = MakeManager();
    m->PlayOnceShoot(AudioType::CLICK_WRONG, 1);
    m->PlayOnceShoot(AudioType::CLICK_WRONG, 1);
    // Two identical effects in one frame each take a channel of their own; the second neither
    // restarts nor replaces the first.
    EXPECT_EQ(mixer().ChannelsPlaying(), 2) << "both sound at once";
    EXPECT_EQ(log_.Count("Play sound fx:CLICK_WRONG", LogLevel::Info), 2);
    ASSERT_TRUE(m->soundSource) << "the effects channel was made when first needed";
    EXPECT_EQ(m->soundSource->gameObject(), m->gameObject());
    EXPECT_NE(m->soundSource.Get(), m->musicSource.Get());

    // PlaySound replaces the sound on the effects channel instead; NONE is not skipped there.
    m->PlaySound(AudioType::CLICK_WRONG);
    m->PlaySound(AudioType::UI_WIN);
    // Three channels: the two layered effects, plus one for PlaySound, whose second call replaced
    // the first on the same source.
    EXPECT_EQ(mixer().ChannelsPlaying(), 3);
    EXPECT_EQ(m->soundSource->clip.Get(), Clip("win"));
    m->PlaySound(AudioType::NONE);
    EXPECT_TRUE(log_.Has("Play sound fx:NONE", LogLevel::Info));
    EXPECT_TRUE(log_.Has("Missing audio type :NONE"));
}

TEST_F(AudioManagerTest, MusicAskedForWhileOffIsInstalledAndPlaysWhenTurnedOn) {
    AudioManager* m = MakeManager();
    m->PlayMusicBG();
    EXPECT_TRUE(log_.Has("PlayMusicBG"));
    EXPECT_TRUE(m->musicSource->isPlaying());
    EXPECT_TRUE(m->musicSource->loop);
    EXPECT_FLOAT_EQ(m->musicSource->volume, 0.85f);

    m->IsMusicChange();
    EXPECT_FALSE(m->musicSource->isPlaying()) << "turning music off pauses it";
    // The track is paused and not stopped, so it still holds its channel in the mixer.
    EXPECT_EQ(mixer().ChannelsPaused(), 1);
    m->PlayGameMG();
    EXPECT_TRUE(log_.Has("PlayGameMG"));
    EXPECT_FALSE(m->musicSource->isPlaying()) << "installed silently";
    EXPECT_EQ(m->musicSource->clip.Get(), Clip("game"));

    m->IsMusicChange();
    EXPECT_TRUE(m->musicSource->isPlaying()) << "the in-level track, not the menu one";
    EXPECT_EQ(mixer().ChannelsPlaying(), 1);
    // Installing the game track must also have released the paused menu track; otherwise one
    // paused channel would be left over here.
    EXPECT_EQ(mixer().ChannelsPaused(), 0);
}

TEST_F(AudioManagerTest, AMissingMusicClipStopsTheMusicAndLogsBothLines) {
    AudioManager* m = MakeManager("config/MenuOnly.json");
    m->PlayMusicBG();
    ASSERT_TRUE(m->musicSource->isPlaying());
    m->PlayGameMG();
    // The menu track was playing before the failed request, so a missing clip ends the current
    // music and does not leave it running.
    EXPECT_FALSE(m->musicSource->isPlaying());
    EXPECT_EQ(mixer().ChannelsPlaying(), 0);
    // The first line is the one the clip lookup logs for any missing type; the second is added
    // when the music request finds it has no clip.
    EXPECT_TRUE(log_.Has("Missing audio type :GAME_MUSIC"));
    EXPECT_TRUE(log_.Has("Miss AudioType :GAME_MUSIC"));
}

TEST_F(AudioManagerTest, ADelayedEffectWaitsGameTime) {
    AudioManager* m = MakeManager();
    // At half speed, the delay of 0.5 s of game time takes 1 s of real time, which is 60 steps.
    // After 59 steps only about 0.49 s of game time has passed, so the effect must still be
    // waiting.
    Time::SetTimeScale(0.5f);
    m->PlayOnceShoot(AudioType::UI_WIN, 1, 0.5f);
    Steps(59);
    EXPECT_EQ(mixer().ChannelsPlaying(), 0) << "a second of real time is only half a second of game time";
    EXPECT_FALSE(log_.Has("Play sound fx", LogLevel::Info));
    Step();
    EXPECT_EQ(mixer().ChannelsPlaying(), 1);
    EXPECT_TRUE(log_.Has("Play sound fx:UI_WIN", LogLevel::Info));

    // With a delay of 0 the effect sounds within the call itself; no step is taken before the
    // check.
    m->PlayOnceShoot(AudioType::UI_WIN, 1, 0);
    EXPECT_EQ(mixer().ChannelsPlaying(), 2) << "no delay: at once";
}

}  // namespace
}  // namespace lb
