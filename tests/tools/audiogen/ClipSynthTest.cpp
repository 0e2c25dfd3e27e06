/*
 * Checks the path from a JSON description to WAV bytes: Parse yields segments, Render turns them
 * into 16-bit samples and EncodeWav puts a header before them. The small readers at the top decode
 * the bytes independently of the encoder, and CheckHeader builds on them wherever a whole WAV is
 * at hand. The early tests work in memory, stage by stage. The last two need build results found
 * through the HALVORNIX_ macros: the finished clips, compared with a fresh rendering, and the
 * audiogen executable, run through the shell.
 */
#include "tools/audiogen/ClipSynth.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using audiogen::ClipSynth;
using audiogen::Segment;
using audiogen::Wave;

// Reads little-endian, lowest byte first, whatever the host's byte order. The step through
// unsigned char keeps a byte of 0x80 or more from being sign-extended into the higher bits.
// Example: 0x22 0x56 0 0 gives 34 + 86 * 256 = 22050. The caller must leave four bytes from `at`
// on.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
// Samples start right after the 44-byte header, two bytes apiece, so sample 4 is read at byte 52.
// The cast back to a signed type turns 0xFFFF into -1.
std::int16_t Sample(const std::string& wav, std::size_t n) {
    return static_cast<std::int16_t>(U16(wav, 44 + 2 * n));
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Checks the canonical header and returns the number of samples it announces.
std::size_t CheckHeader(const std::string& wav, int sampleRate) {
    // EXPECT is used throughout because gtest's ASSERT macros need a function returning void, and
    // this one returns the count.
    EXPECT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, while the data size at byte 40
    // leaves out the whole header. Six samples make 56 bytes, so the fields hold 48 and 12.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);  // PCM
    EXPECT_EQ(U16(wav, 22), 1);  // mono
    EXPECT_EQ(U32(wav, 24), static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: mono at two bytes a sample, so 22050 Hz gives 44100.
    EXPECT_EQ(U32(wav, 28), static_cast<std::uint32_t>(sampleRate) * 2);
    EXPECT_EQ(U16(wav, 32), 2);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);
    return (wav.size() - 44) / 2;
}

// The fragment ties a rejection to its cause: a description refused for another reason fails the
// test too. It is usually the offending key or value, so the message must name what the user has
// to correct, even a misspelt key such as "volme".
TEST(ClipSynth, RejectsFaultyDescriptions) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {"{}", "segments"},
        {R"({"segments": []})", "segments"},
        {R"({"segments": [{"wave": "saw", "duration": 1}]})", "saw"},
        {R"({"segments": [{"duration": 1}]})", "wave"},
        {R"({"segments": [{"wave": "sine"}]})", "duration"},
        {R"({"segments": [{"wave": "sine", "duration": -1}]})", "duration"},
        {R"({"segments": [{"wave": "sine", "duration": 0}]})", "duration"},
        {R"({"segments": [{"wave": "sine", "duration": 1, "volume": 1.5}]})", "volume"},
        {R"({"segments": [{"wave": "sine", "duration": 1, "freq": 20000}]})", "freq"},
        {R"({"segments": [{"wave": "sine", "duration": 1, "freq": "high"}]})", "freq"},
        {R"({"segments": [{"wave": "sine", "duration": 1, "volme": 1}]})", "volme"},
        {R"({"sampleRate": 1000, "segments": [{"wave": "sine", "duration": 1}]})", "sampleRate"},
        {R"({"segments": [{"wave": "sine", "duration": 400}, {"wave": "sine", "duration": 400}]})",
         "longer"},
    };
    for (const auto& c : cases) {
        try {
            ClipSynth::Parse(c.json);
            // Reached only when Parse returned without throwing. An exception of a type other than
            // runtime_error isn't caught here and fails the test by escaping it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

// The first segment sets each field to a value of its own, so that swapped fields would show; the
// second leaves fields out to reveal the defaults. Exact comparison of doubles works because the
// JSON numbers and the C++ literals denote the same values.
TEST(ClipSynth, ParsesFieldsAndDefaults) {
    auto desc = ClipSynth::Parse(R"({"sampleRate": 8000, "segments": [
        {"wave": "square", "freq": 100, "duration": 0.5, "attack": 0.1, "decay": 0.2,
         "volume": 0.25, "seed": 9},
        {"wave": "noise", "duration": 0.25}]})");
    EXPECT_EQ(desc.sampleRate, 8000);
    ASSERT_EQ(desc.segments.size(), 2u);
    const Segment& a = desc.segments[0];
    EXPECT_EQ(a.wave, Wave::Square);
    EXPECT_EQ(a.freq, 100.0);
    EXPECT_EQ(a.duration, 0.5);
    EXPECT_EQ(a.attack, 0.1);
    EXPECT_EQ(a.decay, 0.2);
    EXPECT_EQ(a.volume, 0.25);
    EXPECT_EQ(a.seed, 9u);
    EXPECT_EQ(desc.segments[1].wave, Wave::Noise);
    EXPECT_EQ(desc.segments[1].volume, 1.0);
    EXPECT_EQ(desc.segments[1].attack, 0.0);
}

TEST(ClipSynth, EnvelopeRisesHoldsAndFalls) {
    Segment s;
    s.duration = 0.1;
    s.attack = 0.01;
    s.decay = 0.02;
    s.volume = 0.5;
    // Halfway through the attack, at 0.005 of 0.01 s, the gain is half of 0.5. At 0.09 s there is
    // 0.01 s left of the 0.02 s decay, so it is half again. Beyond the segment's end it stays at
    // 0.
    const struct {
        double t;
        double gain;
    } points[] = {{0.0, 0.0},  {0.005, 0.25}, {0.01, 0.5}, {0.05, 0.5},
                  {0.08, 0.5}, {0.09, 0.25},  {0.1, 0.0},  {0.2, 0.0}};
    for (const auto& p : points) {
        EXPECT_NEAR(ClipSynth::Envelope(s, p.t), p.gain, 1e-9) << "t=" << p.t;
    }
    // Attack and decay longer than the segment overlap instead of overshooting.
    s.attack = 0.1;
    s.decay = 0.1;
    // Both ramps stand at one half here and multiply with the volume: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(ClipSynth::Envelope(s, 0.05), 0.5 * 0.5 * 0.5, 1e-9);
}

TEST(ClipSynth, RendersSampleCountsAndWaveShapes) {
    auto desc = ClipSynth::Parse(R"({"sampleRate": 8000, "segments": [
        {"wave": "square", "freq": 100, "duration": 0.1, "volume": 0.5},
        {"wave": "sine", "freq": 250, "duration": 0.05, "attack": 0.01, "volume": 0.8},
        {"wave": "sine", "freq": 0, "duration": 0.0251, "volume": 0}]})");
    auto samples = ClipSynth::Render(desc);
    // 800 + 400 + round(200.8) samples.
    ASSERT_EQ(samples.size(), 800u + 400u + 201u);
    // Square: high for the first half of each 80-sample period, low for the second.
    EXPECT_EQ(samples[0], 16384);
    EXPECT_EQ(samples[39], 16384);
    EXPECT_EQ(samples[40], -16384);
    EXPECT_EQ(samples[79], -16384);
    EXPECT_EQ(samples[80], 16384);
    // Sine with a 10 ms attack: a period is 32 samples; the attack ends at n = 80.
    auto sine = [&](int n) {
        const double t = n / 8000.0;
        return 32767.0 * 0.8 * std::min(1.0, t / 0.01) * std::sin(2 * std::numbers::pi * 250 * t);
    };
    // The picks hit a rising peak (8), a trough (24), the zero crossing where the attack ends
    // (80), a full trough and peak (88, 104) and the segment's last sample (399). A tolerance of 1
    // leaves room for rounding.
    for (int n : {0, 8, 24, 80, 88, 104, 399}) {
        EXPECT_NEAR(samples[800 + static_cast<std::size_t>(n)], sine(n), 1.0) << "n=" << n;
    }
    EXPECT_NEAR(samples[800 + 104], 0.8 * 32767, 1.0);  // a peak after the attack
    // The silent rest is all zeros.
    for (std::size_t n = 1200; n < samples.size(); ++n) {
        ASSERT_EQ(samples[n], 0);
    }
}

TEST(ClipSynth, NoiseIsDeterministicAndBounded) {
    auto desc = ClipSynth::Parse(
        R"({"segments": [{"wave": "noise", "duration": 0.2, "volume": 0.5, "seed": 3}]})");
    auto a = ClipSynth::Render(desc);
    auto b = ClipSynth::Render(desc);
    // Equal results from two calls show that no generator state carries over from one rendering to
    // the next; the seed alone then changes the outcome.
    EXPECT_EQ(a, b);
    desc.segments[0].seed = 4;
    EXPECT_NE(ClipSynth::Render(desc), a);
    double sum = 0;
    int distinct = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_LE(std::abs(a[i]), 16384);
        sum += a[i];
        // Counts changes between neighbours, not different values in the whole clip. More than
        // nine in ten must change, which rules out a held or constant signal; the mean near zero
        // rules out a large offset.
        distinct += (i > 0 && a[i] != a[i - 1]) ? 1 : 0;
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(a.size())), 1000.0);
    EXPECT_GT(distinct, static_cast<int>(a.size()) * 9 / 10);
}

TEST(ClipSynth, WavHeaderAndSamplesReadBack) {
    // Both ends of the 16-bit range and -1 are included to catch a lost sign or swapped bytes.
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    std::string wav = ClipSynth::EncodeWav(samples, 22050);
    ASSERT_EQ(CheckHeader(wav, 22050), samples.size());
    for (std::size_t n = 0; n < samples.size(); ++n) {
        EXPECT_EQ(Sample(wav, n), samples[n]);
    }
    // SDL reads the file as 16-bit mono at the given rate.
    SDL_AudioSpec desc;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The stream reads straight from wav's memory, so wav must outlive the load. The 1 passed
    // below makes SDL close the stream, even on failure; the sample buffer is ours to free with
    // SDL_FreeWAV.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    ASSERT_NE(SDL_LoadWAV_RW(rw, 1, &desc, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(desc.freq, 22050);
    EXPECT_EQ(desc.channels, 1);
    EXPECT_EQ(desc.format, AUDIO_S16LSB);
    EXPECT_EQ(length, samples.size() * 2);
    SDL_FreeWAV(buffer);
}

TEST(ClipSynth, BuiltClipsMatchTheirDescriptions) {
    const std::filesystem::path content =
        std::filesystem::path(HALVORNIX_SOURCE_DIR) / "content/audio";
    const std::filesystem::path built =
        std::filesystem::path(HALVORNIX_ASSETS_DIR) / "resources/Audio";
    for (const char* name : {"touch", "bgm"}) {
        SCOPED_TRACE(name);
        auto desc = ClipSynth::Parse(ReadFile(content / (std::string(name) + ".json")));
        std::string wav = ReadFile(built / (std::string(name) + ".wav"));
        // Counts are summed segment by segment because rounding to whole samples happens in each
        // segment, not once over the total duration.
        std::size_t expected = 0;
        for (const auto& s : desc.segments) {
            expected += ClipSynth::SampleCount(s, desc.sampleRate);
        }
        EXPECT_EQ(CheckHeader(wav, desc.sampleRate), expected);
        // A byte-for-byte match, so a description edited without rebuilding its clip fails here.
        EXPECT_EQ(wav, ClipSynth::EncodeWav(ClipSynth::Render(desc), desc.sampleRate));
    }
}

TEST(ClipSynth, ToolFailsCleanlyOnABadDescription) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hx-audiogen-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool runs.
    std::ofstream(dir / "bad.json") << R"({"segments": [{"wave": "saw", "duration": 1}]})";
    std::ofstream(dir / "good.json") << R"({"segments": [{"wave": "sine", "duration": 0.01}]})";
    const std::string tool = std::string(HALVORNIX_BIN_DIR) + "/audiogen";
    auto run = [&](const char* in, const char* out) {
        std::string command = "'" + tool + "' '" + (dir / in).string() + "' '" +
                              (dir / out).string() + "' 2>/dev/null";
        return std::system(command.c_str());
    };
    EXPECT_NE(run("bad.json", "bad.wav"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.wav"));
    // Neither the output nor a temporary beside it may remain after a failure.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.wav.tmp"));
    EXPECT_EQ(run("good.json", "good.wav"), 0);
    // 0.01 s at the default 22050 Hz is 220.5 samples, rounded up to 221.
    EXPECT_EQ(CheckHeader(ReadFile(dir / "good.wav"), 22050), 221u);
    std::filesystem::remove_all(dir);
}

}  // namespace
