// Turns a short text description of a sound (a list of tone and noise segments, each with a
// linear attack and decay) into 16-bit mono PCM samples and a WAV file. Used at build time so
// the repository holds no binary sound files.
//
// Description (JSON):
//   { "sampleRate": 22050,                       optional, 8000..48000
//     "segments": [ { "wave": "sine" | "square" | "noise",
//                     "freq": 440,               Hz, 0..sampleRate/2 (ignored for noise)
//                     "duration": 0.1,           seconds, > 0
//                     "attack": 0.01,            seconds of linear rise from 0, optional
//                     "decay": 0.05,             seconds of linear fall to 0 at the end, optional
//                     "volume": 0.8,             peak gain 0..1, optional (1)
//                     "seed": 7 } ] }            noise seed, optional
// Segments play one after another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audiogen {

enum class Wave { Sine, Square, Noise };

struct Segment {
    Wave wave = Wave::Sine;
    double freq = 440.0;
    double duration = 0.1;
    double attack = 0.0;
    double decay = 0.0;
    double volume = 1.0;
    std::uint32_t seed = 1;
};

struct ClipDescription {
    int sampleRate = 22050;
    std::vector<Segment> segments;
};

class ClipSynth {
  public:
    static constexpr double kMaxSeconds = 600.0;

    // Parses and checks a description; throws std::runtime_error naming the faulty field.
    static ClipDescription Parse(std::string_view json);
    // Samples of one segment (round(duration * sampleRate) of them).
    static std::size_t SampleCount(const Segment& segment, int sampleRate);
    // The gain of a segment at t seconds from its start: volume, shaped by attack and decay.
    static double Envelope(const Segment& segment, double t);
    static std::vector<std::int16_t> Render(const ClipDescription& desc);
    // A canonical 44-byte-header PCM WAV (mono, 16 bit, little-endian).
    static std::string EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace audiogen
