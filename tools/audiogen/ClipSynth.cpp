/*
 * Reads a JSON sound description, renders it to 16-bit mono samples and wraps those in a WAV file
 * held in a string. Parse does the checking: it fills in defaults and throws a std::runtime_error
 * that names the place of the fault. Render makes no checks of its own; it joins the segments end
 * to end, taking each length from SampleCount and each gain from Envelope. EncodeWav must get the
 * rate the samples were rendered with, or the clip plays at another speed and pitch.
 */
#include "tools/audiogen/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace audiogen {
namespace {

using nlohmann::json;

double Number(const json& object, const char* field, double fallback, double low, double high,
              const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw std::runtime_error(where + "." + field + " must be a number");
    }
    double v = it->get<double>();
    if (!std::isfinite(v) || v < low || v > high) {
        throw std::runtime_error(where + "." + field + " = " + it->dump() + " is outside " +
                                 std::to_string(low) + ".." + std::to_string(high));
    }
    return v;
}

void RejectUnknown(const json& object, std::initializer_list<const char*> known,
                   const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            throw std::runtime_error(where + ": unknown field \"" + key + "\"");
        }
    }
}

// xorshift32: the same noise on every build.
std::uint32_t NextRandom(std::uint32_t& state) {
    // A state of 0 would stay 0 for ever under these shifts, and no other state reaches 0; Parse
    // therefore takes seeds from 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    // Low byte first, whatever the machine's own byte order: 22050 (0x5622) in 4 bytes gives 22 56
    // 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

ClipDescription ClipSynth::Parse(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) {
        throw std::runtime_error("the description must be a JSON object");
    }
    RejectUnknown(root, {"sampleRate", "segments"}, "clip");
    ClipDescription desc;
    // Read before the segments, because half of it is the upper limit of each freq. The cast drops
    // a fraction.
    desc.sampleRate = static_cast<int>(Number(root, "sampleRate", 22050, 8000, 48000, "clip"));
    auto segments = root.find("segments");
    if (segments == root.end() || !segments->is_array() || segments->empty()) {
        throw std::runtime_error("clip.segments must be a non-empty array");
    }
    double total = 0.0;
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const json& s = (*segments)[i];
        const std::string where = "segments[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            throw std::runtime_error(where + " must be an object");
        }
        RejectUnknown(s, {"wave", "freq", "duration", "attack", "decay", "volume", "seed"}, where);
        Segment seg;
        auto wave = s.find("wave");
        if (wave == s.end() || !wave->is_string()) {
            throw std::runtime_error(where + ".wave must be \"sine\", \"square\" or \"noise\"");
        }
        const std::string name = wave->get<std::string>();
        if (name == "sine") {
            seg.wave = Wave::Sine;
        } else if (name == "square") {
            seg.wave = Wave::Square;
        } else if (name == "noise") {
            seg.wave = Wave::Noise;
        } else {
            throw std::runtime_error(where + ".wave \"" + name + "\" is not sine, square or noise");
        }
        seg.freq = Number(s, "freq", 440.0, 0.0, desc.sampleRate / 2.0, where);
        // The fallback -1 marks a missing duration. A given 0 passes the range check, so the test
        // below has to refuse both.
        seg.duration = Number(s, "duration", -1.0, 0.0, kMaxSeconds, where);
        if (seg.duration <= 0.0) {
            throw std::runtime_error(where + ".duration must be given and above 0");
        }
        seg.attack = Number(s, "attack", 0.0, 0.0, kMaxSeconds, where);
        seg.decay = Number(s, "decay", 0.0, 0.0, kMaxSeconds, where);
        seg.volume = Number(s, "volume", 1.0, 0.0, 1.0, where);
        // Without a seed a segment takes its position plus 1, so noise segments left at the
        // default differ from each other.
        seg.seed = static_cast<std::uint32_t>(
            Number(s, "seed", 1 + static_cast<double>(i), 1, 4294967295.0, where));
        total += seg.duration;
        // The sum limits the whole clip, not one segment: 400 + 200 seconds pass, 400 + 201 do
        // not.
        if (total > kMaxSeconds) {
            throw std::runtime_error("the clip is longer than " + std::to_string(kMaxSeconds) +
                                     " seconds");
        }
        desc.segments.push_back(seg);
    }
    return desc;
}

std::size_t ClipSynth::SampleCount(const Segment& segment, int sampleRate) {
    return static_cast<std::size_t>(std::llround(segment.duration * sampleRate));
}

double ClipSynth::Envelope(const Segment& segment, double t) {
    double gain = segment.volume;
    // Attack and decay multiply, so they may overlap. With volume 0.8, duration 0.1, attack 0.01
    // and decay 0.05 the gain is 0.4 at 0.005 s (half risen) and 0.4 again at 0.075 s (half
    // fallen). A time of 0 skips its ramp and the division by it.
    if (segment.attack > 0.0) {
        gain *= std::clamp(t / segment.attack, 0.0, 1.0);
    }
    if (segment.decay > 0.0) {
        gain *= std::clamp((segment.duration - t) / segment.decay, 0.0, 1.0);
    }
    return gain;
}

std::vector<std::int16_t> ClipSynth::Render(const ClipDescription& desc) {
    std::vector<std::int16_t> out;
    const double rate = desc.sampleRate;
    for (const Segment& seg : desc.segments) {
        const std::size_t count = SampleCount(seg, desc.sampleRate);
        // Restarted for each segment, so its noise depends on its own seed and not on the segments
        // before it.
        std::uint32_t state = seg.seed;
        for (std::size_t n = 0; n < count; ++n) {
            const double t = static_cast<double>(n) / rate;
            double wave = 0.0;
            switch (seg.wave) {
                case Wave::Sine:
                    wave = std::sin(2.0 * std::numbers::pi * seg.freq * t);
                    break;
                case Wave::Square: {
                    const double phase = seg.freq * t - std::floor(seg.freq * t);
                    wave = phase < 0.5 ? 1.0 : -1.0;
                    break;
                }
                case Wave::Noise:
                    // Scales the 32-bit value to -1..1: 4294967295 / 2147483647.5 is 2, less 1 is
                    // 1.
                    wave = static_cast<double>(NextRandom(state)) / 2147483647.5 - 1.0;
                    break;
            }
            const double v = std::clamp(wave * Envelope(seg, t), -1.0, 1.0);
            out.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
        }
    }
    return out;
}

std::string ClipSynth::EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 + data. For 2205 samples the data is
    // 4410 bytes, this field 4446 and the file 4454.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);                                          // fmt chunk size
    PutLe(out, 1, 2);                                           // PCM
    PutLe(out, 1, 2);                                           // mono
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);      // sample rate
    PutLe(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // byte rate
    PutLe(out, 2, 2);                                           // block align
    PutLe(out, 16, 2);                                          // bits per sample
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) {
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

}  // namespace audiogen
