// A sound clip decoded in memory: uncompressed PCM samples with their format. Downloaded
// clips (HttpManager::GetAudioClip) arrive as RIFF/WAVE files, the one format the engine plays.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hx {

class AudioClip {
  public:
    // The platform's number for WAV clips, the type GetAudioClip decodes.
    static constexpr int kTypeWav = 20;
    // Longer clips are refused (bytes of sample data).
    static constexpr std::size_t kMaxSampleBytes = 64u * 1024u * 1024u;

    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;

    double Seconds() const;
    // The clip of a PCM WAV file (8, 16, 24 or 32-bit integer samples, 1 to 8 channels);
    // nullptr with the reason for anything else.
    static std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);
};

}  // namespace hx
