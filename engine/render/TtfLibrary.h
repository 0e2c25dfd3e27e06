// SDL2_ttf, loaded when the first font opens rather than with the program: a run that draws and
// measures no text never loads it nor FreeType, HarfBuzz and GLib (see SharedLibrary).
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/base/SharedLibrary.h"

namespace engine {

struct TtfLibrary : LibraryTable<TtfLibrary> {
    // Errors are SDL's: SdlLibrary::GetError.
    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_OpenFont) OpenFont = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_FontHeight) FontHeight = nullptr;
    decltype(&::TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&::TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&::TTF_MeasureUTF8) MeasureUTF8 = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;

    static constexpr const char* kName = "SDL2_ttf";
    static constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";
    void Bind(SharedLibrary& library);

    // The library (and SDL2) loaded and SDL_ttf started once more (it counts its starts: each
    // open font holds one and gives it back with Quit), or nullptr with the reason in oWhy.
    static const TtfLibrary* Acquire(std::string* oWhy);
    // The font file at that size, with SDL_ttf started for it (close it with CloseFont, then
    // Quit), or nullptr with the reason in oWhy; `kind` names it there ("font", "emoji font").
    // A missing file is told before any library loads.
    static TTF_Font* OpenFile(const std::string& path, int pixelSize, const char* kind,
                              std::string* oWhy);
};

}  // namespace engine
