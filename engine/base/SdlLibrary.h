// SDL2, loaded when the first window, font, audio device or clipboard copy needs it rather than
// with the program: a headless run never loads it nor the display, sound server and input
// libraries it brings (see SharedLibrary).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/base/SharedLibrary.h"

namespace engine {

// One pointer for each SDL function called through the table, named without the SDL_ prefix. A new
// function needs two edits, a member here and a Find line in Bind: with the member alone the
// pointer stays null, no error is recorded, and Get still hands out the table.
struct SdlLibrary : LibraryTable<SdlLibrary> {
    // decltype reads the signature from SDL's header without evaluating the operand, so it creates
    // no link-time reference to SDL and the pointer type follows the header.
    decltype(&::SDL_AudioStreamFlush) AudioStreamFlush = nullptr;
    decltype(&::SDL_AudioStreamGet) AudioStreamGet = nullptr;
    decltype(&::SDL_AudioStreamPut) AudioStreamPut = nullptr;
    decltype(&::SDL_BuildAudioCVT) BuildAudioCVT = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_ConvertAudio) ConvertAudio = nullptr;
    decltype(&::SDL_ConvertSurfaceFormat) ConvertSurfaceFormat = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_FreeAudioStream) FreeAudioStream = nullptr;
    decltype(&::SDL_FreeSurface) FreeSurface = nullptr;
    // Releases the sample buffer that LoadWAV_RW allocates.
    decltype(&::SDL_FreeWAV) FreeWAV = nullptr;
    decltype(&::SDL_GL_CreateContext) GL_CreateContext = nullptr;
    decltype(&::SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
    decltype(&::SDL_GL_GetCurrentContext) GL_GetCurrentContext = nullptr;
    decltype(&::SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
    decltype(&::SDL_GL_LoadLibrary) GL_LoadLibrary = nullptr;
    decltype(&::SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
    decltype(&::SDL_GL_ResetAttributes) GL_ResetAttributes = nullptr;
    decltype(&::SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
    decltype(&::SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
    decltype(&::SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
    decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetWindowID) GetWindowID = nullptr;
    decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    // SDL_LoadWAV is a macro over this function and SDL_RWFromFile, so it has no symbol to look
    // up; the two real functions are in the table instead.
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&::SDL_NewAudioStream) NewAudioStream = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    // SDL counts the starts of each subsystem, so each successful InitSubSystem needs its own
    // QuitSubSystem.
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&::SDL_RWclose) RWclose = nullptr;
    decltype(&::SDL_SetClipboardText) SetClipboardText = nullptr;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
    decltype(&::SDL_WasInit) WasInit = nullptr;

    static constexpr const char* kName = "SDL2";
    // The name the loader searches for at run time, with the ABI number, so the unversioned
    // development link is not needed.
    static constexpr const char* kFile = "libSDL2-2.0.so.0";
    // Called by LoadOnce only after the library has loaded.
    void Bind(SharedLibrary& library);

    // SDL_GetError's text, or why SDL2 cannot be loaded.
    static std::string LastError();
};

}  // namespace engine
