/*
 * Runs AudioSystem on generated clips, both without a device and on SDL's dummy driver, and checks
 * its playback state, log lines, decoding, format conversion and volumes. The fixture writes a
 * resource root for each test and deletes it afterwards; the AudioSystemContent tests read the
 * shipped clips instead. An AudioDriver has to be constructed before the AudioSystem it is meant
 * for, and as the earlier local it is also destroyed after it. Where a LogCapture is created or
 * cleared decides which lines a later count covers.
 */
#include "engine/audio/AudioSystem.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
            // The value is copied before setenv runs, because setenv may invalidate the pointer
            // that getenv returned.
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
    // A copy would restore the environment a second time, possibly in the middle of another test.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string previous_;
    // Tells a variable that was set but empty from one that was not set: the destructor restores
    // the first and unsets the second.
    bool hadPrevious_ = false;
};

// A resource root with generated clips: Audio/long (3 s), Audio/short (0.1 s) and a broken one.
class AudioSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() /
                ("hx-audio-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed before TearDown may have left a folder under the same process id.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Audio");
        WriteClip("long", 3.0);
        WriteClip("short", 0.1);
        // The text starts like a RIFF file but has no WAVE form after it, so the header check
        // refuses it. The temporary stream closes at the end of the statement, so the file is
        // complete before a system reads it.
        std::ofstream(root_ / "Audio/broken.wav", std::ios::binary) << "RIFF not really a wave";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes one quiet segment of the given length at the description's default sample rate. The
    // name has no folder or extension; tests address the clip as "Audio/" plus the name.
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
    // Drops what start-up and the folder check logged, so the last expectation covers only the
    // calls below.
    log.Clear();
    EXPECT_TRUE(audio.PlayMusic("Audio/long"));
    EXPECT_EQ(audio.CurrentMusic(), "Audio/long");
    // The track is remembered as current although nothing is heard, so the two queries differ on a
    // silent system.
    EXPECT_FALSE(audio.IsMusicPlaying());
    // A silent system still gives out an id of 0 or more; -1 is kept for clips that cannot be
    // played.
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
    // The system is already destroyed here, so a line logged while it shuts down would count too.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("[AudioSystem] no audio device"), std::string::npos);
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
}

TEST_F(AudioSystemTest, UnknownAndInvalidClipsAreErrors) {
    // Names and files are checked the same way with and without a device, so both drivers must
    // give the same results and the same lines.
    for (const char* driver : {"no_such_audio_driver", "dummy"}) {
        SCOPED_TRACE(driver);
        AudioDriver use(driver);
        AudioSystem audio(root_);
        ASSERT_TRUE(audio.PlayMusic("Audio/long"));
        // Capturing starts after the system is up, which keeps the warning about the missing
        // device out of the counts.
        LogCapture log;
        EXPECT_FALSE(audio.PlayMusic("Audio/nope"));
        EXPECT_EQ(audio.CurrentMusic(), "Audio/long");  // the music goes on
        EXPECT_EQ(audio.PlaySound("Audio/nope"), -1);
        EXPECT_FALSE(audio.PlayVoice("Audio/nope"));
        EXPECT_EQ(audio.ClipSeconds("Audio/nope"), -1.0);
        // One line each from PlayMusic, PlaySound, PlayVoice and ClipSeconds. HasClip is asked
        // after the count, so its logging is not part of it.
        EXPECT_EQ(log.Count(LogLevel::Error, "unknown clip \"Audio/nope\""), 4);
        EXPECT_FALSE(audio.HasClip("Audio/nope"));

        log.Clear();
        // These names climb out of the root, start at the file system's root, have an empty part
        // or hold a character such as ';'. They are reported as invalid, not as unknown.
        for (const char* name :
             {"../Audio/long", "/Audio/long", "Audio//long", "Audio/../x", "", "Audio/long;rm"}) {
            EXPECT_EQ(audio.PlaySound(name), -1) << name;
        }
        EXPECT_EQ(log.Count(LogLevel::Error, "invalid clip name"), 6);

        log.Clear();
        EXPECT_EQ(audio.PlaySound("Audio/broken"), -1);
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot load clip \"Audio/broken\""), 1);

        log.Clear();
        // A folder name that breaks the rules and a well-formed one that does not exist both load
        // 0 clips, but their messages differ.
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

    // The clip lasts three seconds, far longer than these checks take, so a sound that is no
    // longer playing was stopped by a call and did not run out.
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

TEST_F(AudioSystemTest, AClipIsDecodedWhenFirstPlayedOnADevice) {
    // Without the broken clip LoadFolder has nothing to report, so the test can end by expecting
    // no errors at all.
    std::filesystem::remove(root_ / "Audio/broken.wav");
    AudioDriver driver("dummy");
    LogCapture log;
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent());
    // Checking a folder and asking for lengths read headers only.
    EXPECT_EQ(audio.LoadFolder("Audio"), 2);
    EXPECT_NEAR(audio.ClipSeconds("Audio/short"), 0.1, 0.01);
    EXPECT_FALSE(audio.IsDecoded("Audio/short"));
    EXPECT_FALSE(audio.IsDecoded("Audio/long"));
    // Music streams from its file.
    ASSERT_TRUE(audio.PlayMusic("Audio/long"));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsDecoded("Audio/long"));
    // The first play decodes the clip, and it plays.
    const int id = audio.PlaySound("Audio/short");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(audio.IsDecoded("Audio/short"));
    EXPECT_TRUE(audio.IsSoundPlaying(id));
    // The music above streamed this same clip without decoding it; playing it as a voice is what
    // decodes it.
    ASSERT_TRUE(audio.PlayVoice("Audio/long"));
    EXPECT_TRUE(audio.IsDecoded("Audio/long"));
    EXPECT_TRUE(audio.IsVoicePlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioSystemTest, WithoutADeviceNothingIsDecoded) {
    std::filesystem::remove(root_ / "Audio/broken.wav");
    struct Case {
        const char* what;
        const char* driver;
        bool openDevice;
        int lines;  // log lines of the whole run
    };
    // A system told not to open a device stays quiet about it, even with a driver that would work.
    // One that tries and fails logs its single warning.
    const Case cases[] = {
        {"no device asked for", "dummy", false, 0},
        {"no device opens", "no_such_audio_driver", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDriver driver(c.driver);
        LogCapture log;
        AudioSystem::Options options;
        options.openDevice = c.openDevice;
        {
            AudioSystem audio(root_, options);
            EXPECT_TRUE(audio.IsSilent());
            EXPECT_EQ(audio.LoadFolder("Audio"), 2);
            EXPECT_GE(audio.PlaySound("Audio/short"), 0);
            EXPECT_TRUE(audio.PlayVoice("Audio/long"));
            EXPECT_TRUE(audio.PlayMusic("Audio/long"));
            EXPECT_FALSE(audio.IsDecoded("Audio/short"));
            EXPECT_FALSE(audio.IsDecoded("Audio/long"));
            EXPECT_NEAR(audio.ClipSeconds("Audio/long"), 3.0, 1e-6);
        }
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.lines);
    }
}

TEST_F(AudioSystemTest, ClipsWithoutAUsableHeaderAreRefused) {
    // A sound of 0.5 s at 8000 Hz, mono, 16 bits, with its chunks cut or changed.
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    };
    const auto le16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    };
    // Builds a 16-byte format chunk for integer PCM of 16 bits. For one channel at 8000 Hz the
    // byte rate is 8000 * 1 * 2 = 16000 and a frame takes 2 bytes.
    const auto format = [&](std::uint16_t channels, std::uint32_t rate) {
        return "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) +
               le32(rate * channels * 2) + le16(static_cast<std::uint16_t>(channels * 2)) +
               le16(16);
    };
    // 8000 bytes are 4000 samples of 16 bits, which last 0.5 s at 8000 Hz.
    const std::string samples(8000, '\0');
    const std::string data = "data" + le32(8000) + samples;
    // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes of the
    // RIFF tag and the size itself.
    const auto wave = [&](const std::string& chunks) {
        return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool usable;
    };
    // The LIST chunk has an odd size of 3, so a padding byte follows it; a reader that skips only
    // 3 bytes would miss the format chunk behind it. With no channels or a rate of 0 a length
    // cannot be computed, and the short format chunk has 8 bytes where 16 are needed.
    const Case cases[] = {
        {"whole", wave(format(1, 8000) + data), true},
        {"another chunk first",
         wave("LIST" + le32(3) + "abc" + std::string(1, '\0') + format(1, 8000) + data), true},
        {"empty", "", false},
        {"not WAVE", "RIFF" + le32(4) + "AVI ", false},
        {"no format", wave(data), false},
        {"no data", wave(format(1, 8000)), false},
        {"no channels", wave(format(0, 8000) + data), false},
        {"no rate", wave(format(1, 0) + data), false},
        {"short format", wave("fmt " + le32(8) + std::string(8, '\1') + data), false},
    };
    AudioDriver driver("no_such_audio_driver");
    AudioSystem audio(root_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, giving case_0 to case_8. A name of its own
        // for each case keeps a result remembered for one clip from answering for the next. The
        // files appear while the system is already running, so it has to find them when asked.
        const std::string clip = std::string("Audio/case_") + std::to_string(&c - cases);
        std::ofstream(root_ / (clip + ".wav"), std::ios::binary) << c.bytes;
        LogCapture log;
        if (c.usable) {
            EXPECT_NEAR(audio.ClipSeconds(clip), 0.5, 1e-9);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_EQ(audio.ClipSeconds(clip), -1.0);
            EXPECT_EQ(log.Count(LogLevel::Error, "cannot load clip"), 1);
        }
    }
}

// A tone of `seconds` in the given sample format: 1 (integer PCM) of 8 or 16 bits, or 3 (float)
// of 32 bits; `extensible` writes the format as WAVE_FORMAT_EXTENSIBLE, naming the kind in its
// sub-format.
std::string ToneWav(std::uint16_t kind, std::uint16_t bits, std::uint16_t channels,
                    std::uint32_t rate, double seconds, bool extensible = false) {
    std::string out;
    // Appends the low bytes of v, lowest first: put(0xFFFE, 2) adds FE and then FF.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    // The fraction is cut off: 0.5 s at 22050 Hz gives 11025 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    // Bytes in one frame, across all channels: 2 channels of 16 bits make 4.
    const std::uint32_t block = channels * bits / 8u;
    const std::uint32_t formatBytes = extensible ? 40 : 16;
    out += "RIFF";
    // The 20 bytes are the WAVE letters (4) and the tag and size of the format and data chunks (8
    // each). Half a second of 16-bit stereo at 44100 Hz gives 20 + 16 + 22050 * 4 = 88236.
    put(20 + formatBytes + frames * block, 4);
    out += "WAVEfmt ";
    put(formatBytes, 4);
    put(extensible ? 0xFFFE : kind, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * block, 4);
    put(block, 2);
    put(bits, 2);
    if (extensible) {
        put(22, 2);                     // the extension's size
        put(bits, 2);                   // valid bits
        put(channels == 2 ? 3 : 4, 4);  // front left and right, or front centre
        put(kind, 2);                   // the sub-format GUID: the kind, then the fixed rest
        // The length is passed explicitly because the literal holds zero bytes; without it the
        // string would end at the first one.
        out += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    out += "data";
    put(frames * block, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // The phase depends on frame / rate, so the tone is 440 Hz at any sample rate. All
        // channels carry the same value.
        const double value = 0.25 * std::sin(frame * 2.0 * 3.14159265358979 * 440.0 / rate);
        for (std::uint16_t channel = 0; channel < channels; ++channel) {
            if (kind == 3) {
                const float sample = static_cast<float>(value);
                std::uint32_t raw = 0;
                // Copies the float's bit pattern; a conversion to an integer would cut the value
                // to 0.
                std::memcpy(&raw, &sample, sizeof raw);
                put(raw, 4);
            } else if (bits == 8) {
                // 8-bit PCM is unsigned with silence at 128: a value of 0.25 becomes 128 + 32 =
                // 160.
                put(static_cast<std::uint32_t>(128 + std::lround(value * 127)), 1);
            } else {
                // Going through the signed type keeps the two's complement pattern: -8192 is
                // written as 0xE000.
                put(static_cast<std::uint16_t>(
                        static_cast<std::int16_t>(std::lround(value * 32767))),
                    2);
            }
        }
    }
    return out;
}

// Clips of other rates, channels and sample sizes are converted to the device's format once,
// when decoded; music of another format is converted as it streams, and it ends, or loops.
TEST_F(AudioSystemTest, ClipsOfAnotherFormatPlayConverted) {
    struct Case {
        const char* name;
        std::uint16_t kind, bits, channels;
        std::uint32_t rate;
        bool extensible;
    };
    const Case cases[] = {
        {"stereo_44100", 1, 16, 2, 44100, false},
        {"mono_8bit_8000", 1, 8, 1, 8000, false},
        {"float_stereo_48000", 3, 32, 2, 48000, false},
        {"extensible_stereo_22050", 1, 16, 2, 22050, true},
    };
    for (const Case& c : cases) {
        std::ofstream(root_ / "Audio" / (std::string(c.name) + ".wav"), std::ios::binary)
            << ToneWav(c.kind, c.bits, c.channels, c.rate, 0.5, c.extensible);
    }
    AudioDriver driver("dummy");
    LogCapture log;
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent());
    // Polls because the device plays on its own thread. After 10 seconds it gives up and returns
    // false, so a sound that does not end fails the test and does not hang it. The condition is
    // asked once more at the end, so one that came true during the last sleep still counts.
    const auto waitUntil = [](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("Audio/") + c.name;
        EXPECT_NEAR(audio.ClipSeconds(name), 0.5, 1e-3);
        // The count covers all decoded clips, so only the growth belongs to this one. It grows
        // only if the clip was not decoded before, which makes this first play the one to measure.
        const std::size_t before = audio.DecodedBytes();
        const int id = audio.PlaySound(name);
        ASSERT_GE(id, 0);
        audio.StopSound(id);
        // Whatever the file's format, 0.5 s decodes to 0.5 * 22050 * 2 = 22050 bytes of 16-bit
        // mono. For stereo_44100 that is a quarter of the file's 88200 data bytes. The tolerance
        // of 64 bytes is 32 samples, room for rounding when the rate changes.
        EXPECT_NEAR(static_cast<double>(audio.DecodedBytes() - before), 0.5 * 22050 * 2, 64.0);
        // The music plays once through and ends. The sound of 0.1 s started with it is the
        // clock: the device mixes both in the same buffers.
        ASSERT_TRUE(audio.PlayMusic(name, false));
        const int clock = audio.PlaySound("Audio/short");
        ASSERT_GE(clock, 0);
        EXPECT_TRUE(waitUntil([&] { return !audio.IsSoundPlaying(clock); }));
        // The music lasts 0.5 s and the clock 0.1 s, so music that has already ended here was
        // played too fast or cut short.
        EXPECT_TRUE(audio.IsMusicPlaying());
        EXPECT_TRUE(waitUntil([&] { return !audio.IsMusicPlaying(); }));
    }
    // Looping music of 0.1 s goes on while a sound of 0.5 s plays to its end.
    ASSERT_TRUE(audio.PlayMusic("Audio/short", true));
    // Music of 0.1 s has to start over several times to outlast this sound.
    const int id = audio.PlaySound("Audio/stereo_44100");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(waitUntil([&] { return !audio.IsSoundPlaying(id); }));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Samples of a kind that cannot be played (here MP3 inside a WAVE file) are an error for a sound
// and for music; the music that played before stops.
TEST_F(AudioSystemTest, ClipsOfAKindThatCannotBePlayedAreErrors) {
    std::string wav = ToneWav(1, 16, 1, 22050, 0.2);
    // Offset 20 follows the 12 bytes of the RIFF header and the 8 bytes of the chunk's tag and
    // size. It is the low byte of the kind; the high byte is already 0, so the kind reads 0x0055.
    wav[20] = 0x55;  // the format's kind: MPEG layer 3
    std::ofstream(root_ / "Audio/mp3.wav", std::ios::binary) << wav;
    AudioDriver driver("dummy");
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent());
    ASSERT_TRUE(audio.PlayMusic("Audio/long"));
    LogCapture log;
    EXPECT_NEAR(audio.ClipSeconds("Audio/mp3"), 0.2, 1e-3);  // the header itself is whole
    EXPECT_EQ(audio.PlaySound("Audio/mp3"), -1);
    EXPECT_FALSE(audio.IsDecoded("Audio/mp3"));
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot load clip \"Audio/mp3\""), 1);
    // Unlike an unknown name, which leaves the current music running, this clip passes the header
    // check and fails only when its stream is opened.
    EXPECT_FALSE(audio.PlayMusic("Audio/mp3"));
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot load music \"Audio/mp3\""), 1);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioSystemTest, ADeviceOpensAgainRightAfterAClose) {
    AudioDriver driver("dummy");
    // Each round's system is destroyed at the end of the loop body, with its sound possibly still
    // playing. A device that was not released by then would leave the next round silent.
    for (int round = 0; round < 3; ++round) {
        AudioSystem audio(root_);
        ASSERT_FALSE(audio.IsSilent()) << "round " << round;
        EXPECT_GE(audio.PlaySound("Audio/short"), 0);
    }
}

TEST_F(AudioSystemTest, VolumesAndMute) {
    AudioDriver driver("dummy");
    AudioSystem audio(root_);
    ASSERT_FALSE(audio.IsSilent());
    // Volumes are clamped to the range 0 to 1, so 2.0 is stored as 1.0 and -1.0 as 0.0.
    audio.SetVolume(AudioChannel::Sound, 0.5f);
    audio.SetVolume(AudioChannel::Music, 2.0f);
    audio.SetVolume(AudioChannel::Voice, -1.0f);
    EXPECT_EQ(audio.Volume(AudioChannel::Sound), 0.5f);
    EXPECT_EQ(audio.Volume(AudioChannel::Music), 1.0f);
    EXPECT_EQ(audio.Volume(AudioChannel::Voice), 0.0f);
    // The mixer shows the volume that is really applied, while the system's Volume returns only
    // the setting for the kind.
    const engine::AudioMixer* mixer = audio.Mixer();
    ASSERT_NE(mixer, nullptr);
    constexpr int kFull = engine::AudioMixer::kMaxVolume;
    EXPECT_EQ(mixer->Volume(1), kFull / 2);
    EXPECT_EQ(mixer->MusicVolume(), kFull);
    EXPECT_EQ(mixer->Volume(0), 0);  // the voice's channel

    audio.SetMuted(AudioChannel::Music, true);
    EXPECT_TRUE(audio.IsMuted(AudioChannel::Music));
    EXPECT_EQ(mixer->MusicVolume(), 0);
    ASSERT_TRUE(audio.PlayMusic("Audio/long"));
    // Starting a track must not set the mixer back to the stored volume while the kind is muted.
    EXPECT_EQ(mixer->MusicVolume(), 0);  // muted music still plays, silently
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMuted(AudioChannel::Music, false);
    EXPECT_EQ(mixer->MusicVolume(), kFull);
    // One sound's own volume scales the kind's; the next sound on its channel starts at the
    // kind's again.
    auto channelsAt = [&](int volume) {
        int count = 0;
        for (int channel = 1; channel < mixer->Channels(); ++channel) {
            count += mixer->Volume(channel) == volume ? 1 : 0;
        }
        return count;
    };
    const int id = audio.PlaySound("Audio/long");
    ASSERT_GE(id, 0);
    audio.SetSoundVolume(id, 0.5f);
    // The kind's 0.5 times the sound's own 0.5 leaves a quarter of the full volume, on this
    // sound's channel alone.
    EXPECT_EQ(channelsAt(kFull / 4), 1);
    audio.StopSound(id);
    ASSERT_GE(audio.PlaySound("Audio/long"), 0);  // the first free channel: the same one
    EXPECT_EQ(channelsAt(kFull / 4), 0);
    // Muting and unmuting changed only the mixer; the stored setting is still the clamped 1.0.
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
    // Destroying the second system must not close the device that the first one still holds.
    EXPECT_TRUE(first.PlayMusic("Audio/long"));
    EXPECT_TRUE(first.IsMusicPlaying());
}

TEST(AudioSystemContent, TheBuiltClipsLoad) {
    AudioDriver driver("no_such_audio_driver");
    // A silent system is enough here, since finding clips and measuring their length needs only
    // the headers.
    AudioSystem audio(std::filesystem::path(HALVORNIX_ASSETS_DIR) / "resources");
    // Created after the system, so the warning about the missing device is not captured.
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

// The device mixes at the shipped clips' own format, so a decoded clip holds its file's samples
// (16-bit mono at 22,050 Hz) and not a copy converted to more channels or a higher rate.
TEST(AudioSystemContent, AShippedClipDecodesToItsOwnSize) {
    const std::filesystem::path root = std::filesystem::path(HALVORNIX_ASSETS_DIR) / "resources";
    AudioDriver driver("dummy");
    AudioSystem audio(root);
    ASSERT_FALSE(audio.IsSilent());
    LogCapture log;
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Audio")) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        const std::string name = "Audio/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        const double seconds = audio.ClipSeconds(name);
        // As the system is new and each file is visited once, the growth is the size of this clip
        // alone.
        const std::size_t before = audio.DecodedBytes();
        const int id = audio.PlaySound(name);
        ASSERT_GE(id, 0);
        // Frees the channel again, so the loop does not run out of channels however many clips
        // there are.
        audio.StopSound(id);
        // A clip of 8 s should take 8 * 22050 * 2 = 352800 bytes; as stereo it would take twice
        // that. The tolerance of 2 bytes is a single sample.
        EXPECT_NEAR(static_cast<double>(audio.DecodedBytes() - before), seconds * 22050 * 2, 2.0);
        ++clips;
    }
    // Without this a folder with no clips would pass, because the loop would check nothing.
    EXPECT_GE(clips, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
