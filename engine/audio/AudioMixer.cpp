/*
 * Adds up the playing channels and the music track into 16-bit output, one block at a time. The
 * owner's calls only set state: Play, Halt and the volume setters change a channel, SetMusic swaps
 * the stream. Mix then advances that state, moving positions, using up loops and marking channels
 * or music as finished, which Playing and MusicPlaying report back.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace engine {

AudioMixer::AudioMixer(int channels) : channels_(static_cast<std::size_t>(std::max(channels, 1))) {}

void AudioMixer::Play(int channel, Samples samples, int loops) {
    if (channel < 0 || channel >= Channels()) {
        return;
    }
    Channel& target = channels_[static_cast<std::size_t>(channel)];
    // Tested before the move below empties the argument. A playing channel therefore has at least
    // one sample, and MixBlock relies on that: an empty clip with endless loops would never
    // advance its inner loop.
    target.playing = samples != nullptr && !samples->empty();
    target.samples = std::move(samples);
    target.position = 0;
    target.loops = loops;
}

void AudioMixer::Halt(int channel) {
    if (channel >= 0 && channel < Channels()) {
        channels_[static_cast<std::size_t>(channel)].playing = false;
    }
}

bool AudioMixer::Playing(int channel) const {
    return channel >= 0 && channel < Channels() &&
           channels_[static_cast<std::size_t>(channel)].playing;
}

int AudioMixer::FreeChannel(int first) const {
    for (int channel = std::max(first, 0); channel < Channels(); ++channel) {
        if (!channels_[static_cast<std::size_t>(channel)].playing) {
            return channel;
        }
    }
    return -1;
}

void AudioMixer::SetVolume(int channel, int volume) {
    if (channel >= 0 && channel < Channels()) {
        channels_[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0, kMaxVolume);
    }
}

int AudioMixer::Volume(int channel) const {
    return channel >= 0 && channel < Channels()
               ? channels_[static_cast<std::size_t>(channel)].volume
               : 0;
}

std::unique_ptr<AudioSource> AudioMixer::SetMusic(std::unique_ptr<AudioSource> music) {
    // After the swap the parameter holds the previous stream, which goes back to the caller. New
    // music starts unpaused even if the old one was paused.
    std::swap(music, music_);
    musicEnded_ = false;
    musicPaused_ = false;
    return music;
}

void AudioMixer::SetMusicVolume(int volume) {
    musicVolume_ = std::clamp(volume, 0, kMaxVolume);
}

void AudioMixer::Mix(std::int16_t* out, int count) {
    while (count > 0) {
        // A request for 1200 samples is mixed as blocks of 512, 512 and 176, so the sums fit in
        // fixed arrays on the stack.
        const int block = std::min(count, kBlock);
        MixBlock(out, block);
        out += block;
        count -= block;
    }
}

void AudioMixer::MixBlock(std::int16_t* out, int count) {
    std::array<std::int32_t, kBlock> sum{};
    for (Channel& channel : channels_) {
        int at = 0;
        // Goes round again when a clip ends inside the block. With 200 samples, one loop and a
        // block of 512, it adds 200, then 200 more, then stops, and the last 112 stay silent.
        while (channel.playing && at < count) {
            const std::vector<std::int16_t>& samples = *channel.samples;
            const std::size_t take =
                std::min(samples.size() - channel.position, static_cast<std::size_t>(count - at));
            const std::int16_t* from = samples.data() + channel.position;
            for (std::size_t i = 0; i < take; ++i) {
                // The sum is kept undivided in 32 bits. A full sample at full volume is 32768 *
                // 128 = 4194304, so 64 channels and the music reach about 273 million, well within
                // range.
                sum[static_cast<std::size_t>(at) + i] += from[i] * channel.volume;
            }
            at += static_cast<int>(take);
            channel.position += take;
            if (channel.position >= samples.size()) {
                channel.position = 0;
                if (channel.loops == 0) {
                    channel.playing = false;
                } else if (channel.loops > 0) {
                    --channel.loops;
                }
            }
        }
    }
    // Paused music is not read at all, so it resumes at the sample where it stopped.
    if (music_ != nullptr && !musicEnded_ && !musicPaused_) {
        std::array<std::int16_t, kBlock> music;
        const int got = music_->Read(music.data(), count);
        for (int i = 0; i < got; ++i) {
            sum[static_cast<std::size_t>(i)] += music[static_cast<std::size_t>(i)] * musicVolume_;
        }
        // A short read is the only sign of the end; from then on the source is not read again
        // until SetMusic replaces it.
        musicEnded_ = got < count;
    }
    for (int i = 0; i < count; ++i) {
        // Divided and clamped only after everything is added: two samples of 30000 at volume 128
        // give 60000, written as 32767, while at volume 64 they give 30000 unclipped.
        const std::int32_t value = sum[static_cast<std::size_t>(i)] / kMaxVolume;
        out[i] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max()));
    }
}

}  // namespace engine
