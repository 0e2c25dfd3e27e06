// The colour emoji font (Noto Color Emoji, Debian's fonts-noto-color-emoji) beside the UI font:
// pictures a player must know at a glance (a padlock, a coin, a worker) drawn by SDL2_ttf in their
// own colours. The font has one bitmap size; Font scales its glyphs to the text's line height.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

class EmojiFace {
  public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Null (and the reason in error) when the file is missing or is no font.
    static std::unique_ptr<EmojiFace> Open(const std::string& path = kDefaultPath,
                                           std::string* error = nullptr);
    ~EmojiFace();
    EmojiFace(const EmojiFace&) = delete;
    EmojiFace& operator=(const EmojiFace&) = delete;

    bool Has(char32_t codePoint) const;
    // The glyph in colour at the height in pixels (its width in proportion), kept once made;
    // empty for a code point the font lacks.
    const Image& Glyph(char32_t codePoint, int height) const;
    // The width the glyph takes at the height.
    int Advance(char32_t codePoint, int height) const;

  private:
    explicit EmojiFace(_TTF_Font* font) : font_(font) {}

    _TTF_Font* font_;
    mutable std::map<std::pair<char32_t, int>, Image> glyphs_;
};

}  // namespace engine
