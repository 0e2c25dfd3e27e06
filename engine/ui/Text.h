// A label: UTF-8 text in a font size and colour, aligned inside its rectangle, with colour tags
// when rich text is on. Lines wrap at the rectangle's width (at a space where a line breaks
// inside a word, anywhere in Chinese) and at '\n'; the lines that fit the rectangle's height
// are shown, and always the first one. VisibleCharacterCount tells how many characters of the
// visible text (tags removed) are shown, so code can cut a text that does not fit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

class TextMeasurer;

class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    struct Line {
        std::size_t begin = 0;  // byte offsets into the visible text
        std::size_t end = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int lineHeight = 0;
        int shownCharacters = 0;
    };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : fontSize_; }
    Anchor Alignment() const { return alignment_; }
    void SetAlignment(Anchor a) { alignment_ = a; }
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on) { richText_ = on; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }

    // The text's characters and colours with the tags taken out.
    RichText::Parsed Parse() const;
    // Characters (code points) of the visible text.
    int CharacterCount() const;
    // How many of them the rectangle shows; all of them exactly when the text fits.
    int VisibleCharacterCount();
    // Width of the widest line of the whole text, unwrapped.
    int PreferredWidth();

    // Lays out a visible text in a box (font units).
    static Layout LayoutText(std::string_view visible, int fontSize, float width, float height,
                             bool wrap, TextMeasurer& measurer);

    // The measurer for this label (the default one unless set). Not owned.
    void SetMeasurer(TextMeasurer* m) { measurer_ = m; }
    TextMeasurer& Measurer() const;

    void Emit(UiDrawContext& context) override;

    static std::string AnchorName(Anchor a);
    static Anchor ParseAnchor(const std::string& name);

    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v.Field("text", text_);
        v.Field("fontSize", fontSize_);
        v.Field("richText", richText_);
        v.Field("wrap", wrap_);
        v.Property(
            "alignment", [this] { return AnchorName(alignment_); },
            [this](const std::string& s) { alignment_ = ParseAnchor(s); });
    }

  private:
    std::string text_;
    int fontSize_ = 14;
    Anchor alignment_ = Anchor::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    TextMeasurer* measurer_ = nullptr;
};

}  // namespace engine::ui
