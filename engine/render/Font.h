// One font face at one pixel size (SDL2_ttf): measures UTF-8 text and renders it to a picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

class Font {
  public:
    // Opens the font file at the size; null (and the reason in error) when it cannot.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize,
                                      std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Height of one line of text in pixels.
    int LineHeight() const;
    // Width in pixels of the text on one line; 0 for an empty text.
    int MeasureWidth(std::string_view utf8) const;
    // How many characters (code points) from the start of the text fit in maxWidth pixels.
    int FitCount(std::string_view utf8, int maxWidth) const;
    // The text in white with coverage in alpha; an empty picture for an empty text.
    Image Render(std::string_view utf8) const;

  private:
    Font(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}

    _TTF_Font* font_;
    int pixelSize_;
};

}  // namespace engine
