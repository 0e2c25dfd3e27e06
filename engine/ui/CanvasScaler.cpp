/*
 * Works out how many pixels a canvas unit takes and invalidates the UI layout when a setting
 * behind that factor changes. Setters compare first, so storing an equal value costs no new
 * layout.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

void CanvasScaler::InvalidateLayout() {
    // Without an object there is no transform to invalidate, so a setter called then just stores
    // its value.
    if (GetGameObject() != nullptr) {
        UiLayout::Invalidate(*GetTransform());
    }
}

void CanvasScaler::OnDisable() {
    // An object being destroyed takes the rectangles below it along.
    if (GetGameObject() != nullptr && !GetGameObject()->IsDestroyRequested()) {
        InvalidateLayout();
    }
}

void CanvasScaler::OnDetach() {
    if (GetGameObject() != nullptr && !GetGameObject()->IsDestroyRequested()) {
        InvalidateLayout();
    }
}

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    if (m != mode_) {
        mode_ = m;
        InvalidateLayout();
    }
}

void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!(r.x > 0.0f) || !(r.y > 0.0f)) {
        Log::Warning("[CanvasScaler] refused reference resolution " + std::to_string(r.x) + " x " +
                     std::to_string(r.y));
        return;
    }
    if (r != referenceResolution_) {
        referenceResolution_ = r;
        InvalidateLayout();
    }
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    const float clamped = std::isnan(m) ? 0.0f : std::clamp(m, 0.0f, 1.0f);
    if (clamped != match_) {
        match_ = clamped;
        InvalidateLayout();
    }
}

void CanvasScaler::SetConstantScaleFactor(float s) {
    if (s > 0.0f && s != constantScale_) {
        constantScale_ = s;
        InvalidateLayout();
    }
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return constantScale_;
    }
    // Keeps zero, negative and NaN sizes out of the divisions and logarithms below.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(referenceResolution_.x > 0.0f) ||
        !(referenceResolution_.y > 0.0f)) {
        return 1.0f;
    }
    const float m = std::clamp(match_, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    // For a 1500 x 1334 screen, a 750 x 1334 reference and match 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the factor about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

}  // namespace engine::ui
