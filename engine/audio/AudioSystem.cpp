#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/MixerLibrary.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"

namespace engine {
namespace {

constexpr int kVoiceChannel = 0;
constexpr int kMaxChannels = 64;
constexpr int kMaxSerial = 1 << 24;

// Only one system holds the mixer at a time; a device being closed counts as held until the
// close has finished.
std::mutex g_deviceMutex;
std::condition_variable g_deviceClosed;
bool g_deviceTaken = false;
bool g_deviceClosing = false;

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The length of a RIFF/WAVE file in seconds from its format and data chunks, without reading
// the samples; false with the reason when the file is not such a file.
bool WavSeconds(const std::filesystem::path& file, double& oSeconds, std::string& oWhy) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head) + 8, 4) != "WAVE") {
        oWhy = "not a RIFF/WAVE file";
        return false;
    }
    std::error_code ec;
    const auto fileSize = static_cast<std::uint64_t>(std::filesystem::file_size(file, ec));
    std::uint64_t at = sizeof head;
    bool haveFormat = false;
    std::uint32_t rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t channels = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        at += sizeof chunk;
        const std::string_view id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = Le32(chunk + 4);
        if (id == "fmt ") {
            unsigned char format[16];
            if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format)) {
                oWhy = "the format chunk is too short";
                return false;
            }
            channels = Le16(format + 2);
            rate = Le32(format + 4);
            bytesPerSecond = Le32(format + 8);
            blockAlign = Le16(format + 12);
            haveFormat = true;
            in.seekg(static_cast<std::streamoff>(size - sizeof format + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) {
                oWhy = "the data chunk comes before the format chunk";
                return false;
            }
            if (channels == 0 || rate == 0 || (bytesPerSecond == 0 && blockAlign == 0)) {
                oWhy = "the format chunk names no channels, rate or sample size";
                return false;
            }
            // A truncated file plays what it holds.
            const std::uint64_t bytes =
                std::min<std::uint64_t>(size, fileSize - std::min(at, fileSize));
            oSeconds = blockAlign != 0 ? static_cast<double>(bytes / blockAlign) / rate
                                       : static_cast<double>(bytes) / bytesPerSecond;
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        at += size + (size & 1);
    }
    oWhy = "no data chunk";
    return false;
}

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
    if (!options.openDevice) {
        return;
    }
    std::unique_lock<std::mutex> device(g_deviceMutex);
    g_deviceClosed.wait(device, [] { return !g_deviceClosing; });
    std::string reason;
    if (g_deviceTaken) {
        reason = "another audio system holds the device";
    } else if (mix_ = MixerLibrary::Get(&reason); mix_ == nullptr) {
        // reason says why the mixer library is missing
    } else if (SdlLibrary::Get(&reason) == nullptr) {
        // reason says why SDL2 is missing
    } else if (SdlLibrary::Loaded().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SdlLibrary::LastError();
    } else if (mix_->OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.outputChannels,
                               options.chunkSize) != 0) {
        reason = SdlLibrary::LastError();
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        open_ = true;
        g_deviceTaken = true;
        mixChannels_ = mix_->AllocateChannels(std::clamp(options.mixChannels, 2, kMaxChannels));
        mix_->ReserveChannels(1);  // channel 0 is the voice's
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
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    if (music_ != nullptr) {
        mix_->FreeMusic(music_);
    }
    for (auto& [name, clip] : clips_) {
        if (clip.chunk != nullptr) {
            mix_->FreeChunk(clip.chunk);
        }
    }
    // SDL's audio thread sleeps two buffers' time before it ends, and closing the device waits
    // for it: that wait runs on a thread of its own, which a process at its end does not wait
    // for (the system releases the device).
    {
        std::lock_guard<std::mutex> device(g_deviceMutex);
        g_deviceClosing = true;
    }
    std::thread([mix = mix_] {
        mix->CloseAudio();
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_AUDIO);
        {
            std::lock_guard<std::mutex> device(g_deviceMutex);
            g_deviceTaken = false;
            g_deviceClosing = false;
        }
        g_deviceClosed.notify_all();
    }).detach();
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

AudioSystem::Clip* AudioSystem::FindClip(std::string_view name) {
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
    // Only the header is read here, also when silent, so a broken file shows up headless too;
    // the samples are decoded when the clip is first played on a device.
    Clip clip;
    std::string why;
    if (!WavSeconds(path, clip.seconds, why)) {
        Log::Error("[AudioSystem] cannot load clip \"" + std::string(name) + "\": " + why);
        return nullptr;
    }
    return &clips_.emplace(std::string(name), clip).first->second;
}

Mix_Chunk* AudioSystem::Chunk(std::string_view name, Clip& clip) {
    if (clip.chunk == nullptr) {
        clip.chunk = mix_->LoadWAV_RW(
            SdlLibrary::Loaded().RWFromFile(ClipPath(name).string().c_str(), "rb"), 1);
        if (clip.chunk == nullptr) {
            Log::Error("[AudioSystem] cannot load clip \"" + std::string(name) +
                       "\": " + SdlLibrary::LastError());
        }
    }
    return clip.chunk;
}

bool AudioSystem::IsDecoded(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.chunk != nullptr;
}

std::size_t AudioSystem::DecodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips_) {
        if (clip.chunk != nullptr) {
            bytes += clip.chunk->alen;
        }
    }
    return bytes;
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
    mix_->VolumeMusic(MixVolume(AudioChannel::Music));
    mix_->Volume(kVoiceChannel, MixVolume(AudioChannel::Voice));
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        auto scale = channelScale_.find(ch);
        const float factor = scale != channelScale_.end() ? scale->second : 1.0f;
        mix_->Volume(ch, static_cast<int>(std::lround(MixVolume(AudioChannel::Sound) * factor)));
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
    mix_->HaltMusic();
    if (music_ != nullptr) {
        mix_->FreeMusic(music_);
        music_ = nullptr;
    }
    music_ = mix_->LoadMUS(ClipPath(name).string().c_str());
    if (music_ == nullptr) {
        Log::Error("[AudioSystem] cannot load music \"" + std::string(name) +
                   "\": " + SdlLibrary::LastError());
        return false;
    }
    mix_->VolumeMusic(MixVolume(AudioChannel::Music));
    if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) {
        Log::Error("[AudioSystem] cannot play music \"" + std::string(name) +
                   "\": " + SdlLibrary::LastError());
        return false;
    }
    return true;
}

void AudioSystem::StopMusic() {
    if (!open_) {
        return;
    }
    mix_->HaltMusic();
    if (music_ != nullptr) {
        mix_->FreeMusic(music_);
        music_ = nullptr;
    }
}

void AudioSystem::PauseMusic() {
    if (open_) {
        mix_->PauseMusic();
    }
}

void AudioSystem::ResumeMusic() {
    if (open_) {
        mix_->ResumeMusic();
    }
}

bool AudioSystem::IsMusicPlaying() const {
    return open_ && music_ != nullptr && mix_->PlayingMusic() != 0 && mix_->PausedMusic() == 0;
}

int AudioSystem::PlaySound(std::string_view name, bool loop) {
    Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return -1;
    }
    Mix_Chunk* chunk = open_ ? Chunk(name, *clip) : nullptr;
    if (open_ && chunk == nullptr) {
        return -1;
    }
    const int serial = nextSerial_;
    nextSerial_ = nextSerial_ % kMaxSerial + 1;
    if (!open_) {
        return serial * kMaxChannels;
    }
    const int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0) {
        Log::Error("[AudioSystem] cannot play sound \"" + std::string(name) +
                   "\": " + SdlLibrary::LastError());
        return -1;
    }
    channelSerial_[channel] = serial;
    if (channelScale_.erase(channel) > 0) {
        mix_->Volume(channel, MixVolume(AudioChannel::Sound));
    }
    return serial * kMaxChannels + channel;
}

void AudioSystem::StopSound(int id) {
    if (open_ && IsSoundPlaying(id)) {
        mix_->HaltChannel(id % kMaxChannels);
    }
}

bool AudioSystem::IsSoundPlaying(int id) const {
    if (!open_ || id < 0) {
        return false;
    }
    const int channel = id % kMaxChannels;
    auto it = channelSerial_.find(channel);
    return it != channelSerial_.end() && it->second == id / kMaxChannels &&
           mix_->Playing(channel) != 0;
}

void AudioSystem::StopSounds() {
    if (!open_) {
        return;
    }
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        mix_->HaltChannel(ch);
    }
}

bool AudioSystem::PlayVoice(std::string_view name) {
    Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return false;
    }
    if (!open_) {
        return true;
    }
    Mix_Chunk* chunk = Chunk(name, *clip);
    if (chunk == nullptr) {
        return false;
    }
    if (mix_->PlayChannelTimed(kVoiceChannel, chunk, 0, -1) < 0) {
        Log::Error("[AudioSystem] cannot play voice \"" + std::string(name) +
                   "\": " + SdlLibrary::LastError());
        return false;
    }
    return true;
}

void AudioSystem::StopVoice() {
    if (open_) {
        mix_->HaltChannel(kVoiceChannel);
    }
}

bool AudioSystem::IsVoicePlaying() const {
    return open_ && mix_->Playing(kVoiceChannel) != 0;
}

void AudioSystem::StopAll() {
    StopMusic();
    StopSounds();
    StopVoice();
}

}  // namespace engine
