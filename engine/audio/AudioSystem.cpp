#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kVoiceChannel = 0;
constexpr int kMaxChannels = 64;
constexpr int kMaxSerial = 1 << 24;

// Only one system holds the mixer at a time.
bool g_deviceTaken = false;

bool ValidComponent(std::string_view part) {
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

}  // namespace

AudioSystem::AudioSystem(std::filesystem::path resourceRoot)
    : AudioSystem(std::move(resourceRoot), Options{}) {}

AudioSystem::AudioSystem(std::filesystem::path resourceRoot, Options options)
    : root_(std::move(resourceRoot)), optionChannels_(options.mixChannels) {
    std::string reason;
    if (g_deviceTaken) {
        reason = "another audio system holds the device";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        open_ = true;
        g_deviceTaken = true;
        mixChannels_ = Mix_AllocateChannels(std::clamp(options.mixChannels, 2, kMaxChannels));
        Mix_ReserveChannels(1);  // channel 0 is the voice's
        ApplyVolumes();
    }
    if (!open_) {
        Log::Warning("[AudioSystem] no audio device (" + reason + "), audio is silent");
    }
}

AudioSystem::~AudioSystem() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    for (auto& [name, clip] : clips_) {
        Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceTaken = false;
}

std::filesystem::path AudioSystem::ClipPath(std::string_view name) const {
    std::filesystem::path path = ResourcePath(name);
    if (!path.empty()) {
        path += ".wav";
    }
    return path;
}

std::filesystem::path AudioSystem::ResourcePath(std::string_view name) const {
    std::filesystem::path path = root_;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!ValidComponent(part)) {
            Log::Error("[AudioSystem] invalid clip name \"" + std::string(name) + "\"");
            return {};
        }
        path /= std::string(part);
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return path;
}

bool AudioSystem::HasClip(std::string_view name) const {
    if (clips_.find(name) != clips_.end()) {
        return true;
    }
    std::filesystem::path path = ClipPath(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

const AudioSystem::Clip* AudioSystem::FindClip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        return &it->second;
    }
    std::filesystem::path path = ClipPath(name);
    if (path.empty()) {
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("[AudioSystem] unknown clip \"" + std::string(name) + "\" (no " + path.string() +
                   ")");
        return nullptr;
    }
    Clip clip;
    if (open_) {
        clip.chunk = Mix_LoadWAV(path.string().c_str());
        if (clip.chunk == nullptr) {
            Log::Error("[AudioSystem] cannot load clip \"" + std::string(name) +
                       "\": " + Mix_GetError());
            return nullptr;
        }
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const double bytesPerSecond =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        clip.seconds = bytesPerSecond > 0 ? clip.chunk->alen / bytesPerSecond : 0.0;
    } else {
        // Silent: the clip is still read and checked, so a broken file shows up headless too.
        SDL_AudioSpec wavFormat;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(path.string().c_str(), &wavFormat, &buffer, &length) == nullptr) {
            Log::Error("[AudioSystem] cannot load clip \"" + std::string(name) +
                       "\": " + SDL_GetError());
            return nullptr;
        }
        const double bytesPerSecond = static_cast<double>(wavFormat.freq) * wavFormat.channels *
                                      (SDL_AUDIO_BITSIZE(wavFormat.format) / 8);
        clip.seconds = bytesPerSecond > 0 ? length / bytesPerSecond : 0.0;
        SDL_FreeWAV(buffer);
    }
    return &clips_.emplace(std::string(name), clip).first->second;
}

int AudioSystem::LoadFolder(std::string_view folder) {
    std::filesystem::path dir = ResourcePath(folder);
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        Log::Error("[AudioSystem] no clip folder \"" + std::string(folder) + "\"");
        return 0;
    }
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            const std::string name = std::string(folder) + "/" + entry.path().stem().string();
            loaded += FindClip(name) != nullptr ? 1 : 0;
        }
    }
    return loaded;
}

double AudioSystem::ClipSeconds(std::string_view name) {
    const Clip* clip = FindClip(name);
    return clip != nullptr ? clip->seconds : -1.0;
}

int AudioSystem::MixVolume(AudioChannel channel) const {
    if (muted_[Index(channel)]) {
        return 0;
    }
    return static_cast<int>(std::lround(volume_[Index(channel)] * MIX_MAX_VOLUME));
}

void AudioSystem::ApplyVolumes() {
    if (!open_) {
        return;
    }
    Mix_VolumeMusic(MixVolume(AudioChannel::Music));
    Mix_Volume(kVoiceChannel, MixVolume(AudioChannel::Voice));
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        auto scale = channelScale_.find(ch);
        const float factor = scale != channelScale_.end() ? scale->second : 1.0f;
        Mix_Volume(ch, static_cast<int>(std::lround(MixVolume(AudioChannel::Sound) * factor)));
    }
}

int AudioSystem::SoundChannelCount() const {
    return (open_ ? mixChannels_ : std::clamp(optionChannels_, 2, kMaxChannels)) - 1;
}

void AudioSystem::SetSoundVolume(int id, float volume) {
    if (!open_ || !IsSoundPlaying(id)) {
        return;
    }
    const int channel = id % kMaxChannels;
    channelScale_[channel] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolumes();
}

void AudioSystem::SetVolume(AudioChannel channel, float volume) {
    volume_[Index(channel)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolumes();
}

void AudioSystem::SetMuted(AudioChannel channel, bool muted) {
    muted_[Index(channel)] = muted;
    ApplyVolumes();
}

bool AudioSystem::PlayMusic(std::string_view name, bool loop) {
    const Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return false;
    }
    currentMusic_ = std::string(name);
    if (!open_) {
        return true;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = Mix_LoadMUS(ClipPath(name).string().c_str());
    if (music_ == nullptr) {
        Log::Error("[AudioSystem] cannot load music \"" + std::string(name) +
                   "\": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(MixVolume(AudioChannel::Music));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Log::Error("[AudioSystem] cannot play music \"" + std::string(name) +
                   "\": " + Mix_GetError());
        return false;
    }
    return true;
}

void AudioSystem::StopMusic() {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

void AudioSystem::PauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void AudioSystem::ResumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool AudioSystem::IsMusicPlaying() const {
    return open_ && music_ != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int AudioSystem::PlaySound(std::string_view name, bool loop) {
    const Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return -1;
    }
    const int serial = nextSerial_;
    nextSerial_ = nextSerial_ % kMaxSerial + 1;
    if (!open_) {
        return serial * kMaxChannels;
    }
    const int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log::Error("[AudioSystem] cannot play sound \"" + std::string(name) +
                   "\": " + Mix_GetError());
        return -1;
    }
    channelSerial_[channel] = serial;
    if (channelScale_.erase(channel) > 0) {
        Mix_Volume(channel, MixVolume(AudioChannel::Sound));
    }
    return serial * kMaxChannels + channel;
}

void AudioSystem::StopSound(int id) {
    if (open_ && IsSoundPlaying(id)) {
        Mix_HaltChannel(id % kMaxChannels);
    }
}

bool AudioSystem::IsSoundPlaying(int id) const {
    if (!open_ || id < 0) {
        return false;
    }
    const int channel = id % kMaxChannels;
    auto it = channelSerial_.find(channel);
    return it != channelSerial_.end() && it->second == id / kMaxChannels &&
           Mix_Playing(channel) != 0;
}

void AudioSystem::StopSounds() {
    if (!open_) {
        return;
    }
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        Mix_HaltChannel(ch);
    }
}

bool AudioSystem::PlayVoice(std::string_view name) {
    const Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return false;
    }
    if (!open_) {
        return true;
    }
    if (Mix_PlayChannel(kVoiceChannel, clip->chunk, 0) < 0) {
        Log::Error("[AudioSystem] cannot play voice \"" + std::string(name) +
                   "\": " + Mix_GetError());
        return false;
    }
    return true;
}

void AudioSystem::StopVoice() {
    if (open_) {
        Mix_HaltChannel(kVoiceChannel);
    }
}

bool AudioSystem::IsVoicePlaying() const {
    return open_ && Mix_Playing(kVoiceChannel) != 0;
}

void AudioSystem::StopAll() {
    StopMusic();
    StopSounds();
    StopVoice();
}

}  // namespace engine
