// A UI mask with a hole: once its intro animation (the default state of the Animator on its
// object) has played, presses inside its rectangle pass through to what lies below while presses
// around it are caught. Before that, or without an animator, see IsRaycastLocationValid.
#pragma once

#include "engine/ui/Mask.h"

namespace hx {

class AnimationFitHole : public engine::ui::Mask {
  public:
    bool isAnimationFitHole = false;
    float timeStartPlay = 0.0f;
    float clipLength = 0.0f;
    bool isAnimationEnd = false;

    // True (caught here) while the animation plays or when the component is not active and
    // enabled; otherwise true exactly outside the rectangle.
    bool IsRaycastLocationValid(glm::vec2 screenPoint) override;

    template <class V>
    void Reflect(V& v) {
        engine::ui::Mask::Reflect(v);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace hx
