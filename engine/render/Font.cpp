#include "engine/render/Font.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// SDL_ttf counts its own initialisations; each Font holds one.
bool AcquireTtf(std::string* error) {
    if (TTF_Init() != 0) {
        if (error) {
            *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize, std::string* error) {
    if (pixelSize <= 0) {
        if (error) {
            *error = "font size must be positive, got " + std::to_string(pixelSize);
        }
        return nullptr;
    }
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (probe == nullptr) {
        if (error) {
            *error = "font file not found or unreadable: " + path;
        }
        return nullptr;
    }
    SDL_RWclose(probe);
    if (!AcquireTtf(error)) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        if (error) {
            *error = "cannot open font " + path + ": " + TTF_GetError();
        }
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

int Font::LineHeight() const {
    return TTF_FontHeight(font_);
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) {
        Log::Warning(std::string("[Font] cannot measure text: ") + TTF_GetError());
        return 0;
    }
    return w;
}

int Font::FitCount(std::string_view utf8, int maxWidth) const {
    if (utf8.empty() || maxWidth <= 0) {
        return 0;
    }
    const std::string text(utf8);
    int extent = 0;
    int count = 0;
    if (TTF_MeasureUTF8(font_, text.c_str(), maxWidth, &extent, &count) != 0) {
        Log::Warning(std::string("[Font] cannot measure text: ") + TTF_GetError());
        return 0;
    }
    return std::max(count, 0);
}

Image Font::Render(std::string_view utf8) const {
    if (utf8.empty()) {
        return Image();
    }
    const std::string text(utf8);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Log::Warning(std::string("[Font] cannot render text: ") + TTF_GetError());
        return Image();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        Log::Warning(std::string("[Font] cannot convert text surface: ") + SDL_GetError());
        return Image();
    }
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + static_cast<std::size_t>(y) * rgba->w * 4, src + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
