/*
 * Drives one star's fill, grey look and effect object; the effect is hidden in Awake and shown by
 * PlayEffect.
 */
#include "core/UIStarProgressBarStar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace hx {

void UIStarProgressBarStar::Awake() {
    if (engine::GameObject* effect = effect_node.Get()) {
        effect->SetActive(false);
    }
}

void UIStarProgressBarStar::UpdateByProgress(float iProgress) {
    if (iProgress == progress) {
        return;
    }
    progress = iProgress;
    if (engine::ui::Image* star = img_star.Get()) {
        star->SetFillAmount(iProgress);
    }
}

void UIStarProgressBarStar::SetGrey(bool iGrey) {
    for (engine::ui::Image* image : {img_bg.Get(), img_star.Get()}) {
        if (image != nullptr) {
            // Grey needs both the request and grey_mat, so a star without the grey look is set to
            // normal either way.
            image->SetGrey(iGrey && grey_mat);
        }
    }
}

engine::Routine UIStarProgressBarStar::PlayEffect() {
    co_await engine::EndOfFrame{};
    co_await engine::RealSeconds{0.2};
    if (engine::GameObject* effect = effect_node.Get()) {
        // Switched off first, because activating an effect that is already active would not
        // restart it.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    co_await engine::EndOfFrame{};
}

}  // namespace hx
