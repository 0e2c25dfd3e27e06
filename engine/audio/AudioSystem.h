// Music, sounds and voices by clip name, mixed by the system itself (AudioMixer) into an SDL2
// audio device. A clip name is a path below the resource root without extension ("Audio/touch"
// is <root>/Audio/touch.wav).
// A clip is checked (its WAV header read) when first named and decoded only when it is first
// played on a device; music streams from its file. When no audio device opens (headless
// machines, CI) or none is asked for, the system runs silent: it decodes nothing, still checks
// every clip it is asked to play, and plays nothing; a device that fails to open is one
// warning. Closing the device does not wait for SDL's audio thread to drain: the close runs on
// a thread of its own, and the next system to open a device waits for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

enum class AudioChannel { Music = 0, Sound = 1, Voice = 2 };

class AudioSystem {
  public:
    struct Options {
        // The device mixes at the format of the game's clips (22,050 Hz mono, tools/audiogen):
        // a clip is decoded into the device's format, so a decoded clip takes the size of its
        // samples instead of four times it, and nothing finer can be heard from these clips.
        int frequency = 22050;
        int outputChannels = 1;
        int chunkSize = 512;   // samples per mix: about 23 ms at this rate
        int mixChannels = 16;  // one is kept for the voice, the others play sounds
        // False: no device is opened (nothing could be heard), the system is silent from the
        // start and says nothing about it.
        bool openDevice = true;
    };

    // Opens the audio device; on failure the system is silent. Only one system may hold the
    // device at a time: a second one is silent as well.
    explicit AudioSystem(std::filesystem::path resourceRoot);
    AudioSystem(std::filesystem::path resourceRoot, Options options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool IsSilent() const { return !open_; }

    // Checks every .wav clip of <root>/<folder> ahead of use (headers only; clips are decoded
    // when first played); returns how many are usable.
    int LoadFolder(std::string_view folder);
    bool HasClip(std::string_view name) const;
    // The clip's length in seconds (from its header), or -1 when it cannot be read (logged).
    double ClipSeconds(std::string_view name);
    // Whether the clip's samples are in memory (decoded for a device).
    bool IsDecoded(std::string_view name) const;
    // The bytes of every decoded clip's samples together.
    std::size_t DecodedBytes() const;

    // Starts the clip as the one music track (replacing the current one); it becomes the
    // current music, muted or not. An unknown clip is an error (logged, false) and leaves the
    // music as it was.
    bool PlayMusic(std::string_view name, bool loop = true);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    // True while music plays (muted or not) and is not paused; never in the silent system.
    bool IsMusicPlaying() const;
    const std::string& CurrentMusic() const { return currentMusic_; }

    // Plays a sound on a free sound channel; returns its id, or -1 (logged) when the clip is
    // unknown or no channel is free. In the silent system a known clip gives an id as well.
    int PlaySound(std::string_view name, bool loop = false);
    void StopSound(int id);
    bool IsSoundPlaying(int id) const;
    void StopSounds();
    // How many sounds can play at once (the mixer's channels less the voice's); the options'
    // count in the silent system.
    int SoundChannelCount() const;
    // Scales one playing sound's volume (0..1) on top of the sound kind's volume.
    void SetSoundVolume(int id, float volume);

    // Plays the clip on the voice channel, replacing the voice that plays.
    bool PlayVoice(std::string_view name);
    void StopVoice();
    bool IsVoicePlaying() const;

    // Stops music, sounds and voice.
    void StopAll();

    // The mixing of the open device (its volumes, for tests); null in the silent system.
    const AudioMixer* Mixer() const { return mixer_.get(); }

    // Volumes are 0..1 (clamped) per kind; a muted kind plays at volume 0.
    void SetVolume(AudioChannel channel, float volume);
    float Volume(AudioChannel channel) const { return volume_[Index(channel)]; }
    void SetMuted(AudioChannel channel, bool muted);
    bool IsMuted(AudioChannel channel) const { return muted_[Index(channel)]; }

  private:
    struct Clip {
        // Decoded on first play into the device's format; null until then and when silent.
        AudioMixer::Samples samples;
        double seconds = 0.0;
    };
    // Holds the device's lock for the scope: the mixer's state is not touched while it mixes.
    class DeviceLock;

    static std::size_t Index(AudioChannel channel) { return static_cast<std::size_t>(channel); }
    // The file of a clip name, or empty (logged) for a name that is not a plain relative path.
    std::filesystem::path ClipPath(std::string_view name) const;
    std::filesystem::path ResourcePath(std::string_view name) const;
    // The checked clip, or nullptr (logged) for one that is missing or not a readable WAV.
    Clip* FindClip(std::string_view name);
    // The clip's samples for the device, decoded on first use; nullptr (logged) on failure.
    AudioMixer::Samples Decoded(std::string_view name, Clip& clip);
    int MixVolume(AudioChannel channel) const;
    void ApplyVolumes();

    std::filesystem::path root_;
    bool open_ = false;
    std::uint32_t device_ = 0;  // SDL's id of the open device
    int frequency_ = 0;         // the device's format: 16-bit samples at this rate
    int outputChannels_ = 0;
    int mixChannels_ = 0;
    // Shared with the device's thread, which may still mix while the device closes.
    std::shared_ptr<AudioMixer> mixer_;
    std::map<std::string, Clip, std::less<>> clips_;
    std::string currentMusic_;
    std::map<int, int> channelSerial_;   // channel -> serial of the sound it was given last
    std::map<int, float> channelScale_;  // channel -> volume of its sound (1 when missing)
    int optionChannels_ = 16;
    int nextSerial_ = 1;
    std::array<float, 3> volume_{1.0f, 1.0f, 1.0f};
    std::array<bool, 3> muted_{false, false, false};
};

}  // namespace engine
