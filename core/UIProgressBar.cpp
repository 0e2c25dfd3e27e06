/*
 * Passes the caller's fraction on to the image without clamping it, and updates image and text
 * independently of each other.
 */
#include "core/UIProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

void UIProgressBar::UpdateDetail(float iProgress, const std::string& iText) {
    if (engine::ui::Image* fill = Progress.Get()) {
        fill->SetFillAmount(iProgress);
    }
    if (engine::ui::Text* text = ProgressTxt.Get()) {
        text->SetText(iText);
    }
}

}  // namespace hx
