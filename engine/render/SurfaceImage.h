// An SDL surface as an RGBA picture (rows from the top): the one conversion of SDL2_ttf's
// renderings (letters and emoji) into Image.
#pragma once

#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/render/Image.h"

namespace engine {

// Takes the surface (freed here); an empty picture for none or one that cannot be converted.
// A surface comes from SDL2_ttf, which has loaded SDL2.
inline Image ImageOfSurface(SDL_Surface* iSurface) {
    const SdlLibrary* sdl = SdlLibrary::Get(nullptr);
    if (iSurface == nullptr || sdl == nullptr) {
        return Image();
    }
    SDL_Surface* rgba = sdl->ConvertSurfaceFormat(iSurface, SDL_PIXELFORMAT_RGBA32, 0);
    sdl->FreeSurface(iSurface);
    if (rgba == nullptr) {
        Log::Warning(std::string("[Font] cannot convert text surface: ") + sdl->GetError());
        return Image();
    }
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + static_cast<std::size_t>(y) * rgba->w * 4, src + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    sdl->FreeSurface(rgba);
    return image;
}

}  // namespace engine
