// SDL2_mixer, loaded when the first audio device opens rather than with the program: a run that
// opens no device (headless, CI) never loads it nor the dozen decoder libraries it brings
// (see SharedLibrary).
#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/base/SharedLibrary.h"

namespace engine {

struct MixerLibrary : LibraryTable<MixerLibrary> {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_PausedMusic) PausedMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    static constexpr const char* kName = "SDL2_mixer";
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
    void Bind(SharedLibrary& library);
};

}  // namespace engine
