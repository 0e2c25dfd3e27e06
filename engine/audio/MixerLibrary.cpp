#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    MixerLibrary library;
    bool ok = false;
    std::string why;
};

template <class F>
bool Find(void* handle, const char* name, F& oFunction, std::string& oWhy) {
    oFunction = reinterpret_cast<F>(dlsym(handle, name));
    if (oFunction == nullptr && oWhy.empty()) {
        oWhy = std::string("SDL2_mixer has no ") + name;
    }
    return oFunction != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // The library stays loaded for the rest of the process.
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        loaded.why = std::string("cannot load SDL2_mixer: ") + (error != nullptr ? error : "?");
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string& why = loaded.why;
    bool ok = true;
    ok = Find(handle, "Mix_OpenAudio", m.OpenAudio, why) && ok;
    ok = Find(handle, "Mix_CloseAudio", m.CloseAudio, why) && ok;
    ok = Find(handle, "Mix_AllocateChannels", m.AllocateChannels, why) && ok;
    ok = Find(handle, "Mix_ReserveChannels", m.ReserveChannels, why) && ok;
    ok = Find(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, why) && ok;
    ok = Find(handle, "Mix_FreeChunk", m.FreeChunk, why) && ok;
    ok = Find(handle, "Mix_LoadMUS", m.LoadMUS, why) && ok;
    ok = Find(handle, "Mix_FreeMusic", m.FreeMusic, why) && ok;
    ok = Find(handle, "Mix_PlayMusic", m.PlayMusic, why) && ok;
    ok = Find(handle, "Mix_HaltMusic", m.HaltMusic, why) && ok;
    ok = Find(handle, "Mix_PauseMusic", m.PauseMusic, why) && ok;
    ok = Find(handle, "Mix_ResumeMusic", m.ResumeMusic, why) && ok;
    ok = Find(handle, "Mix_PlayingMusic", m.PlayingMusic, why) && ok;
    ok = Find(handle, "Mix_PausedMusic", m.PausedMusic, why) && ok;
    ok = Find(handle, "Mix_VolumeMusic", m.VolumeMusic, why) && ok;
    ok = Find(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, why) && ok;
    ok = Find(handle, "Mix_HaltChannel", m.HaltChannel, why) && ok;
    ok = Find(handle, "Mix_Playing", m.Playing, why) && ok;
    ok = Find(handle, "Mix_Volume", m.Volume, why) && ok;
    loaded.ok = ok;
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* oWhy) {
    static const Loaded loaded = Load();
    if (!loaded.ok) {
        if (oWhy != nullptr) {
            *oWhy = loaded.why;
        }
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace engine
