/*
 * Fills the table of SDL_ttf functions and ties each font opened here to one start of the library.
 * OpenFile probes the path, calls Acquire for the loaded and started library, then opens the font.
 */
#include "engine/render/TtfLibrary.h"

#include <cstdio>

#include "engine/base/SdlLibrary.h"

namespace engine {

void TtfLibrary::Bind(SharedLibrary& library) {
    library.Find("TTF_Init", Init);
    library.Find("TTF_Quit", Quit);
    library.Find("TTF_OpenFont", OpenFont);
    library.Find("TTF_CloseFont", CloseFont);
    library.Find("TTF_FontHeight", FontHeight);
    library.Find("TTF_SetFontSize", SetFontSize);
    library.Find("TTF_GlyphIsProvided32", GlyphIsProvided32);
    library.Find("TTF_GlyphMetrics32", GlyphMetrics32);
    library.Find("TTF_SizeUTF8", SizeUTF8);
    library.Find("TTF_MeasureUTF8", MeasureUTF8);
    library.Find("TTF_RenderUTF8_Blended", RenderUTF8_Blended);
    library.Find("TTF_RenderGlyph32_Blended", RenderGlyph32_Blended);
}

const TtfLibrary* TtfLibrary::Acquire(std::string* oWhy) {
    std::string why;
    // SDL2 comes first: when it cannot be had, SDL_ttf is not asked for.
    const TtfLibrary* ttf = SdlLibrary::Get(&why) != nullptr ? Get(&why) : nullptr;
    // A failed Init adds no start, so no Quit balances it here.
    if (ttf != nullptr && ttf->Init() != 0) {
        why = "cannot start SDL_ttf: " + SdlLibrary::LastError();
        ttf = nullptr;
    }
    if (ttf == nullptr && oWhy != nullptr) {
        *oWhy = why;
    }
    return ttf;
}

TTF_Font* TtfLibrary::OpenFile(const std::string& path, int pixelSize, const char* kind,
                               std::string* oWhy) {
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe == nullptr) {
        if (oWhy != nullptr) {
            *oWhy = std::string(kind) + " file not found or unreadable: " + path;
        }
        return nullptr;
    }
    std::fclose(probe);
    const TtfLibrary* ttf = Acquire(oWhy);
    if (ttf == nullptr) {
        return nullptr;
    }
    TTF_Font* font = ttf->OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        if (oWhy != nullptr) {
            *oWhy =
                std::string("cannot open ") + kind + " " + path + ": " + SdlLibrary::LastError();
        }
        // Gives back the start that Acquire took, as there is no font to hold it. With one font
        // already open the count goes 1, 2 and back to 1.
        ttf->Quit();
    }
    return font;
}

}  // namespace engine
