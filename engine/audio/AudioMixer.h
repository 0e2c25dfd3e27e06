// The mixing behind AudioSystem's device: channels of decoded clips and one streamed music
// track, added together into the device's buffer. Every sample is 16-bit, interleaved in the
// device's channel count; a clip is converted to that format when it is decoded, so mixing is
// adding scaled samples. Volumes are 0..kMaxVolume per channel and for the music, as the device
// plays them: a sample times its volume over kMaxVolume, the sum clamped to 16 bits.
//
// Mix runs on the device's thread; everything else is called by the owner with the device
// locked (AudioSystem locks it), so the two never touch the state at once. Mix allocates and
// frees nothing: a clip stays held by its channel until the owner plays something else there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A stream of samples in the mixer's format (the music): Read fills up to `count` samples and
// returns how many it wrote, fewer only once the stream has ended.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    virtual int Read(std::int16_t* out, int count) = 0;
};

class AudioMixer {
  public:
    static constexpr int kMaxVolume = 128;
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    explicit AudioMixer(int channels);

    int Channels() const { return static_cast<int>(channels_.size()); }
    // Starts the samples on the channel from their beginning, replacing what it played; they
    // play `loops` more times after the first (-1: until halted).
    void Play(int channel, Samples samples, int loops);
    void Halt(int channel);
    bool Playing(int channel) const;
    // The first channel from `first` on that plays nothing, or -1.
    int FreeChannel(int first) const;
    void SetVolume(int channel, int volume);
    int Volume(int channel) const;

    // Starts the source as the music (it loops, or not, by itself) and returns the one it
    // replaces, for the owner to free outside the device's lock; null stops the music.
    std::unique_ptr<AudioSource> SetMusic(std::unique_ptr<AudioSource> music);
    // True while a music source is set and has not ended (paused or not).
    bool MusicPlaying() const { return music_ != nullptr && !musicEnded_; }
    void SetMusicPaused(bool paused) { musicPaused_ = paused; }
    bool MusicPaused() const { return musicPaused_; }
    void SetMusicVolume(int volume);
    int MusicVolume() const { return musicVolume_; }

    // Writes `count` samples of the mix into `out` (the device's buffer).
    void Mix(std::int16_t* out, int count);

  private:
    struct Channel {
        Samples samples;
        std::size_t position = 0;
        int loops = 0;
        bool playing = false;
        int volume = kMaxVolume;
    };
    static constexpr int kBlock = 512;  // samples added up at a time

    void MixBlock(std::int16_t* out, int count);

    std::vector<Channel> channels_;
    std::unique_ptr<AudioSource> music_;
    bool musicEnded_ = false;
    bool musicPaused_ = false;
    int musicVolume_ = kMaxVolume;
};

}  // namespace engine
