/*
 * Reads a WAV file held in memory into a clip and works out how long a clip plays. DecodeWav
 * checks the 12-byte file header and then walks the chunks: the format chunk fills the clip's
 * fields and must come before the data chunk, which supplies the samples and ends the walk. Other
 * chunks are skipped.
 */
#include "net/AudioClip.h"

#include <cstring>

namespace hx {

namespace {

// Built from single bytes, lowest first as WAV stores them, so alignment and the machine's byte
// order do not matter.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::shared_ptr<AudioClip> Refuse(std::string* error, const char* why) {
    if (error != nullptr) {
        *error = why;
    }
    return nullptr;
}

}  // namespace

double AudioClip::Seconds() const {
    // A frame is one sample for every channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz last 1 second. An empty clip has a frame of 0 and must not reach the
    // division.
    const std::size_t frame = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
    if (frame == 0 || frequency <= 0) {
        return 0.0;
    }
    return static_cast<double>(samples.size() / frame) / frequency;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Refuse(error, "not a RIFF/WAVE file");
    }
    auto clip = std::make_shared<AudioClip>();
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes that are left instead of adding size to body, so a huge size
        // cannot wrap around.
        if (size > bytes.size() - body) {
            return Refuse(error, "a chunk runs past the end of the file");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                return Refuse(error, "the format chunk is too short");
            }
            const std::uint8_t* f = bytes.data() + body;
            const std::uint16_t format = U16(f);
            clip->channels = U16(f + 2);
            // A rate too large for int turns negative here and is refused by the range check
            // below.
            clip->frequency = static_cast<int>(U32(f + 4));
            clip->bitsPerSample = U16(f + 14);
            // 1 is integer PCM; 0xFFFE (extensible) names its format further on.
            if (format != 1 && !(format == 0xFFFE && size >= 40 && U16(f + 24) == 1)) {
                return Refuse(error, "only integer PCM samples are read");
            }
            const int bits = clip->bitsPerSample;
            if (clip->channels < 1 || clip->channels > 8 || clip->frequency < 1 ||
                clip->frequency > 384000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                return Refuse(error, "unsupported channels, rate or sample size");
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return Refuse(error, "the samples come before their format");
            }
            if (size > kMaxSampleBytes) {
                return Refuse(error, "the clip is too long");
            }
            const std::size_t frame = static_cast<std::size_t>(clip->channels) *
                                      static_cast<std::size_t>(clip->bitsPerSample / 8);
            // A cut-off last frame is dropped: with 4-byte frames, 10 bytes keep 8. The format
            // check has already ruled out a frame of 0.
            const std::size_t whole = size - size % frame;
            clip->samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(body + whole));
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Refuse(error, haveFormat ? "no sample data" : "no format chunk");
}

}  // namespace hx
