// Sets the size of a root canvas's units for the screen. With ScaleWithScreenSize the canvas
// keeps its reference resolution: the factor is blended between width and height on a
// logarithmic scale (matchWidthOrHeight 0 follows the width only, 1 the height only), so a
// canvas matched on width is always the reference width wide. ConstantPixelSize uses a fixed
// factor.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    // Non-positive sizes are refused (kept as they were).
    void SetReferenceResolution(glm::vec2 r);
    float MatchWidthOrHeight() const { return match_; }
    // Clamped to 0 .. 1.
    void SetMatchWidthOrHeight(float m);
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float s);

    // Canvas units to pixels for a screen of this size.
    float ScaleFactorFor(glm::vec2 screen) const;

    template <class V>
    void Reflect(V& v) {
        InvalidateLayout();  // the visitor may write the fields directly
        v.Field("referenceResolution", referenceResolution_);
        v.Field("matchWidthOrHeight", match_);
        v.Field("scaleFactor", constantScale_);
        v.Property(
            "uiScaleMode",
            [this] {
                return std::string(mode_ == ScaleMode::ConstantPixelSize ? "ConstantPixelSize"
                                                                         : "ScaleWithScreenSize");
            },
            [this](const std::string& s) {
                mode_ = s == "ConstantPixelSize" ? ScaleMode::ConstantPixelSize
                                                 : ScaleMode::ScaleWithScreenSize;
            });
    }

  protected:
    // The scale of the canvas it sits on follows it.
    void OnAttach() override { InvalidateLayout(); }
    void OnEnable() override { InvalidateLayout(); }
    void OnDisable() override;
    void OnDetach() override;

  private:
    void InvalidateLayout();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{750.0f, 1334.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace engine::ui
