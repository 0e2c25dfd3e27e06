// Keeps an object facing its target (the main camera once found), late in each frame. With isUI
// the object also takes a fixed yaw correction: its local Euler angles become (its own x, the
// target's local yaw - 105, its own z). A UI canvas on the object is seen through that camera.
#pragma once

#include <initializer_list>

#include "engine/base/Object.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Component.h"

namespace hx {

class FaceCamera : public engine::Component {
  public:
    engine::Handle<engine::Transform> Self;
    engine::Handle<engine::Transform> Dest;
    bool isUI = true;

    // When the object carries a UI canvas and a main camera exists: Dest becomes the camera
    // and the canvas's event camera that camera.
    void InitDestTarget();
    void RefreshTargetCamera() { InitDestTarget(); }
    // Points the facing components and the canvases of the holders at the camera (the pop
    // labels' set-up); nothing for a missing camera or holder.
    static void FaceAll(engine::SceneCamera* iCamera,
                        std::initializer_list<engine::GameObject*> iHolders);

    template <class V>
    void Reflect(V& v) {
        v.Field("Self", Self);
        v.Field("Dest", Dest);
        v.Field("isUI", isUI);
    }

  protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace hx
