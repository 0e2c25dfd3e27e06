// On a character's body model: takes the walk animation's "OnFootStep" events and leaves a
// footprint under the stepping foot for a second, and turns "OnFinished" into the bus event
// "OnAnimationFinished" (with instanceId).
#pragma once

#include <deque>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class AnimationEventCall : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr float kRecycleWait = 1.0f;

    engine::Handle<engine::Transform> leftFoot;
    engine::Handle<engine::Transform> rightFoot;
    engine::Handle<engine::Animator> animator;
    int instanceId = -1;
    std::deque<engine::Handle<engine::GameObject>> footQue;
    engine::Handle<engine::GameObject> tmpFoot;

    // foot != 0: the right foot, else the left one.
    void OnFootStep(int foot);
    void OnFinished();

    template <class V>
    void Reflect(V& v) {
        v.Field("instanceId", instanceId);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine RecycleLater();
};

}  // namespace hx
