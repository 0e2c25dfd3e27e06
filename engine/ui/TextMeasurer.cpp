/*
 * Supplies text sizes from the font cache, or from a rough per-character estimate when no font can
 * be opened. Default picks between an override set by SetDefault and a built-in measurer made on
 * first need. The font measurer forwards to the cache, while the estimating one derives width and
 * fit from the same advance, so its two answers agree.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
TextMeasurer* g_override = nullptr;
}

TextMeasurer& TextMeasurer::Default() {
    if (g_override != nullptr) {
        return *g_override;
    }
    struct Fallback {
        std::shared_ptr<FontCache> fonts;
        // The font measurer holds a plain pointer into fonts, so fonts must live as long; declared
        // second, measurer is destroyed first.
        std::unique_ptr<TextMeasurer> measurer;
    };
    // Runs once, on the first call without an override; a font that fails to open then isn't tried
    // again.
    static Fallback fallback = [] {
        Fallback f;
        std::string error;
        f.fonts = FontCache::Shared(FontCache::kDefaultFontPath, &error);
        if (f.fonts) {
            f.measurer = std::make_unique<FontTextMeasurer>(*f.fonts);
        } else {
            Log::Warning("[TextMeasurer] no UI font (" + error + "); text sizes are estimated");
            f.measurer = std::make_unique<EstimatingTextMeasurer>();
        }
        return f;
    }();
    return *fallback.measurer;
}

void TextMeasurer::SetDefault(TextMeasurer* measurer) {
    // The caller must keep the measurer alive until it is replaced or reset.
    g_override = measurer;
}

int FontTextMeasurer::MeasureWidth(std::string_view utf8, int fontSize) {
    return fonts_->MeasureWidth(utf8, fontSize);
}

int FontTextMeasurer::FitCount(std::string_view utf8, int fontSize, int maxWidth) {
    return fonts_->FitCount(utf8, fontSize, maxWidth);
}

int FontTextMeasurer::LineHeight(int fontSize) {
    return fonts_->LineHeight(fontSize);
}

namespace {
int EstimatedAdvance(std::string_view text, std::size_t i, int fontSize) {
    const bool narrow = static_cast<unsigned char>(text[i]) < 0x80;
    // ASCII takes half the size rounded up, so 15 gives 8; other characters take the full size.
    return narrow ? (fontSize + 1) / 2 : fontSize;
}
}  // namespace

int EstimatingTextMeasurer::MeasureWidth(std::string_view text, int fontSize) {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8::SequenceLength(text, i)) {
        w += EstimatedAdvance(text, i, fontSize);
    }
    return w;
}

int EstimatingTextMeasurer::FitCount(std::string_view text, int fontSize, int maxWidth) {
    int w = 0;
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8::SequenceLength(text, i)) {
        w += EstimatedAdvance(text, i, fontSize);
        // A width equal to maxWidth still fits: at size 14, "abc" needs 21, so 21 gives 3 and 20
        // gives 2.
        if (w > maxWidth) {
            break;
        }
        ++n;
    }
    return n;
}

int EstimatingTextMeasurer::LineHeight(int fontSize) {
    return std::max(1, fontSize * 6 / 5);
}

}  // namespace engine::ui
