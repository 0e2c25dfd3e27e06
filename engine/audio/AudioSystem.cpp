/*
 * Plays sounds, a voice and music from WAV files under a resource root through one SDL device, or
 * accepts the same calls silently when no device is open. A name is checked and turned into a
 * path, its header is read into the clip table, and its samples are decoded at the first play as a
 * sound or voice; music is streamed from its file instead. The owner changes the mixer under
 * DeviceLock while SDL's thread pulls the mix through MixInto. Process-wide flags let one system
 * at a time hold the device, and a new one waits for a close in progress.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"

namespace engine {
namespace {

// Channel 0 is kept for the voice, so sounds search from channel 1 and a voice can start even when
// every sound channel is busy.
constexpr int kVoiceChannel = 0;
// Both the upper limit of mixer channels and the factor that packs a channel into a sound id, so a
// channel number must stay below it.
constexpr int kMaxChannels = 64;
// Keeps ids within an int: the largest is 16777216 * 64 + 63 = 1073741887.
constexpr int kMaxSerial = 1 << 24;

// Only one system holds the device at a time; a device being closed counts as held until the
// close has finished.
std::mutex g_deviceMutex;
// Signalled when a closing thread has finished; constructors wait on it. Both flags below are read
// and written under g_deviceMutex.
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

// What a RIFF/WAVE file's header says: its sample format and where its samples lie.
struct WavHeader {
    std::uint16_t formatTag = 0;  // 1: integer PCM, 3: IEEE float (from an extensible header too)
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    // Counted from the start of the file to the first sample byte, so a stream can seek straight
    // to it.
    std::uint64_t dataOffset = 0;
    std::uint64_t dataBytes = 0;  // what the file holds of the data chunk
};

// Reads the format and data chunks of a RIFF/WAVE file, without reading the samples; false
// with the reason when the file is not such a file.
bool ReadWavHeader(const std::filesystem::path& file, WavHeader& oHeader, std::string& oWhy) {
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
    // Position in the file, counted by hand alongside the reads and seeks. It becomes dataOffset
    // when the data chunk turns up.
    std::uint64_t at = sizeof head;
    bool haveFormat = false;
    WavHeader header;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        at += sizeof chunk;
        const std::string_view id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = Le32(chunk + 4);
        if (id == "fmt ") {
            // The plain format (16 bytes), and the extensible one's sample kind (its first two
            // bytes at 24).
            unsigned char format[26] = {};
            const std::uint32_t read = std::min<std::uint32_t>(size, sizeof format);
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), read)) {
                oWhy = "the format chunk is too short";
                return false;
            }
            header.formatTag = Le16(format);
            // 0xFFFE marks the extensible format, whose real sample kind lies further on. A chunk
            // too short to hold it keeps the 0xFFFE tag, which SdlFormat then refuses.
            if (header.formatTag == 0xFFFE && read >= 26) {
                header.formatTag = Le16(format + 24);
            }
            header.channels = Le16(format + 2);
            header.rate = Le32(format + 4);
            header.bytesPerSecond = Le32(format + 8);
            header.blockAlign = Le16(format + 12);
            header.bitsPerSample = Le16(format + 14);
            haveFormat = true;
            // Skips what was not read, plus the padding byte after a chunk of odd size: a 40-byte
            // chunk has 26 bytes read and 14 skipped, a 17-byte one has 17 read and 1 skipped.
            in.seekg(static_cast<std::streamoff>(size - read + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) {
                oWhy = "the data chunk comes before the format chunk";
                return false;
            }
            // WavSeconds divides by the rate and by one of the two sizes, so a header that would
            // leave it dividing by zero is refused here.
            if (header.channels == 0 || header.rate == 0 ||
                (header.bytesPerSecond == 0 && header.blockAlign == 0)) {
                oWhy = "the format chunk names no channels, rate or sample size";
                return false;
            }
            // A truncated file plays what it holds.
            header.dataOffset = at;
            // A chunk that claims 1000 bytes at offset 44 of a 544-byte file counts as 500. The
            // inner minimum keeps the subtraction from wrapping below zero.
            header.dataBytes = std::min<std::uint64_t>(size, fileSize - std::min(at, fileSize));
            oHeader = header;
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        // In a plain file the 16-byte format chunk takes this from 20 to 36, and the data chunk's
        // own 8-byte head then makes dataOffset 44.
        at += size + (size & 1);
    }
    oWhy = "no data chunk";
    return false;
}

// The length of a RIFF/WAVE file in seconds from its header.
bool WavSeconds(const std::filesystem::path& file, double& oSeconds, std::string& oWhy) {
    WavHeader header;
    if (!ReadWavHeader(file, header, oWhy)) {
        return false;
    }
    // Whole sample frames are counted where the frame size is known: 176400 bytes at 4 bytes a
    // frame and 44100 Hz are 44100 frames, or 1.0 second. The byte rate serves only when
    // blockAlign is 0.
    oSeconds = header.blockAlign != 0
                   ? static_cast<double>(header.dataBytes / header.blockAlign) / header.rate
                   : static_cast<double>(header.dataBytes) / header.bytesPerSecond;
    return true;
}

// SDL's name for the header's sample format, or 0 for one it cannot convert.
SDL_AudioFormat SdlFormat(const WavHeader& header) {
    // WAV holds 8-bit samples unsigned and wider integers signed, low byte first. Other widths,
    // such as 24 bits, give 0, and WavStream::Open then refuses the file.
    if (header.formatTag == 1) {
        switch (header.bitsPerSample) {
            case 8:
                return AUDIO_U8;
            case 16:
                return AUDIO_S16LSB;
            case 32:
                return AUDIO_S32LSB;
            default:
                return 0;
        }
    }
    return header.formatTag == 3 && header.bitsPerSample == 32 ? AUDIO_F32LSB : 0;
}

// Music read from its file while it plays, converted to the device's format when the file has
// another (SDL's audio stream); at its end it starts again when it loops.
class WavStream : public AudioSource {
  public:
    static std::unique_ptr<WavStream> Open(const std::filesystem::path& path, bool loop, int rate,
                                           int channels, std::string& oWhy) {
        WavHeader header;
        if (!ReadWavHeader(path, header, oWhy)) {
            return nullptr;
        }
        const SDL_AudioFormat format = SdlFormat(header);
        if (format == 0 || header.blockAlign == 0) {
            oWhy = "samples of format " + std::to_string(header.formatTag) + ", " +
                   std::to_string(header.bitsPerSample) + " bits, cannot be played";
            return nullptr;
        }
        // Owned from here on, so each early return below runs the destructor, which closes the
        // file and frees the converter if they exist.
        std::unique_ptr<WavStream> stream(new WavStream(header, loop));
        stream->file_ = std::fopen(path.string().c_str(), "rb");
        if (stream->file_ == nullptr || !stream->Rewind()) {
            oWhy = "cannot read " + path.string();
            return nullptr;
        }
        // When format, channels and rate all match, the file's bytes are the device's samples and
        // convert_ stays null, which sends Read to ReadSame.
        const bool same = format == AUDIO_S16SYS && header.channels == channels &&
                          static_cast<int>(header.rate) == rate;
        if (!same) {
            stream->convert_ = SdlLibrary::Loaded().NewAudioStream(
                format, static_cast<Uint8>(header.channels), static_cast<int>(header.rate),
                AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
            if (stream->convert_ == nullptr) {
                oWhy = SdlLibrary::LastError();
                return nullptr;
            }
            // The smallest whole number of frames above 4096 bytes, so a full read never splits a
            // frame: 6-byte frames give 4092 + 6 = 4098 bytes, 4-byte frames give 4100.
            stream->feed_.resize(4096 - 4096 % header.blockAlign + header.blockAlign);
        }
        return stream;
    }

    ~WavStream() override {
        if (convert_ != nullptr) {
            SdlLibrary::Loaded().FreeAudioStream(convert_);
        }
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    int Read(std::int16_t* out, int count) override {
        return convert_ == nullptr ? ReadSame(out, count) : ReadConverted(out, count);
    }

  private:
    WavStream(const WavHeader& header, bool loop) : header_(header), loop_(loop) {}

    bool Rewind() {
        position_ = 0;
        return std::fseek(file_, static_cast<long>(header_.dataOffset), SEEK_SET) == 0;
    }

    // Up to `bytes` more of the data chunk into `into`; at its end a looping stream starts
    // again (once per call to this, so a file without samples cannot loop for ever).
    std::size_t ReadData(void* into, std::size_t bytes) {
        // The first pass at the end of the data reads nothing and rewinds, and the second reads
        // from the start again.
        for (int pass = 0; pass < 2; ++pass) {
            const std::uint64_t left = header_.dataBytes - position_;
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, left));
            const std::size_t got = want > 0 ? std::fread(into, 1, want, file_) : 0;
            if (got > 0) {
                position_ += got;
                return got;
            }
            // position_ is 0 here only if nothing has been read since the last rewind, so another
            // rewind could not help.
            if (!loop_ || position_ == 0 || !Rewind()) {
                return 0;
            }
        }
        return 0;
    }

    int ReadSame(std::int16_t* out, int count) {
        int written = 0;
        while (written < count) {
            const std::size_t got =
                ReadData(out + written, static_cast<std::size_t>(count - written) * 2);
            // Returning fewer samples than asked makes the mixer mark the music as ended, so this
            // happens only at the end of a stream that does not loop or when reading fails.
            if (got < 2) {
                break;
            }
            // A stray odd byte (a damaged file) is dropped with the sample it began.
            written += static_cast<int>(got / 2);
        }
        return written;
    }

    int ReadConverted(std::int16_t* out, int count) {
        const SdlLibrary& sdl = SdlLibrary::Loaded();
        int written = 0;
        while (written < count) {
            // Takes what the converter has ready before feeding it more, as one feed can yield
            // more samples than a call asks for; the rest waits inside the converter for the next
            // call.
            const int got =
                sdl.AudioStreamGet(convert_, out + written, static_cast<int>(count - written) * 2);
            if (got < 0) {
                break;
            }
            written += got / 2;
            // After the flush the converter has been drained once more just above, so nothing
            // further can come.
            if (written >= count || flushed_) {
                break;
            }
            const std::size_t fed = ReadData(feed_.data(), feed_.size());
            if (fed > 0) {
                sdl.AudioStreamPut(convert_, feed_.data(), static_cast<int>(fed));
            } else {
                // Without a flush the converter would keep back its last samples, waiting for more
                // input. A looping stream keeps feeding the same converter across the seam and
                // gets here only when reading fails.
                sdl.AudioStreamFlush(convert_);
                flushed_ = true;
            }
        }
        return written;
    }

    WavHeader header_;
    bool loop_;
    std::FILE* file_ = nullptr;
    std::uint64_t position_ = 0;  // bytes of the data chunk read
    // Null when the file already has the device's format; feed_ is then left empty.
    SDL_AudioStream* convert_ = nullptr;
    std::vector<unsigned char> feed_;
    bool flushed_ = false;
};

// The device's callback: SDL holds the device's lock while it runs.
void MixInto(void* mixer, Uint8* stream, int length) {
    // SDL gives the length in bytes, the mixer counts 16-bit samples: 1024 bytes are 512 samples.
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), length / 2);
}

bool ValidComponent(std::string_view part) {
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    return std::all_of(part.begin(), part.end(), [](char c) {
        // A list of allowed characters, so slashes, backslashes, colons and non-ASCII bytes are
        // all refused, whatever the platform makes of them in a path.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

}  // namespace

// Keeps the device's callback from running for the length of a scope, so mixer state can be read
// or changed. File reads, decoding and freeing streams stay outside such scopes, because a delayed
// callback can be heard as a gap.
class AudioSystem::DeviceLock {
  public:
    explicit DeviceLock(const AudioSystem& system) : device_(system.device_) {
        SdlLibrary::Loaded().LockAudioDevice(device_);
    }
    ~DeviceLock() { SdlLibrary::Loaded().UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

AudioSystem::AudioSystem(std::filesystem::path resourceRoot)
    : AudioSystem(std::move(resourceRoot), Options{}) {}

AudioSystem::AudioSystem(std::filesystem::path resourceRoot, Options options)
    : root_(std::move(resourceRoot)), optionChannels_(options.mixChannels) {
    if (!options.openDevice) {
        return;
    }
    // Held until the constructor returns, so two systems being built on different threads cannot
    // both find the device free.
    std::unique_lock<std::mutex> device(g_deviceMutex);
    // A system built right after another was destroyed waits here for the closing thread, where it
    // would otherwise find the device taken and stay silent.
    g_deviceClosed.wait(device, [] { return !g_deviceClosing; });
    std::string reason;
    // At least two, the voice and one sound, and no more than an id can encode.
    mixChannels_ = std::clamp(options.mixChannels, 2, kMaxChannels);
    auto mixer = std::make_shared<AudioMixer>(mixChannels_);
    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(std::clamp(options.outputChannels, 1, 2));
    want.samples = static_cast<Uint16>(std::clamp(options.chunkSize, 64, 8192));
    want.callback = &MixInto;
    // SDL keeps this raw pointer for as long as the device is open. Moving the shared_ptr into
    // mixer_ later does not move the mixer itself.
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // Each step runs only if the one before it worked. A failed open also gives back the audio
    // subsystem, so that init and quit stay paired, and open_ stays false, which puts later calls
    // on the silent path.
    if (g_deviceTaken) {
        reason = "another audio system holds the device";
    } else if (SdlLibrary::Get(&reason) == nullptr) {
        // reason says why SDL2 is missing
    } else if (SdlLibrary::Loaded().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SdlLibrary::LastError();
    } else if (device_ = SdlLibrary::Loaded().OpenAudioDevice(nullptr, 0, &want, &have, 0);
               device_ == 0) {
        reason = SdlLibrary::LastError();
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        // No change of format was allowed: SDL converts the mix for the hardware if need be.
        open_ = true;
        g_deviceTaken = true;
        frequency_ = have.freq;
        outputChannels_ = have.channels;
        mixer_ = std::move(mixer);
        // ApplyVolumes needs open_ and mixer_ to be set already. SDL opens a device paused, so the
        // volumes are in place before the callback first runs.
        ApplyVolumes();
        SdlLibrary::Loaded().PauseAudioDevice(device_, 0);
    }
    if (!open_) {
        Log::Warning("[AudioSystem] no audio device (" + reason + "), audio is silent");
    }
}

AudioSystem::~AudioSystem() {
    if (!open_) {
        return;
    }
    // Declared outside the locked scope so that closing the music's file does not hold up the
    // callback.
    std::unique_ptr<AudioSource> music;
    {
        DeviceLock lock(*this);
        for (int channel = 0; channel < mixChannels_; ++channel) {
            mixer_->Halt(channel);
        }
        music = mixer_->SetMusic(nullptr);
    }
    music.reset();
    // SDL's audio thread sleeps two buffers' time before it ends, and closing the device waits
    // for it: that wait runs on a thread of its own, which a process at its end does not wait
    // for (the system releases the device). The mixer lives until the device has closed.
    {
        std::lock_guard<std::mutex> device(g_deviceMutex);
        // Set before the thread starts; otherwise a constructor running in between would see the
        // device as taken but not as closing, and would give up.
        g_deviceClosing = true;
    }
    // Works on its own copies of the device number and the shared mixer, since this object may be
    // gone before the thread runs.
    std::thread([device = device_, mixer = mixer_]() mutable {
        SdlLibrary::Loaded().CloseAudioDevice(device);
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_AUDIO);
        // Released only after the close, as the callback may still use the raw pointer until then.
        // The flags are cleared last, so a waiting constructor opens the device only when all of
        // this is done.
        mixer.reset();
        {
            std::lock_guard<std::mutex> lock(g_deviceMutex);
            g_deviceTaken = false;
            g_deviceClosing = false;
        }
        g_deviceClosed.notify_all();
    }).detach();
}

std::filesystem::path AudioSystem::ClipPath(std::string_view name) const {
    std::filesystem::path path = ResourcePath(name);
    if (!path.empty()) {
        // The += operator appends text without a separator, so "ui/click" gives ui/click.wav below
        // the root.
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
        // Each part is checked before it joins the path. An empty name, a leading or trailing
        // slash and ".." all end here with an empty path, which callers take as a refusal.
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
    // A clip in the table has had its header read; otherwise this asks only whether the file
    // exists, so a true answer does not promise that the file can be played.
    if (clips_.find(name) != clips_.end()) {
        return true;
    }
    std::filesystem::path path = ClipPath(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

AudioSystem::Clip* AudioSystem::FindClip(std::string_view name) {
    // Only successes are stored. A missing or broken file is looked up, and logged, again at each
    // call, so a file added later is found.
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

AudioMixer::Samples AudioSystem::Decoded(std::string_view name, Clip& clip) {
    // Decoded once per clip and then shared between the table and the channels that play it, so
    // one clip can play on several channels without copies.
    if (clip.samples != nullptr) {
        return clip.samples;
    }
    const SdlLibrary& sdl = SdlLibrary::Loaded();
    auto fail = [&](const std::string& why) {
        Log::Error("[AudioSystem] cannot load clip \"" + std::string(name) + "\": " + why);
        return nullptr;
    };
    SDL_RWops* file = sdl.RWFromFile(ClipPath(name).string().c_str(), "rb");
    SDL_AudioSpec clipFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the file whether or not loading works. On success the buffer belongs
    // to this method, and each later way out frees it with FreeWAV.
    if (file == nullptr || sdl.LoadWAV_RW(file, 1, &clipFormat, &buffer, &length) == nullptr) {
        return fail(SdlLibrary::LastError());
    }
    auto samples = std::make_shared<std::vector<std::int16_t>>();
    if (clipFormat.format == AUDIO_S16SYS && clipFormat.channels == outputChannels_ &&
        clipFormat.freq == frequency_) {
        samples->resize(length / 2);
        std::memcpy(samples->data(), buffer, samples->size() * 2);
    } else {
        // Converted once, here, to the device's format: mixing then only adds samples.
        SDL_AudioCVT convert{};
        if (sdl.BuildAudioCVT(&convert, clipFormat.format, clipFormat.channels, clipFormat.freq,
                              AUDIO_S16SYS, static_cast<Uint8>(outputChannels_), frequency_) < 0) {
            sdl.FreeWAV(buffer);
            return fail(SdlLibrary::LastError());
        }
        // SDL converts in place, so the buffer must have room for the largest intermediate size,
        // which is the source length times len_mult.
        std::vector<Uint8> work(static_cast<std::size_t>(length) *
                                static_cast<std::size_t>(std::max(convert.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (sdl.ConvertAudio(&convert) != 0) {
            sdl.FreeWAV(buffer);
            return fail(SdlLibrary::LastError());
        }
        // len_cvt is the converted size in bytes: 1000 bytes of 8-bit mono become 4000 bytes of
        // 16-bit stereo at the same rate, or 2000 samples.
        samples->resize(static_cast<std::size_t>(convert.len_cvt) / 2);
        std::memcpy(samples->data(), work.data(), samples->size() * 2);
    }
    sdl.FreeWAV(buffer);
    clip.samples = std::move(samples);
    return clip.samples;
}

bool AudioSystem::IsDecoded(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.samples != nullptr;
}

std::size_t AudioSystem::DecodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips_) {
        if (clip.samples != nullptr) {
            bytes += clip.samples->size() * sizeof(std::int16_t);
        }
    }
    return bytes;
}

// Reads the headers of the .wav files directly in the folder, without going into sub-folders or
// decoding samples. Clips already in the table count too; broken ones are logged by FindClip and
// not counted.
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
    // Muting leaves volume_ untouched, so unmuting brings the old level back. Unmuted, 0.5 becomes
    // 64 of 128.
    if (muted_[Index(channel)]) {
        return 0;
    }
    return static_cast<int>(std::lround(volume_[Index(channel)] * AudioMixer::kMaxVolume));
}

void AudioSystem::ApplyVolumes() {
    if (!open_) {
        return;
    }
    // All volumes are set under one lock, so no buffer is mixed with only some of them changed.
    DeviceLock lock(*this);
    mixer_->SetMusicVolume(MixVolume(AudioChannel::Music));
    mixer_->SetVolume(kVoiceChannel, MixVolume(AudioChannel::Voice));
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        // A sound's own volume multiplies the group's: a group at 64 with a factor of 0.25 plays
        // at 16.
        auto scale = channelScale_.find(ch);
        const float factor = scale != channelScale_.end() ? scale->second : 1.0f;
        mixer_->SetVolume(ch,
                          static_cast<int>(std::lround(MixVolume(AudioChannel::Sound) * factor)));
    }
}

int AudioSystem::SoundChannelCount() const {
    // The voice channel is taken off. Without a device the option is clamped as the constructor
    // does it, so an option of 100 gives 63 either way.
    return (open_ ? mixChannels_ : std::clamp(optionChannels_, 2, kMaxChannels)) - 1;
}

void AudioSystem::SetSoundVolume(int id, float volume) {
    if (!open_ || !IsSoundPlaying(id)) {
        return;
    }
    const int channel = id % kMaxChannels;
    // Kept per channel and not per id, so it holds until PlaySound reuses the channel. NaN and
    // infinity become 0, since clamping would let a NaN through.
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
    // Noted before the device is considered, so a silent system also keeps track of the music.
    currentMusic_ = std::string(name);
    if (!open_) {
        return true;
    }
    std::string why;
    // Opened before the lock is taken, as reading the header and setting up the converter may be
    // slow.
    std::unique_ptr<AudioSource> music =
        WavStream::Open(ClipPath(name), loop, frequency_, outputChannels_, why);
    if (music == nullptr) {
        // A track that cannot be opened also stops the one playing, so a failed change ends in
        // silence.
        StopMusic();
        Log::Error("[AudioSystem] cannot load music \"" + std::string(name) + "\": " + why);
        return false;
    }
    {
        DeviceLock lock(*this);
        mixer_->SetMusicVolume(MixVolume(AudioChannel::Music));
        music = mixer_->SetMusic(std::move(music));
    }
    return true;  // the music it replaced is freed here, outside the device's lock
}

void AudioSystem::StopMusic() {
    if (!open_) {
        return;
    }
    // Declared before the lock, and so destroyed after it: the old stream is freed once the device
    // is unlocked.
    std::unique_ptr<AudioSource> music;
    DeviceLock lock(*this);
    music = mixer_->SetMusic(nullptr);
}

void AudioSystem::PauseMusic() {
    if (open_) {
        DeviceLock lock(*this);
        mixer_->SetMusicPaused(true);
    }
}

void AudioSystem::ResumeMusic() {
    if (open_) {
        DeviceLock lock(*this);
        mixer_->SetMusicPaused(false);
    }
}

bool AudioSystem::IsMusicPlaying() const {
    if (!open_) {
        return false;
    }
    DeviceLock lock(*this);
    // Paused music counts as not playing here, unlike in the mixer's MusicPlaying. Without a
    // device the answer is false even after PlayMusic succeeded.
    return mixer_->MusicPlaying() && !mixer_->MusicPaused();
}

int AudioSystem::PlaySound(std::string_view name, bool loop) {
    Clip* clip = FindClip(name);
    if (clip == nullptr) {
        return -1;
    }
    AudioMixer::Samples samples = open_ ? Decoded(name, *clip) : nullptr;
    if (open_ && samples == nullptr) {
        return -1;
    }
    const int serial = nextSerial_;
    // Runs from 1 to 16777216 and then back to 1, so a serial is never 0 and an id is at least 64.
    nextSerial_ = nextSerial_ % kMaxSerial + 1;
    if (!open_) {
        // Without a device the caller still gets a valid-looking id, so -1 keeps meaning a clip or
        // channel failure.
        return serial * kMaxChannels;
    }
    int channel = -1;
    {
        DeviceLock lock(*this);
        channel = mixer_->FreeChannel(kVoiceChannel + 1);
        if (channel >= 0) {
            // A volume set for the sound that last used this channel must not carry over, so it is
            // dropped and the channel returns to the group's level before the new sound starts.
            if (channelScale_.erase(channel) > 0) {
                mixer_->SetVolume(channel, MixVolume(AudioChannel::Sound));
            }
            mixer_->Play(channel, std::move(samples), loop ? -1 : 0);
        }
    }
    if (channel < 0) {
        Log::Error("[AudioSystem] cannot play sound \"" + std::string(name) +
                   "\": every channel plays");
        return -1;
    }
    // From here on the id of any earlier sound on this channel no longer matches. Only the owner
    // uses this table, so it needs no device lock.
    channelSerial_[channel] = serial;
    // Serial 5 on channel 3 gives 5 * 64 + 3 = 323; the remainder by 64 gives back the channel,
    // the quotient the serial.
    return serial * kMaxChannels + channel;
}

void AudioSystem::StopSound(int id) {
    // The check keeps an old id from halting a newer sound that has taken over its channel.
    if (open_ && IsSoundPlaying(id)) {
        DeviceLock lock(*this);
        mixer_->Halt(id % kMaxChannels);
    }
}

bool AudioSystem::IsSoundPlaying(int id) const {
    if (!open_ || id < 0) {
        return false;
    }
    const int channel = id % kMaxChannels;
    auto it = channelSerial_.find(channel);
    // With id 323, channel 3 must still carry serial 5. If a later sound took the channel, the
    // stored serial differs and the old sound counts as finished.
    if (it == channelSerial_.end() || it->second != id / kMaxChannels) {
        return false;
    }
    DeviceLock lock(*this);
    return mixer_->Playing(channel);
}

void AudioSystem::StopSounds() {
    if (!open_) {
        return;
    }
    DeviceLock lock(*this);
    // Starts after the voice channel, so a voice goes on playing.
    for (int ch = kVoiceChannel + 1; ch < mixChannels_; ++ch) {
        mixer_->Halt(ch);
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
    AudioMixer::Samples samples = Decoded(name, *clip);
    if (samples == nullptr) {
        return false;
    }
    DeviceLock lock(*this);
    // There is one voice channel, so a new voice cuts off the one before it. If decoding fails
    // above, the old voice plays on.
    mixer_->Play(kVoiceChannel, std::move(samples), 0);
    return true;
}

void AudioSystem::StopVoice() {
    if (open_) {
        DeviceLock lock(*this);
        mixer_->Halt(kVoiceChannel);
    }
}

bool AudioSystem::IsVoicePlaying() const {
    if (!open_) {
        return false;
    }
    DeviceLock lock(*this);
    return mixer_->Playing(kVoiceChannel);
}

void AudioSystem::StopAll() {
    // Each call takes the device lock by itself, so a buffer may still be mixed between two of
    // them.
    StopMusic();
    StopSounds();
    StopVoice();
}

}  // namespace engine
