/*
 * Turns a label's text into positioned, coloured pieces for drawing. Parse separates the visible
 * text from its colour runs, LayoutText cuts that text into lines held as byte ranges, and Emit
 * aligns those lines and hands the draw context a UiText wherever a run overlaps a line.
 * VisibleCharacterCount goes through the same LayoutText, but in the rectangle's own units where
 * Emit works in screen pixels. No layout is kept between calls, so changed text or settings need
 * no invalidation.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
// Indexed by the Anchor value, so the order here must match the enum's.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
}

std::string Text::AnchorName(Anchor a) {
    return kAnchorNames[static_cast<int>(a)];
}

// The match is exact and case-sensitive; an unknown or empty name falls back to UpperLeft.
Text::Anchor Text::ParseAnchor(const std::string& name) {
    for (int i = 0; i < 9; ++i) {
        if (name == kAnchorNames[i]) {
            return static_cast<Anchor>(i);
        }
    }
    return Anchor::UpperLeft;
}

TextMeasurer& Text::Measurer() const {
    return measurer_ != nullptr ? *measurer_ : TextMeasurer::Default();
}

RichText::Parsed Text::Parse() const {
    return richText_ ? RichText::Parse(text_, colour_) : RichText::Plain(text_, colour_);
}

int Text::CharacterCount() const {
    return utf8::CountCodePoints(Parse().visible);
}

// Walks the text one '\n' segment at a time, taking the whole segment or, when wrapping, as much
// as fits, and resumes at the cut. pos is where the next line starts; shown is the end of the text
// laid out so far, in bytes until the final count.
Text::Layout Text::LayoutText(std::string_view visible, int fontSize, float width, float height,
                              bool wrap, TextMeasurer& measurer) {
    Layout out;
    out.lineHeight = std::max(1, measurer.LineHeight(fontSize));
    // A height of 50 with a line height of 16 gives 3 lines; a height of 10 still gives 1. The
    // line height is kept at 1 or more so that this division is valid.
    const int maxLines = std::max(1, static_cast<int>(std::floor(height / out.lineHeight)));
    const int maxWidth = static_cast<int>(std::floor(width));
    std::size_t pos = 0;
    std::size_t shown = 0;
    // The <= gives an empty text, or the end of a text after a final '\n', its own empty line:
    // "a\n" becomes {0,1} and {2,2}. The last segment sets pos past the size to end the loop.
    while (pos <= visible.size() && static_cast<int>(out.lines.size()) < maxLines) {
        const std::size_t nl = visible.find('\n', pos);
        const std::size_t segEnd = nl == std::string_view::npos ? visible.size() : nl;
        const std::string_view seg = visible.substr(pos, segEnd - pos);
        if (wrap && !seg.empty()) {
            const int n = measurer.FitCount(seg, fontSize, maxWidth);
            if (n <= 0) {
                break;  // not even one character fits
            }
            // Here 1 <= n < the segment's count, so cut lies inside seg: seg[cut] can be read, pos
            // moves forward and some text is left for the next line.
            if (n < utf8::CountCodePoints(seg)) {
                std::size_t cut = utf8::ByteOffset(seg, n);
                // Inside a word: break after the last space of the line, if there is one.
                if (seg[cut] != ' ' && seg[utf8::PreviousStart(seg, cut)] != ' ') {
                    // For "ab cd" with n = 4, cut is 4, between 'c' and 'd'; the space at 2 moves
                    // it to 3, giving "ab " and then "cd". A space at 0 is ignored, as the line
                    // would hold nothing else.
                    const std::size_t space = seg.substr(0, cut).rfind(' ');
                    if (space != std::string_view::npos && space > 0) {
                        cut = space + 1;
                    }
                }
                out.lines.push_back({pos, pos + cut});
                pos += cut;
                shown = pos;
                continue;
            }
        }
        out.lines.push_back({pos, segEnd});
        // The '\n' belongs to no line but counts as shown, otherwise a text that fits would report
        // fewer characters than CharacterCount.
        shown = nl == std::string_view::npos ? segEnd : nl + 1;
        pos = nl == std::string_view::npos ? visible.size() + 1 : nl + 1;
    }
    out.shownCharacters = utf8::CountCodePoints(visible.substr(0, std::min(shown, visible.size())));
    return out;
}

int Text::VisibleCharacterCount() {
    RectTransform* rt = GetRectTransform();
    const Rect r = rt != nullptr ? rt->GetRect() : Rect{};
    const auto parsed = Parse();
    return LayoutText(parsed.visible, fontSize_, r.width, r.height, wrap_, Measurer())
        .shownCharacters;
}

int Text::PreferredWidth() {
    const auto parsed = Parse();
    std::string_view v = parsed.visible;
    int widest = 0;
    std::size_t pos = 0;
    while (pos <= v.size()) {
        const std::size_t nl = v.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? v.size() : nl;
        widest = std::max(widest, Measurer().MeasureWidth(v.substr(pos, end - pos), fontSize_));
        // Steps over the '\n', or past the end after the last segment, which ends the loop.
        pos = end + 1;
    }
    return widest;
}

void Text::Emit(UiDrawContext& ctx) {
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect screen = rt->ScreenRect();
    const Rect local = rt->GetRect();
    if (local.Empty() || screen.Empty()) {
        return;
    }
    // Lay out in screen pixels so the drawn glyphs are measured at the size they are drawn.
    const float scale = screen.height / local.height;
    // Font size 14 in a rectangle drawn at 1.5 times its height is measured and drawn at 21.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    TextMeasurer& m = ctx.measurer != nullptr ? *ctx.measurer : Measurer();
    const auto parsed = Parse();
    const std::string_view visible = parsed.visible;
    const Layout layout = LayoutText(visible, pixelSize, screen.width, screen.height, wrap_, m);

    const int a = static_cast<int>(alignment_);
    // Relies on Anchor being listed row by row, three to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float blockHeight = static_cast<float>(layout.lines.size() * layout.lineHeight);
    // y grows upwards, so top is the upper edge of the text block and lines are placed downwards
    // from it.
    float top = screen.y + screen.height;
    if (row == 1) {
        // With screen.y 0, height 100 and a block of 40, top is 70 and the block covers 30 to 70,
        // centred.
        top = screen.y + (screen.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = screen.y + blockHeight;
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        const std::string_view lineText = visible.substr(line.begin, line.end - line.begin);
        const float lineWidth = static_cast<float>(m.MeasureWidth(lineText, pixelSize));
        float x = screen.x;
        if (column == 1) {
            x = screen.x + (screen.width - lineWidth) * 0.5f;
        } else if (column == 2) {
            x = screen.x + screen.width - lineWidth;
        }
        const float y = top - static_cast<float>((i + 1) * layout.lineHeight);
        for (const auto& run : parsed.runs) {
            const std::size_t b = std::max(run.begin, line.begin);
            const std::size_t e = std::min(run.end, line.end);
            if (b >= e) {
                continue;
            }
            const std::string_view segment = visible.substr(b, e - b);
            // Measures the whole text before the piece rather than adding up the widths of earlier
            // pieces, so the position doesn't depend on how the runs divide the line.
            const float offset = static_cast<float>(
                m.MeasureWidth(visible.substr(line.begin, b - line.begin), pixelSize));
            const float width = static_cast<float>(m.MeasureWidth(segment, pixelSize)) + 1.0f;
            UiText t;
            t.text = std::string(segment);
            t.fontSize = pixelSize;
            t.colour = run.colour;
            t.align = TextAlign::Left;
            t.verticalAlign = TextVerticalAlign::Middle;
            ctx.AddText({x + offset, y, width, static_cast<float>(layout.lineHeight)}, t);
        }
    }
}

}  // namespace engine::ui
