// Text measurement for layout: widths, how many characters fit, line heights, in pixels at a
// font size. FontTextMeasurer measures with the UI font (the renderer's font cache); Default()
// is the one labels use unless given another: a font measurer when the font opens, else an
// estimate (half the font size per Latin character, a full one per wider character).
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class FontCache;
}

namespace engine::ui {

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual int MeasureWidth(std::string_view utf8, int fontSize) = 0;
    // How many characters (code points) from the start fit in maxWidth pixels.
    virtual int FitCount(std::string_view utf8, int fontSize, int maxWidth) = 0;
    virtual int LineHeight(int fontSize) = 0;

    static TextMeasurer& Default();
    // Replaces the default (nullptr: back to the built-in choice). Not owned.
    static void SetDefault(TextMeasurer* measurer);
};

class FontTextMeasurer : public TextMeasurer {
  public:
    explicit FontTextMeasurer(FontCache& fonts) : fonts_(&fonts) {}
    int MeasureWidth(std::string_view utf8, int fontSize) override;
    int FitCount(std::string_view utf8, int fontSize, int maxWidth) override;
    int LineHeight(int fontSize) override;

  private:
    FontCache* fonts_;
};

class EstimatingTextMeasurer : public TextMeasurer {
  public:
    int MeasureWidth(std::string_view utf8, int fontSize) override;
    int FitCount(std::string_view utf8, int fontSize, int maxWidth) override;
    int LineHeight(int fontSize) override;
};

}  // namespace engine::ui
