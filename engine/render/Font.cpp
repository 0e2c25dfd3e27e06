/*
 * Splits UTF-8 text into stretches of letters and single emoji, then measures, fits or draws each
 * stretch with its own face. MeasureWidth, FitCount and Render all start from Runs and take emoji
 * widths from the same Advance call, so a text is drawn in the room measured for it. Fonts of
 * several sizes may share one Face, so the face is fetched through At, which sets the size, before
 * SDL2_ttf measures or draws. The emoji face is borrowed and may be null; then all text counts as
 * letters.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/render/EmojiFace.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/TtfLibrary.h"

namespace engine {

namespace {

// The next code point of UTF-8 text from i (advanced past it); a broken byte reads as itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. ASCII and stray continuation bytes get 0 and so
    // read as themselves. The caller must pass i below the text's size.
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text gives up its first byte only, so the loop in Runs
    // still moves on.
    if (i + extra >= s.size()) {
        ++i;
        return b;
    }
    char32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) | 0x29 =
        // 0xE9, the letter é.
        cp = (cp << 6) | (c & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// Marks that only shape the emoji before them: variation selectors and the zero-width joiner.
bool IsEmojiMark(char32_t cp) {
    return cp == 0xFE0F || cp == 0xFE0E || cp == 0x200D;
}

}  // namespace

std::shared_ptr<Font::Face> Font::Face::Open(const std::string& path, int pixelSize,
                                             std::string* error) {
    TTF_Font* font = TtfLibrary::OpenFile(path, pixelSize, "font", error);
    if (font == nullptr) {
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<Face>(new Face(font, pixelSize));
}

// Runs when the last holder of the shared face lets go, so no Font is left with a closed face. The
// font is closed while SDL2_ttf is still initialised.
Font::Face::~Face() {
    TtfLibrary::Loaded().CloseFont(font_);
    TtfLibrary::Loaded().Quit();
}

TTF_Font* Font::Face::At(int pixelSize) {
    // A change of size empties SDL2_ttf's glyph cache, so the glyphs are always of this size.
    if (pixelSize != pixelSize_ && TtfLibrary::Loaded().SetFontSize(font_, pixelSize) == 0) {
        // Recorded only on success. After a failure Size still tells the old size, which is how
        // Font::Open notices it.
        pixelSize_ = pixelSize;
    }
    return font_;
}

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize, std::string* error,
                                 const EmojiFace* emoji) {
    // Checked before the file is opened, so a bad size costs no file access.
    if (pixelSize <= 0) {
        if (error) {
            *error = "font size must be positive, got " + std::to_string(pixelSize);
        }
        return nullptr;
    }
    std::shared_ptr<Face> face = Face::Open(path, pixelSize, error);
    if (face == nullptr) {
        return nullptr;
    }
    return Open(std::move(face), pixelSize, error, emoji);
}

std::unique_ptr<Font> Font::Open(std::shared_ptr<Face> face, int pixelSize, std::string* error,
                                 const EmojiFace* emoji) {
    if (pixelSize <= 0) {
        if (error) {
            *error = "font size must be positive, got " + std::to_string(pixelSize);
        }
        return nullptr;
    }
    TTF_Font* font = face->At(pixelSize);
    if (face->Size() != pixelSize) {
        if (error) {
            *error = "cannot set the font to " + std::to_string(pixelSize) +
                     " pixels: " + SdlLibrary::LastError();
        }
        return nullptr;
    }
    // Read now and kept, because another Font may set the shared face to a different size later.
    const int lineHeight = TtfLibrary::Loaded().FontHeight(font);
    return std::unique_ptr<Font>(new Font(std::move(face), pixelSize, lineHeight, emoji));
}

Font::~Font() = default;

// At 40 pixels this gives 44, unless the line is lower than that. The cap at the line height keeps
// the centring offset in Render from going negative.
int Font::EmojiHeight() const {
    // A little above the size of the letters, as tall as a capital with its descender, so that an
    // emoji of a text fits a box made for a letter of that size.
    return std::max(1, std::min(LineHeight(), static_cast<int>(std::lround(pixelSize_ * 1.1))));
}

int Font::LineHeight() const {
    return lineHeight_;
}

std::vector<Font::Run> Font::Runs(std::string_view utf8) const {
    std::vector<Run> runs;
    if (emoji_ == nullptr) {
        return runs;
    }
    bool any = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t begin = i;
        const char32_t cp = NextCodePoint(utf8, i);
        std::size_t after = i;
        // Peeks at the next code point through a copy of the index, so i does not move.
        const bool selected = after < utf8.size() && [&] {
            std::size_t j = after;
            return NextCodePoint(utf8, j) == 0xFE0F;
        }();
        // The emoji face must have the character, and one more reason is needed: a pictograph code
        // point, a selector right after it, or no such glyph in the letter font. A digit found in
        // both fonts therefore stays a letter.
        const bool isEmoji = emoji_->Has(cp) && (cp >= 0x1F000 || selected ||
                                                 TtfLibrary::Loaded().GlyphIsProvided32(
                                                     Use(), static_cast<Uint32>(cp)) == 0);
        if (isEmoji) {
            Run run;
            run.emoji = true;
            run.codePoint = cp;
            run.codePoints = 1;
            // The marks that follow belong to it and take no room.
            while (i < utf8.size()) {
                std::size_t j = i;
                if (!IsEmojiMark(NextCodePoint(utf8, j))) {
                    break;
                }
                i = j;
                // Marks count as characters although they have no width, so FitCount's result
                // still matches positions in the text: U+1F3D7 U+FE0F is one run of 2 code points.
                ++run.codePoints;
            }
            runs.push_back(std::move(run));
            any = true;
            continue;
        }
        if (runs.empty() || runs.back().emoji) {
            runs.emplace_back();
        }
        // The original bytes are copied, not the decoded value, so broken bytes reach SDL2_ttf
        // unchanged.
        runs.back().text.append(utf8.substr(begin, i - begin));
        ++runs.back().codePoints;
    }
    // With letters only, the single run is dropped and callers handle the whole text in one call.
    if (!any) {
        runs.clear();
    }
    return runs;
}

int Font::LettersWidth(const std::string& text) const {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    if (TtfLibrary::Loaded().SizeUTF8(Use(), text.c_str(), &w, &h) != 0) {
        Log::Warning(std::string("[Font] cannot measure text: ") + SdlLibrary::LastError());
        return 0;
    }
    return w;
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    const std::vector<Run> runs = Runs(utf8);
    if (runs.empty()) {
        // A string_view need not end in a zero byte, which the C string functions of SDL2_ttf
        // need, hence the copy.
        return LettersWidth(std::string(utf8));
    }
    int width = 0;
    for (const Run& run : runs) {
        width += run.emoji ? emoji_->Advance(run.codePoint, EmojiHeight()) : LettersWidth(run.text);
    }
    return width;
}

int Font::FitCount(std::string_view utf8, int maxWidth) const {
    if (utf8.empty() || maxWidth <= 0) {
        return 0;
    }
    const std::vector<Run> runs = Runs(utf8);
    const auto fitLetters = [this](const std::string& text, int width) {
        int extent = 0;
        int count = 0;
        // Reached when earlier runs have used up the whole width exactly.
        if (width <= 0) {
            return 0;
        }
        if (TtfLibrary::Loaded().MeasureUTF8(Use(), text.c_str(), width, &extent, &count) != 0) {
            Log::Warning(std::string("[Font] cannot measure text: ") + SdlLibrary::LastError());
            return 0;
        }
        return std::max(count, 0);
    };
    if (runs.empty()) {
        return fitLetters(std::string(utf8), maxWidth);
    }
    int used = 0;
    int count = 0;
    for (const Run& run : runs) {
        if (run.emoji) {
            const int w = emoji_->Advance(run.codePoint, EmojiHeight());
            // An emoji fits with its marks or not at all. With 100 pixels, 3 letters taking 60 and
            // an emoji of 44, the sum is 104 and the answer stays 3.
            if (used + w > maxWidth) {
                return count;
            }
            used += w;
            count += run.codePoints;
            continue;
        }
        const int fit = fitLetters(run.text, maxWidth - used);
        // The run was cut short, so nothing after it can count, even if a later run is narrow
        // enough.
        if (fit < run.codePoints) {
            return count + fit;
        }
        used += LettersWidth(run.text);
        count += run.codePoints;
    }
    return count;
}

Image Font::RenderLetters(const std::string& text) const {
    SDL_Surface* surface =
        TtfLibrary::Loaded().RenderUTF8_Blended(Use(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Log::Warning(std::string("[Font] cannot render text: ") + SdlLibrary::LastError());
        return Image();
    }
    return ImageOfSurface(surface);
}

Image Font::Render(std::string_view utf8, glm::u8vec3 letters) const {
    if (utf8.empty()) {
        return Image();
    }
    // White coverage times the letters' colour.
    const auto tint = [letters](glm::u8vec4 p) {
        // The products are computed as int, so 255 * 255 does not wrap. Alpha keeps the coverage
        // untouched.
        return glm::u8vec4(p.r * letters.r / 255, p.g * letters.g / 255, p.b * letters.b / 255,
                           p.a);
    };
    const bool white = letters == glm::u8vec3(255);
    const std::vector<Run> runs = Runs(utf8);
    if (runs.empty()) {
        Image image = RenderLetters(std::string(utf8));
        // For white letters the loop condition fails at once, as tinting would change nothing.
        for (int y = 0; !white && y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                image.SetPixel(x, y, tint(image.Pixel(x, y)));
            }
        }
        return image;
    }
    const int height = LineHeight();
    // Adds up the same widths that move x below, so each run starts where the measuring placed it.
    const int width = MeasureWidth(utf8);
    if (width <= 0 || height <= 0) {
        return Image();
    }
    Image image(width, height);
    const int emojiHeight = EmojiHeight();
    int x = 0;
    for (const Run& run : runs) {
        // The result is a copy even for a cached emoji, so the cache in EmojiFace is not touched.
        const Image part =
            run.emoji ? emoji_->Glyph(run.codePoint, emojiHeight) : RenderLetters(run.text);
        // An emoji stands in the middle of the line.
        const int top = run.emoji ? (height - part.Height()) / 2 : 0;
        // A part can be larger than its measured room; both loops stop at the picture's edge to
        // keep SetPixel in range.
        for (int y = 0; y < part.Height() && top + y < height; ++y) {
            for (int px = 0; px < part.Width() && x + px < width; ++px) {
                const glm::u8vec4 p = part.Pixel(px, y);
                image.SetPixel(x + px, top + y, run.emoji || white ? p : tint(p));
            }
        }
        // Moves on by the measured width, not by the part's own, so an emoji that could not be
        // drawn still leaves its gap.
        x += run.emoji ? emoji_->Advance(run.codePoint, emojiHeight) : LettersWidth(run.text);
    }
    return image;
}

}  // namespace engine
