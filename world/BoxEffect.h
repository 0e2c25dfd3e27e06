// A row of boxes that fly one after another from a start point to the player character's
// "BoxEndPos", along an arc whose height profile is the curve (times height). Started by the
// workbench; the boxes are the children of bxoLayer, in order.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "world/FloatRange.h"

namespace engine {
class GameObject;
}

namespace hx {

class BoxEffect : public engine::Component {
  public:
    engine::Handle<engine::GameObject> startPoint;
    engine::Handle<engine::GameObject> endPoint;
    engine::Handle<engine::GameObject> bxoLayer;
    engine::AnimationCurve curve;
    int num = 8;
    FloatRange IntervalDuration;
    float moveTime = 1.5f;
    engine::Ease moveEaseType = engine::Ease::OutCirc;
    float height = 5.0f;

    // The delay step between boxes is drawn from IntervalDuration once per call (tests replace
    // the draw).
    static inline std::function<float(float, float)> RandomRange;

    void MoveAnim();
    // A tween of (start, 0) to (end, time) whose fourth component carries the progress; each
    // step places obj on the arc and hides it past 95 % of the flight.
    engine::TweenHandle Move(engine::GameObject* obj, glm::vec3 start, glm::vec3 end, float time);

    template <class V>
    void Reflect(V& v) {
        v.Field("startPoint", startPoint);
        v.Field("endPoint", endPoint);
        v.Field("bxoLayer", bxoLayer);
        v.Field("curve", curve);
        v.Field("num", num);
        v.Field("IntervalDuration.min", IntervalDuration.min);
        v.Field("IntervalDuration.max", IntervalDuration.max);
        v.Field("moveTime", moveTime);
        v.Field("moveEaseType", moveEaseType);
        v.Field("height", height);
    }
};

}  // namespace hx
