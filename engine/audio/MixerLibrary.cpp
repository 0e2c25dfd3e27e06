/*
 * Fills the table's function pointers by looking up SDL2_mixer's exported C functions by name in
 * the loaded library.
 */
#include "engine/audio/MixerLibrary.h"

namespace engine {

// The pointers are null until this has run. Each string must name the same function as the member
// beside it, since the compiler cannot check the text against the member's type.
void MixerLibrary::Bind(SharedLibrary& library) {
    library.Find("Mix_OpenAudio", OpenAudio);
    library.Find("Mix_CloseAudio", CloseAudio);
    library.Find("Mix_AllocateChannels", AllocateChannels);
    library.Find("Mix_ReserveChannels", ReserveChannels);
    library.Find("Mix_LoadWAV_RW", LoadWAV_RW);
    library.Find("Mix_FreeChunk", FreeChunk);
    library.Find("Mix_LoadMUS", LoadMUS);
    library.Find("Mix_FreeMusic", FreeMusic);
    library.Find("Mix_PlayMusic", PlayMusic);
    library.Find("Mix_HaltMusic", HaltMusic);
    library.Find("Mix_PauseMusic", PauseMusic);
    library.Find("Mix_ResumeMusic", ResumeMusic);
    library.Find("Mix_PlayingMusic", PlayingMusic);
    library.Find("Mix_PausedMusic", PausedMusic);
    library.Find("Mix_VolumeMusic", VolumeMusic);
    library.Find("Mix_PlayChannelTimed", PlayChannelTimed);
    library.Find("Mix_HaltChannel", HaltChannel);
    library.Find("Mix_Playing", Playing);
    library.Find("Mix_Volume", Volume);
}

}  // namespace engine
