/*
 * Draws emoji from a bitmap font at its one native size and shrinks them to the height asked for.
 * Glyph looks in its cache first; on a miss it checks Has, renders the native picture, scales it
 * to the width Advance gives and stores the result. The font stays at the native size throughout,
 * because Advance works out its proportion from the font's current height. Glyph writes to the
 * cache although it is const.
 */
#include "engine/render/EmojiFace.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/TtfLibrary.h"

namespace engine {

namespace {

// A bitmap font: the size picks its one strike.
constexpr int kStrike = 109;

// The glyph at the font's own size as RGBA; empty when it cannot be drawn.
Image RenderNative(TTF_Font* font, char32_t codePoint) {
    SDL_Surface* surface = TtfLibrary::Loaded().RenderGlyph32_Blended(
        font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    // The failure is only logged; the caller sees an empty image and draws nothing.
    if (surface == nullptr) {
        Log::Warning(std::string("[EmojiFace] cannot render a glyph: ") + SdlLibrary::LastError());
        return Image();
    }
    return ImageOfSurface(surface);
}

// Box-filtered scaling (the glyphs only shrink in practice), colours weighted by alpha so that
// transparent edges do not darken.
Image Scale(const Image& src, int width, int height) {
    Image out(width, height);
    const float sx = static_cast<float>(src.Width()) / static_cast<float>(width);
    const float sy = static_cast<float>(src.Height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        // Each output row averages the source rows it touches, at least one. Shrinking 10 rows to
        // 4 gives a step of 2.5, so row 1 covers source rows 2 to 4.
        const int y1 =
            std::max(y0 + 1, std::min(src.Height(), static_cast<int>(std::ceil((y + 1) * sy))));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(std::floor(x * sx));
            const int x1 =
                std::max(x0 + 1, std::min(src.Width(), static_cast<int>(std::ceil((x + 1) * sx))));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = y0; yy < y1 && yy < src.Height(); ++yy) {
                for (int xx = x0; xx < x1 && xx < src.Width(); ++xx) {
                    const glm::u8vec4 p = src.Pixel(xx, yy);
                    const float pa = p.a / 255.0f;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    ++n;
                }
            }
            // Nothing visible lies under this pixel, and dividing by a zero alpha sum must be
            // avoided, so it keeps its initial value.
            if (n == 0 || a <= 0.0f) {
                continue;
            }
            // Colour is divided by the alpha sum, alpha by the pixel count. One opaque red and one
            // transparent black pixel give red 255 at alpha 128, not a dark red.
            out.SetPixel(x, y,
                         glm::u8vec4(static_cast<std::uint8_t>(std::lround(r / a)),
                                     static_cast<std::uint8_t>(std::lround(g / a)),
                                     static_cast<std::uint8_t>(std::lround(b / a)),
                                     static_cast<std::uint8_t>(std::lround(255.0f * a / n))));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<EmojiFace> EmojiFace::Open(const std::string& path, std::string* error) {
    TTF_Font* font = TtfLibrary::OpenFile(path, kStrike, "emoji font", error);
    if (font == nullptr) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<EmojiFace>(new EmojiFace(font));
}

EmojiFace::~EmojiFace() {
    // The font is closed first, since SDL2_ttf must still be initialised when a font is closed.
    TtfLibrary::Loaded().CloseFont(font_);
    TtfLibrary::Loaded().Quit();
}

bool EmojiFace::Has(char32_t codePoint) const {
    return TtfLibrary::Loaded().GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

const Image& EmojiFace::Glyph(char32_t codePoint, int height) const {
    height = std::clamp(height, 1, 512);
    // The key is made after clamping, so heights 0 and 1 share one entry, as do all heights from
    // 512 up.
    const auto key = std::pair{codePoint, height};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        return it->second;
    }
    Image scaled;
    if (Has(codePoint)) {
        const Image native = RenderNative(font_, codePoint);
        // SDL2_ttf keeps each glyph it drew at the font's own size (about 70 KB a picture) in
        // its cache; the scaled copy is kept here instead. Setting the size again empties it.
        TtfLibrary::Loaded().SetFontSize(font_, kStrike);
        if (!native.Empty()) {
            // Advance returns 0 when the metrics cannot be read; the minimum of 1 keeps Scale from
            // dividing by a zero width.
            scaled = Scale(native, std::max(1, Advance(codePoint, height)), height);
        }
    }
    // Empty results are stored too, so a glyph that is missing or failed to render is not tried or
    // logged again. References into a std::map stay valid when later glyphs are added.
    return glyphs_.emplace(key, std::move(scaled)).first->second;
}

int EmojiFace::Advance(char32_t codePoint, int height) const {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TtfLibrary::Loaded().GlyphMetrics32(font_, static_cast<Uint32>(codePoint), &minX, &maxX,
                                            &minY, &maxY, &advance) != 0 ||
        advance <= 0) {
        return 0;
    }
    const int native = std::max(1, TtfLibrary::Loaded().FontHeight(font_));
    // The width keeps the proportion to the font's height: an advance of 136 in a font 128 high,
    // drawn at 40, gives 42.5, rounded to 43.
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<double>(advance) * height / native)));
}

}  // namespace engine
