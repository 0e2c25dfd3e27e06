/*
 * Checks the mixer's arithmetic and its channel bookkeeping with no audio device: a test hands
 * sample buffers to its own AudioMixer and compares what Mix writes with known samples. Clip wraps
 * samples for Play, and MixOf pulls a given count, so successive MixOf calls on one mixer continue
 * where the last one stopped. Ramp stands in for a music stream whose samples and number of reads
 * are predictable.
 */
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::AudioMixer;
using engine::AudioSource;
using Samples = std::vector<std::int16_t>;

AudioMixer::Samples Clip(Samples samples) {
    return std::make_shared<const Samples>(std::move(samples));
}

Samples MixOf(AudioMixer& mixer, int count) {
    // The filler is a value no test expects, so a sample that Mix skips fails the comparison; a
    // filler of zero would pass for silence.
    Samples out(static_cast<std::size_t>(count), 12345);  // every sample is written
    mixer.Mix(out.data(), count);
    return out;
}

struct Sound {
    Samples samples;
    int volume = AudioMixer::kMaxVolume;
    int loops = 0;
};

struct MixCase {
    std::string name;
    std::vector<Sound> sounds;
    int count;
    Samples expected;
    bool stillPlaying;  // the first sound's channel after the mix
};

TEST(AudioMixer, AddsTheChannelsScaledAndClamped) {
    // Full volume is 128, so 64 turns 1000 into 1000 * 64 / 128 = 500. Two clips of 30000 sum to
    // 60000, which clamps to 32767. The loop count is the number of repeats after the first pass:
    // 1 plays {1, 2} twice, -1 repeats until halted.
    const std::vector<MixCase> cases = {
        {"one clip, then silence", {{{1000, -1000, 3}}}, 5, {1000, -1000, 3, 0, 0}, false},
        {"two clips add", {{{100, 200}}, {{10, 20, 30}}}, 3, {110, 220, 30}, false},
        {"half volume", {{{1000, -1000}, 64}}, 2, {500, -500}, false},
        {"silent at volume 0", {{{1000, -1000}, 0}}, 2, {0, 0}, false},
        {"the sum is clamped", {{{30000, -30000}}, {{30000, -30000}}}, 2, {32767, -32768}, false},
        {"loops until halted", {{{1, 2, 3}, 128, -1}}, 8, {1, 2, 3, 1, 2, 3, 1, 2}, true},
        {"one more time", {{{1, 2}, 128, 1}}, 6, {1, 2, 1, 2, 0, 0}, false},
    };
    for (const MixCase& test : cases) {
        SCOPED_TRACE(test.name);
        AudioMixer mixer(4);
        for (std::size_t i = 0; i < test.sounds.size(); ++i) {
            const int channel = static_cast<int>(i);
            mixer.SetVolume(channel, test.sounds[i].volume);
            mixer.Play(channel, Clip(test.sounds[i].samples), test.sounds[i].loops);
        }
        EXPECT_EQ(MixOf(mixer, test.count), test.expected);
        // A channel stops within the mix that takes its last sample: two samples mixed from a clip
        // of two already give false.
        EXPECT_EQ(mixer.Playing(0), test.stillPlaying);
    }
}

TEST(AudioMixer, AClipLongerThanABlockPlaysWholeAcrossMixes) {
    Samples clip(1500);
    for (std::size_t i = 0; i < clip.size(); ++i) {
        // Each sample equals its index, so one lost, repeated or swapped where the two mixes meet
        // shows up.
        clip[i] = static_cast<std::int16_t>(i);
    }
    AudioMixer mixer(2);
    mixer.Play(1, Clip(clip), 0);
    Samples heard = MixOf(mixer, 700);
    const Samples rest = MixOf(mixer, 1000);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(Samples(heard.begin(), heard.begin() + 1500), clip);
    EXPECT_EQ(Samples(heard.begin() + 1500, heard.end()), Samples(200, 0));
    EXPECT_FALSE(mixer.Playing(1));
}

TEST(AudioMixer, ChannelsAreGivenOutFreeAndHaltedAtOnce) {
    AudioMixer mixer(3);
    // The argument is the first channel to consider: channel 0 is free throughout, yet it is not
    // returned, even when 1 and 2 are taken.
    EXPECT_EQ(mixer.FreeChannel(1), 1);
    mixer.Play(1, Clip({5, 5, 5}), -1);
    EXPECT_EQ(mixer.FreeChannel(1), 2);
    mixer.Play(2, Clip({7}), -1);
    EXPECT_EQ(mixer.FreeChannel(1), -1);
    mixer.Halt(1);
    EXPECT_EQ(mixer.FreeChannel(1), 1);
    EXPECT_EQ(MixOf(mixer, 2), (Samples{7, 7}));
    // Nothing to play, or a channel that does not exist, leaves every channel as it was.
    mixer.Play(1, Clip({}), -1);
    mixer.Play(9, Clip({1}), -1);
    mixer.SetVolume(-1, 0);
    EXPECT_FALSE(mixer.Playing(1));
    EXPECT_EQ(MixOf(mixer, 1), (Samples{7}));
}

// A music stream of `length` samples, each its position plus one.
class Ramp : public AudioSource {
  public:
    Ramp(int length, int* reads) : length_(length), reads_(reads) {}
    // Returns fewer than count samples when the ramp runs out, and 0 from then on. The mixer owns
    // the stream, so reads are counted in a variable of the test, which must outlive it.
    int Read(std::int16_t* out, int count) override {
        ++*reads_;
        int written = 0;
        while (written < count && at_ < length_) {
            out[written++] = static_cast<std::int16_t>(++at_);
        }
        return written;
    }

  private:
    int length_;
    int at_ = 0;
    int* reads_;
};

TEST(AudioMixer, MusicPausesResumesAndEnds) {
    AudioMixer mixer(2);
    int reads = 0;
    EXPECT_EQ(mixer.SetMusic(std::make_unique<Ramp>(4, &reads)), nullptr);
    mixer.Play(1, Clip({100, 100, 100, 100, 100, 100}), 0);
    EXPECT_EQ(MixOf(mixer, 2), (Samples{101, 102}));
    // Paused music is not read: it goes on where it stopped.
    mixer.SetMusicPaused(true);
    const int readsBefore = reads;
    EXPECT_EQ(MixOf(mixer, 1), (Samples{100}));
    EXPECT_EQ(reads, readsBefore);
    EXPECT_TRUE(mixer.MusicPlaying());
    mixer.SetMusicPaused(false);
    mixer.SetMusicVolume(64);
    EXPECT_EQ(MixOf(mixer, 3), (Samples{101, 102, 100}));  // 100 + 3 / 2, 100 + 4 / 2, 100
    EXPECT_FALSE(mixer.MusicPlaying());                    // the stream ended within the mix
    // The mixes of 2, 1 and 3 used up the clip's six samples, so silence is left.
    EXPECT_EQ(MixOf(mixer, 1), (Samples{0}));
    // A new track replaces the ended one, which goes back to its owner.
    EXPECT_NE(mixer.SetMusic(std::make_unique<Ramp>(1, &reads)), nullptr);
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_NE(mixer.SetMusic(nullptr), nullptr);
    EXPECT_FALSE(mixer.MusicPlaying());
}

}  // namespace
