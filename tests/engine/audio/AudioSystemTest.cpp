#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tools/audiogen/ClipSynth.h"

namespace {

using engine::AudioChannel;
using engine::AudioSystem;
using engine::LogCapture;
using engine::LogLevel;

// Sets SDL's audio driver for one test; SDL reads it when the audio subsystem starts.
class AudioDriver {
  public:
    explicit AudioDriver(const char* driver) {
        if (const char* old = getenv("SDL_AUDIODRIVER")) {
            previous_ = old;
            hadPrevious_ = true;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (hadPrevious_) {
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// A resource root with generated clips: Audio/long (3 s), Audio/short (0.1 s) and a broken one.
class AudioSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("hx-audio-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Audio");
        WriteClip("long", 3.0);
        WriteClip("short", 0.1);
        std::ofstream(root_ / "Audio/broken.wav", std::ios::binary) << "RIFF not really a wave";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void WriteClip(const std::string& name, double seconds) {
        audiogen::ClipDescription desc;
        audiogen::Segment segment;
        segment.duration = seconds;
        segment.volume = 0.1;
        desc.segments.push_back(segment);
        const std::string wav =
            audiogen::ClipSynth::EncodeWav(audiogen::ClipSynth::Render(desc), desc.sampleRate);
        std::ofstream(root_ / "Audio" / (name + ".wav"), std::ios::binary) << wav;
    }

    std::filesystem::path root_;
};

TEST_F(AudioSystemTest, NoDeviceGivesASilentSystemWithOneWarning) {
    AudioDriver driver("no_such_audio_driver");
    LogCapture log;
    AudioSystem audio(root_);
    EXPECT_TRUE(audio.IsSilent());
    // Everything works on known clips and plays nothing, without further lines.
    EXPECT_EQ(audio.LoadFolder("Audio"), 2);  // the broken clip fails
    log.Clear();
    EXPECT_TRUE(audio.PlayMusic("Audio/long"));
    EXPECT_EQ(audio.CurrentMusic(), "Audio/long");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_GE(audio.PlaySound("Audio/short"), 0);
    EXPECT_TRUE(audio.PlayVoice("Audio/short"));
    EXPECT_NEAR(audio.ClipSeconds("Audio/long"), 3.0, 1e-6);
    audio.SetVolume(AudioChannel::Music, 0.5f);
    audio.SetMuted(AudioChannel::Sound, true);
    audio.PauseMusic();
    audio.ResumeMusic();
    audio.StopAll();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSystemTest, TheSilentWarningIsOneLine) {
    AudioDriver driver("no_such_audio_driver");
    LogCapture log;
    {
        AudioSystem audio(root_);
        audio.PlayMusic("Audio/long");
        audio.PlaySound("Audio/short");
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("[AudioSystem] no audio device"), std::string::npos);
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
}

TEST_F(AudioSystemTest, UnknownAndInvalidClipsAreErrors) {
    for (const char* driver : {"no_such_audio_driver", "dummy"}) {
        SCOPED_TRACE(driver);
        AudioDriver use(driver);
        AudioSystem audio(root_);
        ASSERT_TRUE(audio.PlayMusic("Audio/long"));
        LogCapture log;
        EXPECT_FALSE(audio.PlayMusic("Audio/nope"));
        EXPECT_EQ(audio.CurrentMusic(), "Audio/long");  // the music goes on
        EXPECT_EQ(audio.PlaySound("Audio/nope"), -1);
        EXPECT_FALSE(audio.PlayVoice("Audio/nope"));
        EXPECT_EQ(audio.ClipSeconds("Audio/nope"), -1.0);
        EXPECT_EQ(log.Count(LogLevel::Error, "unknown clip \"Audio/nope\""), 4);
        EXPECT_FALSE(audio.HasClip("Audio/nope"));

        log.Clear();
        for (const char* name :
             {"../Audio/long", "/Audio/long", "Audio//long", "Audio/../x", "", "Audio/long;rm"}) {
            EXPECT_EQ(audio.PlaySound(name), -1) << name;
        }
        EXPECT_EQ(log.Count(LogLevel::Error, "invalid clip name"), 6);

        log.Clear();
        EXPECT_EQ(audio.PlaySound("Audio/broken"), -1);
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot load clip \"Audio/broken\""), 1);

        log.Clear();
        EXPECT_EQ(audio.LoadFolder("../Audio"), 0);
        EXPECT_EQ(audio.LoadFolder("Missing"), 0);
        EXPECT_EQ(log.Count(LogLevel::Error, "invalid clip name \"../Audio\""), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "no clip folder \"Missing\""), 1);
    }
}

TEST_F(AudioSystemTest, PlaysOnADevice) {
    AudioDriver driver("dummy");
    LogCapture log;
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent()) << "the dummy driver should open";

    ASSERT_TRUE(audio.PlayMusic("Audio/long", true));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());

    const int first = audio.PlaySound("Audio/long");
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio.IsSoundPlaying(first));
    const int second = audio.PlaySound("Audio/long", true);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    audio.StopSound(first);
    EXPECT_FALSE(audio.IsSoundPlaying(first));
    EXPECT_TRUE(audio.IsSoundPlaying(second));
    // A stopped sound's id stays stopped when its channel plays something new.
    const int third = audio.PlaySound("Audio/long");
    EXPECT_FALSE(audio.IsSoundPlaying(first));
    EXPECT_TRUE(audio.IsSoundPlaying(third));

    ASSERT_TRUE(audio.PlayVoice("Audio/long"));
    EXPECT_TRUE(audio.IsVoicePlaying());
    audio.StopSounds();
    EXPECT_FALSE(audio.IsSoundPlaying(second));
    EXPECT_TRUE(audio.IsVoicePlaying());  // the voice has its own channel
    audio.StopVoice();
    EXPECT_FALSE(audio.IsVoicePlaying());

    EXPECT_NEAR(audio.ClipSeconds("Audio/long"), 3.0, 0.01);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioSystemTest, VolumesAndMute) {
    AudioDriver driver("dummy");
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent());
    audio.SetVolume(AudioChannel::Sound, 0.5f);
    audio.SetVolume(AudioChannel::Music, 2.0f);
    audio.SetVolume(AudioChannel::Voice, -1.0f);
    EXPECT_EQ(audio.Volume(AudioChannel::Sound), 0.5f);
    EXPECT_EQ(audio.Volume(AudioChannel::Music), 1.0f);
    EXPECT_EQ(audio.Volume(AudioChannel::Voice), 0.0f);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), 0);

    audio.SetMuted(AudioChannel::Music, true);
    EXPECT_TRUE(audio.IsMuted(AudioChannel::Music));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    ASSERT_TRUE(audio.PlayMusic("Audio/long"));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);  // muted music still plays, silently
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMuted(AudioChannel::Music, false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.Volume(AudioChannel::Music), 1.0f);
}

TEST_F(AudioSystemTest, OnlyOneSystemHoldsTheDevice) {
    AudioDriver driver("dummy");
    AudioSystem first(root_);
    ASSERT_FALSE(first.IsSilent());
    LogCapture log;
    {
        AudioSystem second(root_);
        EXPECT_TRUE(second.IsSilent());
        EXPECT_EQ(log.Count(LogLevel::Warning, "another audio system"), 1);
    }
    EXPECT_TRUE(first.PlayMusic("Audio/long"));
    EXPECT_TRUE(first.IsMusicPlaying());
}

TEST(AudioSystemContent, TheBuiltClipsLoad) {
    AudioDriver driver("no_such_audio_driver");
    AudioSystem audio(std::filesystem::path(HALVORNIX_ASSETS_DIR) / "resources");
    LogCapture log;
    EXPECT_GE(audio.LoadFolder("Audio"), 2);
    EXPECT_TRUE(audio.HasClip("Audio/touch"));
    EXPECT_TRUE(audio.HasClip("Audio/bgm"));
    EXPECT_GT(audio.ClipSeconds("Audio/touch"), 0.0);
    EXPECT_LT(audio.ClipSeconds("Audio/touch"), 0.5);
    EXPECT_NEAR(audio.ClipSeconds("Audio/bgm"), 8.0, 0.01);
    EXPECT_TRUE(audio.PlayMusic("Audio/bgm"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
