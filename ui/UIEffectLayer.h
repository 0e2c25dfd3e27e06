// The burst-and-gather effect: num images burst out of a start point into a ring, pause, then
// fly together to an end point while fading and shrinking; when the last has arrived the panel
// raises OnUIEffectOver, removes its images and closes. The top bar opens it for the building
// materials flying from its materials icon to the player character. Every timing is drawn and
// scheduled when the effect starts; a num of 0 or less ends it at once without images.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateField.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "ui/UIEffectLayerData.h"
#include "world/FloatRange.h"

namespace engine {
class GameObject;
}

namespace hx {

class UIEffectLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIEffectLayer";

    int num = 8;
    FloatRange radiusDuration;
    FloatRange openIntervalDuration;
    FloatRange openAlphaDuration;
    float openTime = 1.5f;
    engine::Ease openMoveEaseType = engine::Ease::OutCirc;
    engine::Ease openAlphaEaseType = engine::Ease::OutCirc;
    float waitTime = 0.0f;
    FloatRange moveIntervalDuration;
    float moveTime = 1.5f;
    engine::Ease moveEaseType = engine::Ease::OutCirc;
    engine::Ease moveAlphaEaseType = engine::Ease::OutCirc;
    engine::Ease moveScaleEaseType = engine::Ease::OutCirc;
    FloatRange moveAlphaDuration;
    FloatRange moveScaleDuration;
    glm::vec3 startWorldPoint{0.0f};
    glm::vec3 endWorldPoint{0.0f};
    // The images of the running effect.
    std::vector<engine::Handle<engine::GameObject>> layers;

    // The uniform draws within a range (tests fix them).
    static inline std::function<float(float, float)> RandomRange;

    // Runs the effect again from the current places of point1 and point2 (an effect still
    // running is ended first, its images removed).
    void ShowAnim();

    // Tweens from the start to the end value: the world position, the alpha of the object's
    // canvas group (added when missing) and the uniform local scale.
    static engine::TweenHandle Move(engine::GameObject* iObject, glm::vec3 iStart, glm::vec3 iEnd,
                                    float iSeconds);
    static engine::TweenHandle Alpha(engine::GameObject* iObject, float iStart, float iEnd,
                                     float iSeconds);
    static engine::TweenHandle Scale(engine::GameObject* iObject, float iStart, float iEnd,
                                     float iSeconds);

    // What the running effect drew: each image's burst point and delay, and the delay of the
    // last flight (seconds from the start of the effect).
    const std::vector<glm::vec3>& BurstPoints() const { return burstPoints_; }
    const std::vector<float>& BurstDelays() const { return burstDelays_; }
    const std::vector<float>& FlightDelays() const { return flightDelays_; }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(num);
        v.Field("radiusDuration.min", radiusDuration.min);
        v.Field("radiusDuration.max", radiusDuration.max);
        v.Field("openIntervalDuration.min", openIntervalDuration.min);
        v.Field("openIntervalDuration.max", openIntervalDuration.max);
        v.Field("openAlphaDuration.min", openAlphaDuration.min);
        v.Field("openAlphaDuration.max", openAlphaDuration.max);
        HX_FIELD(openTime);
        HX_FIELD(openMoveEaseType);
        HX_FIELD(openAlphaEaseType);
        HX_FIELD(waitTime);
        v.Field("moveIntervalDuration.min", moveIntervalDuration.min);
        v.Field("moveIntervalDuration.max", moveIntervalDuration.max);
        HX_FIELD(moveTime);
        HX_FIELD(moveEaseType);
        HX_FIELD(moveAlphaEaseType);
        HX_FIELD(moveScaleEaseType);
        v.Field("moveAlphaDuration.min", moveAlphaDuration.min);
        v.Field("moveAlphaDuration.max", moveAlphaDuration.max);
        v.Field("moveScaleDuration.min", moveScaleDuration.min);
        v.Field("moveScaleDuration.max", moveScaleDuration.max);
        HX_FIELD(point1);
        HX_FIELD(point2);
        HX_FIELD(layer_point);
    }

  protected:
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void Begin();
    engine::Routine Play();
    void ClearImages();

    engine::Handle<engine::GameObject> point1;
    engine::Handle<engine::GameObject> point2;
    engine::TemplateField layer_point;
    std::vector<glm::vec3> burstPoints_;
    std::vector<float> burstDelays_;
    std::vector<float> flightDelays_;
    std::vector<engine::TweenHandle> tweens_;
    engine::RoutineId routine_{};
};

}  // namespace hx
