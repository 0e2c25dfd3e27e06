// The audio manager in a booted game (the tests run with SDL_AUDIODRIVER=dummy or silent): the
// stored switches and volumes, the start-up and house music, the music switch, house music
// changes, the sound pool under tap spam, voices and the manager's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/AudioManager.h"
#include "core/GameBoot.h"
#include "core/GameLog.h"
#include "core/UIMgr.h"
#include "data/save/StorageUtil.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

// Each test boots a whole game through BootFixture and steps it by hand, then reads the result
// from two sides: the AudioManager's own record (switches, music name, units) and the engine's
// audio system in runtime. The two can differ, for instance when music is off and only the name
// changes, so many tests check both. The manager and its store are reached through static
// accessors, so the helpers here are only valid once MakeApp or Boot has run.
class AudioManagerTest : public BootFixture {
  protected:
    // Steps the game until the UIMenu panel exists, for at most 600 frames, which is 20 simulated
    // seconds at 30 frames a second. It stops at the first frame that has the panel, so a test
    // starts with the house music already chosen.
    void Boot() {
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        // A failed ASSERT returns from Boot only, not from the test that called it, so the test's
        // next lines still run after a failed boot.
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    AudioManager& Audio() { return *AudioManager::Instance(); }
    engine::KeyValueStore& Store() { return *StorageUtil::Store(); }
    // Counts how often a clip was started, by its full resource name such as "Audio/coins". The
    // list also holds what the boot itself played, so a count of 0 means not once since the start.
    int Played(const std::string& iSound) {
        const auto& played = Audio().PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), iSound));
    }
};

TEST_F(AudioManagerTest, StoredSettingsReadAsTheirKindWithDefaults) {
    Boot();
    // One stored state and what must be read from it. The last field is the exact number of
    // warnings: a value of the wrong kind or out of range costs one, while an integer switch other
    // than 1 is simply off and costs none.
    struct Case {
        const char* name;
        std::function<void(engine::KeyValueStore&)> store;
        bool soundOn;
        float soundVolume;
        int warnings;
    };
    // Out-of-range volumes go to the nearer end, 3.5 to 1 and -2 to 0. NaN has no nearer end and
    // reads as the default 1, as text does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"nothing stored", [](engine::KeyValueStore&) {}, true, 1.0f, 0},
        {"switch 1, volume 0.25",
         [](engine::KeyValueStore& s) {
             s.SetInt(AudioManager::KEY_SOUND_ON, 1);
             s.SetFloat(AudioManager::KEY_SOUND_VOLUME, 0.25f);
         },
         true, 0.25f, 0},
        {"switch 0", [](engine::KeyValueStore& s) { s.SetInt(AudioManager::KEY_SOUND_ON, 0); },
         false, 1.0f, 0},
        {"switch 2 reads off",
         [](engine::KeyValueStore& s) { s.SetInt(AudioManager::KEY_SOUND_ON, 2); }, false, 1.0f, 0},
        {"text for a switch",
         [](engine::KeyValueStore& s) { s.SetString(AudioManager::KEY_SOUND_ON, "yes"); }, true,
         1.0f, 1},
        {"NaN volume",
         [nan](engine::KeyValueStore& s) { s.SetFloat(AudioManager::KEY_SOUND_VOLUME, nan); }, true,
         1.0f, 1},
        {"volume above 1",
         [](engine::KeyValueStore& s) { s.SetFloat(AudioManager::KEY_SOUND_VOLUME, 3.5f); }, true,
         1.0f, 1},
        {"volume below 0",
         [](engine::KeyValueStore& s) { s.SetFloat(AudioManager::KEY_SOUND_VOLUME, -2.0f); }, true,
         0.0f, 1},
        {"text for a volume",
         [](engine::KeyValueStore& s) { s.SetString(AudioManager::KEY_SOUND_VOLUME, "loud"); },
         true, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All six keys are cleared before each case, since the boot and the case before share the
        // same store. The music and voice keys stay absent, which is why their checks below expect
        // the defaults.
        for (const char* key : {AudioManager::KEY_SOUND_ON, AudioManager::KEY_MUSIC_ON,
                                AudioManager::KEY_VOICE_ON, AudioManager::KEY_SOUND_VOLUME,
                                AudioManager::KEY_MUSIC_VOLUME, AudioManager::KEY_VOICE_VOLUME}) {
            Store().DeleteKey(key);
        }
        c.store(Store());
        // The capture starts after the boot and is new for each case, so only this one read's
        // warnings are counted.
        engine::LogCapture log;
        GameLog::SetLevel(GameLogLevel::Max);
        Audio().ReadAudioSetting();
        EXPECT_EQ(AudioManager::IsSoundOn, c.soundOn);
        EXPECT_TRUE(AudioManager::IsMusicOn);
        EXPECT_TRUE(AudioManager::IsVoiceOn);
        EXPECT_FLOAT_EQ(Audio().SoundVolume(), c.soundVolume);
        EXPECT_FLOAT_EQ(Audio().MusicVolume(), 1.0f);
        EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 1.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ReadAudioSetting()"), c.warnings);
        // The volume read is the one the engine's sound channel plays at.
        EXPECT_FLOAT_EQ(runtime->Audio().Volume(engine::AudioChannel::Sound), c.soundVolume);
    }
}

// Boot() is not used here because the first checks must run before any frame: the general music
// already plays when CreateGameController returns, and the house music replaces it by the time the
// menu is up.
TEST_F(AudioManagerTest, StartUpPlaysTheGameMusicThenTheHouseMusic) {
    MakeApp();
    GameBoot::CreateGameController(app->GetScene());
    EXPECT_EQ(Audio().GetCurrentMusicClipName(), "Audio/bgm");
    EXPECT_EQ(runtime->Audio().CurrentMusic(), "Audio/bgm");
    EXPECT_GT(AudioManager::audioClipList().size(), 40u);
    EXPECT_EQ(AudioManager::audioClipList().count("touch"), 1u);
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        Frame();
    }
    // House 1001's music, from its row's Bgm.
    EXPECT_EQ(Audio().GetCurrentMusicClipName(), "Audio/bgm_island1");
    EXPECT_EQ(runtime->Audio().CurrentMusic(), "Audio/bgm_island1");
    EXPECT_TRUE(Audio().MusicUnit()->IsPlaying());
    EXPECT_TRUE(Audio().MusicUnit()->Loop());
}

// While music is off, PlayMusic still records the requested name but starts nothing. Switching
// music on again does not resume that request: the name goes from "Audio/explore_bgm" back to the
// house's "Audio/bgm_island1".
TEST_F(AudioManagerTest, MusicSwitchKeepsTheNameAndRestartsTheHouseMusic) {
    Boot();
    Audio().SetMusicOff();
    EXPECT_FALSE(Audio().MusicUnit()->IsPlaying());
    Audio().PlayMusic("Audio/explore_bgm");
    EXPECT_EQ(Audio().GetCurrentMusicClipName(), "Audio/explore_bgm");
    EXPECT_FALSE(Audio().MusicUnit()->IsPlaying());
    // Music off with allowMusicOff: the callbacks run at once, in order.
    std::vector<std::string> calls;
    Audio().PlayMusic(
        "Audio/speed_up_bgm", true, [&calls] { calls.push_back("began"); },
        [&calls] { calls.push_back("ended"); });
    // No frame is stepped between the call and this check, so both callbacks must have run before
    // PlayMusic returned.
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(Audio().MusicUnit()->IsPlaying());

    Audio().SetMusicOn();
    EXPECT_EQ(Audio().GetCurrentMusicClipName(), "Audio/bgm_island1");
    EXPECT_TRUE(Audio().MusicUnit()->IsPlaying());
    EXPECT_EQ(Audio().MusicUnit()->Name(), "Audio/bgm_island1");
}

TEST_F(AudioManagerTest, ChangeBgmRestartsOnlyWhenAskedOrDifferent) {
    Boot();
    ASSERT_EQ(Audio().GetCurrentMusicClipName(), "Audio/bgm_island1");
    // A paused music shows whether it was started again.
    Audio().PauseMusic();
    // With true, music that is already the house's is left as it is, so the pause survives. With
    // false it is started again, which ends the pause.
    Audio().ChangeBGM(true);
    EXPECT_TRUE(Audio().MusicUnit()->IsPaused()) << "the same music started again";
    Audio().ChangeBGM(false);
    EXPECT_FALSE(Audio().MusicUnit()->IsPaused());
    EXPECT_TRUE(Audio().MusicUnit()->IsPlaying());

    // The house controller's switch: only a different music, only while changes are allowed.
    HouseController::SwitchMusic("Audio/speed_up_bgm");
    EXPECT_EQ(runtime->Audio().CurrentMusic(), "Audio/speed_up_bgm");
    // A refused switch does not even change the recorded name, unlike PlayMusic with music off.
    // The flag is static, so it is set back to true below.
    HouseController::canChangeMusic = false;
    HouseController::SwitchMusic("Audio/explore_bgm");
    EXPECT_EQ(Audio().GetCurrentMusicClipName(), "Audio/speed_up_bgm");
    HouseController::canChangeMusic = true;
    // The same argument as above now does change the music, because what plays is
    // "Audio/speed_up_bgm" and not the house's own.
    Audio().ChangeBGM(true);
    EXPECT_EQ(runtime->Audio().CurrentMusic(), "Audio/bgm_island1");
}

TEST_F(AudioManagerTest, BadMusicNamesLeaveTheMusicAlone) {
    Boot();
    struct Case {
        const char* name;
        const char* error;
    };
    // An unknown clip, a path that climbs out of the audio folder, and an empty name. The second
    // field is a piece of text that the logged error must contain.
    for (const Case& c : std::vector<Case>{{"Audio/no_such_clip", "no_such_clip"},
                                           {"Audio/../config/Config", ".."},
                                           {"", "PlayMusic()"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Audio().PlayMusic(c.name);
        EXPECT_GE(log.Count(engine::LogLevel::Error, c.error), 1);
        EXPECT_EQ(runtime->Audio().CurrentMusic(), "Audio/bgm_island1");
    }
}

TEST_F(AudioManagerTest, AClipIsDecodedOnItsFirstPlayNotAtTheStart) {
    // SDL's dummy driver: a device that plays into nothing.
    const char* set = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string previous = set != nullptr ? set : "";
    // The driver has to be chosen before Boot, which brings up the audio system that reads it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Boot();
    // The environment is put back as it was, with unset kept apart from empty, so that later tests
    // in this process get their own driver. This also runs when Boot's assertion fails, as that
    // only leaves Boot.
    if (set != nullptr) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    engine::AudioSystem& device = runtime->Audio();
    ASSERT_FALSE(device.IsSilent());
    // The start lists every clip and plays its music, and decodes none of them.
    ASSERT_GT(AudioManager::audioClipList().size(), 40u);
    for (const auto& [name, clip] : AudioManager::audioClipList()) {
        // Clips that were played during the boot may rightly be decoded, so they are left out.
        if (Played(clip.resource) == 0) {
            EXPECT_FALSE(device.IsDecoded(clip.resource)) << clip.resource;
        }
    }
    // Had the boot already played this clip, finding it decoded below would not show that the
    // first play did it.
    ASSERT_EQ(Played("Audio/congrat"), 0);
    AudioUnitPtr congrat = Audio().PlaySound("Audio/congrat");
    ASSERT_NE(congrat, nullptr);
    EXPECT_TRUE(congrat->IsPlaying());
    EXPECT_TRUE(device.IsDecoded("Audio/congrat"));
    EXPECT_TRUE(device.IsSoundPlaying(congrat->SoundId()));
}

TEST_F(AudioManagerTest, SoundsPlayByNameWhileSoundIsOn) {
    Boot();
    engine::LogCapture log;
    AudioUnitPtr touch = Audio().PlaySound("Audio/touch");
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->IsPlaying());
    EXPECT_EQ(Audio().PlaySound(""), nullptr);
    // The expected text says that soundName is empty. An empty name gives no unit at all, whereas
    // an unknown clip below gives a unit without a clip.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "soundName 为空"), 1);
    // An unknown clip: the player gives itself back without playing.
    AudioUnitPtr unknown = Audio().PlaySound("Audio/no_such_clip");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->IsPlaying());
    EXPECT_FALSE(unknown->HasClip());
    Audio().SetSoundOff();
    EXPECT_EQ(Audio().PlaySound("Audio/coins"), nullptr);
    // A sound refused by the switch is not entered in the list of played sounds either.
    EXPECT_EQ(Played("Audio/coins"), 0);
    Audio().SetSoundOn();

    // The same name twice on one player does nothing the second time.
    AudioUnitPtr loop = Audio().PlaySound("Audio/water", true);
    ASSERT_NE(loop, nullptr);
    // The id stands for the running playback, so an unchanged id after SetAudio shows that the
    // loop was not started anew.
    const int id = loop->SoundId();
    loop->SetAudio(nullptr, "Audio/water", true);
    EXPECT_EQ(loop->SoundId(), id);

    // A one-shot ends after its clip and goes back to the pool; its finish listener runs once.
    int finished = 0;
    AudioUnitPtr coins =
        Audio().PlaySound("Audio/coins", false, [&finished](AudioUnit*) { ++finished; });
    ASSERT_NE(coins, nullptr);
    // Sixty frames are two simulated seconds, enough for the coins clip to end while the loop goes
    // on.
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(coins->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());  // a looping sound plays until released
    loop->Release();
    EXPECT_LE(Audio().PooledCount(), AudioManager::kPoolKept);
}

// Sixty one-shots are started at two per frame, so 30 frames or one second in all. The active
// count is checked after every start, not only at the end, because a brief excess would already
// ask the mixer for a channel it does not have.
TEST_F(AudioManagerTest, TapSpamStaysWithinTheMixersChannels) {
    Boot();
    const auto channels = static_cast<std::size_t>(runtime->Audio().SoundChannelCount());
    engine::LogCapture log;
    AudioUnitPtr last;
    for (int i = 0; i < 60; ++i) {
        last = Audio().PlaySound(i % 2 == 0 ? "Audio/touch" : "Audio/click_btn");
        EXPECT_LE(Audio().ActiveCount(), channels);
        if (i % 2 == 1) {
            Frame();
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->IsPlaying());  // the newest plays: the oldest gave way
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot play sound"), 0);
    EXPECT_LE(log.Lines().size(), 5u) << "no log flood";
    Frames(60);
    // Both clips are one-shots, so after two more seconds without taps no unit may still count as
    // active, and the pool keeps no more than its limit.
    EXPECT_EQ(Audio().ActiveCount(), 0u);
    EXPECT_LE(Audio().PooledCount(), AudioManager::kPoolKept);
}

TEST_F(AudioManagerTest, VolumesApplyToTheirChannelAndUnitLevels) {
    Boot();
    Audio().MusicVolume(0.4f);
    // Infinity is not clamped into the range like a large finite number would suggest; what counts
    // here is that the volume still reads 1.
    Audio().VoiceVolume(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(runtime->Audio().Volume(engine::AudioChannel::Music), 0.4f);
    EXPECT_FLOAT_EQ(Audio().VoiceVolume(), 1.0f);
    AudioUnitPtr unit = Audio().PlaySound("Audio/water", true);
    ASSERT_NE(unit, nullptr);
    for (auto [level, volume] : std::vector<std::pair<VolumeLevel, float>>{
             {VolumeLevel::Min, 0.2f}, {VolumeLevel::Normal, 0.5f}, {VolumeLevel::Max, 1.0f}}) {
        AudioManager::SetVolume(unit.get(), level);
        EXPECT_FLOAT_EQ(unit->Volume(), volume);
    }
    // A looping unit does not end by itself, so it is released by hand.
    unit->Release();
}

TEST_F(AudioManagerTest, VoicesRespectTheVoiceSwitch) {
    Boot();
    EXPECT_EQ(Audio().PlayVoice(""), nullptr);
    AudioUnitPtr voice = Audio().PlayVoice("Audio/congrat");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->IsPlaying());
    Audio().StopVoice();
    EXPECT_FALSE(voice->IsPlaying());
    Audio().SetVoiceOff();
    EXPECT_EQ(Audio().PlayVoice("Audio/congrat"), nullptr);
    // PlayVoice returns null while the voice switch is off, but the manager's voice unit itself
    // still exists and can be asked.
    EXPECT_FALSE(Audio().VoiceUnit()->IsPlaying());
    // Off and On act on the manager as a whole. The voice switch was already off at this point,
    // and On still has to bring back IsOn and the music.
    Audio().Off();
    EXPECT_FALSE(Audio().IsOn());
    Audio().On();
    EXPECT_TRUE(Audio().IsOn());
    EXPECT_TRUE(Audio().MusicUnit()->IsPlaying());
}

TEST_F(AudioManagerTest, MessagesOfTheManagersChannel) {
    Boot();
    EXPECT_EQ(AudioManager::RegisteredMessages().size(), 12u);
    AudioMessage off;
    off.id = AudioEvent::MusicSwitch;
    off.flag = false;
    // OnMessage returns whether the manager handled the message, so each known id here gives true
    // and the unknown one at the end gives false.
    EXPECT_TRUE(Audio().OnMessage(off));
    EXPECT_FALSE(AudioManager::IsMusicOn);
    EXPECT_FALSE(Audio().MusicUnit()->IsPlaying());

    // Music off: a message that allows it runs only its callbacks.
    int began = 0;
    AudioMessage music;
    music.id = AudioEvent::PlayMusic;
    music.name = "Audio/explore_bgm";
    music.loop = true;
    music.began = [&began](AudioUnit*) { ++began; };
    EXPECT_TRUE(Audio().OnMessage(music));
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(Audio().MusicUnit()->IsPlaying());

    AudioMessage sound;
    sound.id = AudioEvent::PlaySound;
    sound.name = "Audio/touch";
    sound.volume = 0.3f;
    AudioUnit* started = nullptr;
    // The callback is the only way to get at the unit a message started. It runs before OnMessage
    // returns, as no frame is stepped before the pointer is used.
    sound.began = [&started](AudioUnit* iUnit) { started = iUnit; };
    EXPECT_TRUE(Audio().OnMessage(sound));
    ASSERT_NE(started, nullptr);
    EXPECT_FLOAT_EQ(started->Volume(), 0.3f);

    AudioMessage retain;
    retain.id = AudioEvent::AddRetainAudio;
    retain.name = "Audio/reward";
    EXPECT_TRUE(Audio().OnMessage(retain));
    EXPECT_EQ(Audio().RetainAudioNames().count("Audio/reward"), 1u);
    // The same message object is sent again with only its id changed, so the name removed is
    // exactly the one that was added.
    retain.id = AudioEvent::RemoveRetainAudioAudio;
    EXPECT_TRUE(Audio().OnMessage(retain));
    EXPECT_TRUE(Audio().RetainAudioNames().empty());

    AudioMessage unknown;
    unknown.id = AudioEvent::Ended;
    EXPECT_FALSE(Audio().OnMessage(unknown));
}

// Changes the settings in one run, ends it, and boots a second game that has to read them back.
// The music switch is never touched and must still be on, which shows that storing one setting
// leaves the others alone.
TEST_F(AudioManagerTest, SwitchesSurviveARestart) {
    MakeApp(8.0);
    bool changed = false;
    // GameBoot::Run steps the frames itself, so the change is made from a hook once the menu is
    // up. The flag is captured by reference and keeps the hook from acting again on later frames.
    app->AddHook(engine::FramePhase::Services, [this, &changed] {
        if (UIMgr::GetPanel("UIMenu") != nullptr && !changed) {
            Audio().SetSoundOff();
            Audio().MusicVolume(0.5f);
            changed = true;
        }
    });
    EXPECT_EQ(GameBoot::Run(*app, *runtime), 0);
    // If the run ended before the menu appeared, nothing was stored, and the checks after the
    // restart would mean nothing.
    ASSERT_TRUE(changed);
    // The first run has to be ended before Boot makes the second app.
    EndRun();
    Boot();
    EXPECT_FALSE(AudioManager::IsSoundOn);
    EXPECT_TRUE(AudioManager::IsMusicOn);
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.5f);
}

}  // namespace
}  // namespace hx::testing
