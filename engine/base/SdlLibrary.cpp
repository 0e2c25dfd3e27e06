/*
 * Fills the table of SDL2 function pointers and reports SDL2's errors in a form that works even
 * when the library is absent. LibraryTable's Get reaches Bind through LoadOnce, which runs it once
 * on a table still being built and then hands that table out as const. The result is all or
 * nothing: one name that cannot be found makes Get return nullptr, so callers holding a table need
 * no check for each pointer.
 */
#include "engine/base/SdlLibrary.h"

namespace engine {

void SdlLibrary::Bind(SharedLibrary& library) {
    // Find takes the pointer type from the member passed to it, so the name in quotes and the
    // member must belong together: a mismatch between them would still compile, because the found
    // address is cast to whatever type the member has.
    library.Find("SDL_AudioStreamFlush", AudioStreamFlush);
    library.Find("SDL_AudioStreamGet", AudioStreamGet);
    library.Find("SDL_AudioStreamPut", AudioStreamPut);
    library.Find("SDL_BuildAudioCVT", BuildAudioCVT);
    library.Find("SDL_CloseAudioDevice", CloseAudioDevice);
    library.Find("SDL_ConvertAudio", ConvertAudio);
    library.Find("SDL_ConvertSurfaceFormat", ConvertSurfaceFormat);
    library.Find("SDL_CreateWindow", CreateWindow);
    library.Find("SDL_DestroyWindow", DestroyWindow);
    library.Find("SDL_FreeAudioStream", FreeAudioStream);
    library.Find("SDL_FreeSurface", FreeSurface);
    library.Find("SDL_FreeWAV", FreeWAV);
    library.Find("SDL_GL_CreateContext", GL_CreateContext);
    library.Find("SDL_GL_DeleteContext", GL_DeleteContext);
    library.Find("SDL_GL_GetCurrentContext", GL_GetCurrentContext);
    library.Find("SDL_GL_GetDrawableSize", GL_GetDrawableSize);
    library.Find("SDL_GL_LoadLibrary", GL_LoadLibrary);
    library.Find("SDL_GL_MakeCurrent", GL_MakeCurrent);
    library.Find("SDL_GL_ResetAttributes", GL_ResetAttributes);
    library.Find("SDL_GL_SetAttribute", GL_SetAttribute);
    library.Find("SDL_GL_SetSwapInterval", GL_SetSwapInterval);
    library.Find("SDL_GL_SwapWindow", GL_SwapWindow);
    library.Find("SDL_GetCurrentVideoDriver", GetCurrentVideoDriver);
    library.Find("SDL_GetDisplayUsableBounds", GetDisplayUsableBounds);
    library.Find("SDL_GetError", GetError);
    library.Find("SDL_GetWindowID", GetWindowID);
    library.Find("SDL_GetWindowSize", GetWindowSize);
    library.Find("SDL_InitSubSystem", InitSubSystem);
    library.Find("SDL_LoadWAV_RW", LoadWAV_RW);
    library.Find("SDL_LockAudioDevice", LockAudioDevice);
    library.Find("SDL_NewAudioStream", NewAudioStream);
    library.Find("SDL_OpenAudioDevice", OpenAudioDevice);
    library.Find("SDL_PauseAudioDevice", PauseAudioDevice);
    library.Find("SDL_PollEvent", PollEvent);
    library.Find("SDL_QuitSubSystem", QuitSubSystem);
    library.Find("SDL_RWFromFile", RWFromFile);
    library.Find("SDL_RWclose", RWclose);
    library.Find("SDL_SetClipboardText", SetClipboardText);
    library.Find("SDL_UnlockAudioDevice", UnlockAudioDevice);
    library.Find("SDL_WasInit", WasInit);
}

std::string SdlLibrary::LastError() {
    std::string why;
    // The first call may itself load SDL2. When that fails, Get fills the text with the loader's
    // reason and there is no GetError to call; otherwise the text stays empty and SDL's message is
    // copied, since SDL owns its buffer and may overwrite it.
    const SdlLibrary* sdl = Get(&why);
    return sdl != nullptr ? std::string(sdl->GetError()) : why;
}

}  // namespace engine
