// A house-scene part that stays hidden during the first steps of the opening tutorial: at
// creation, while "gamestart" is not complete and its next step is at most 2, it hides its
// object until the tutorial raises "OnGuideCallBrickFire".
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class GuideControlFireScript : public engine::Component {
  public:
    static constexpr const char* NAME = "GuideControlFireScript";
    static constexpr const char* kShowEvent = "OnGuideCallBrickFire";
    // The last step of "gamestart" during which the object stays hidden.
    static constexpr int kLastHiddenStep = 2;

    template <class V>
    void Reflect(V&) {}

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hx
