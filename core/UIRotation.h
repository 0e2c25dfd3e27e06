// Turns Target a tenth of the way toward DestRotation every frame (a spherical interpolation,
// independent of the frame time) and finishes once the target's forward axis lies within 0.01
// degrees of the forward axis turned by DestRotation (an exact match may never come).
#pragma once

#include "core/UIAnimationBase.h"
#include "core/UIRotationData.h"
#include "engine/base/Object.h"

namespace hx {

class UIRotation : public UIAnimationBase<UIRotationData> {
  public:
    static constexpr float kFinishedDegrees = 0.01f;

    engine::Handle<engine::Transform> Target;
    glm::vec3 DestRotation{0.0f};
    bool ClockWise = true;
    float RotationSpeed = 1.0f;

    void InitByData(std::shared_ptr<UIRotationData> iData, OnUiAnimationStart iOnStart,
                    OnUiAnimationFinished iOnFinished, bool iAutoPlay) override;

    template <class V>
    void Reflect(V& v) {
        v.Field("Target", Target);
        v.Field("DestRotation", DestRotation);
        v.Field("ClockWise", ClockWise);
        v.Field("RotationSpeed", RotationSpeed);
    }

    // Public for tests: one frame's turn and the finished check.
    void RefreshStatus() override;
    bool IsAnimationFinished() override;
};

}  // namespace hx
