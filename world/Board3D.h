// A board of the house scene that faces the camera (FaceCamera) and calls OnTouched when a
// release lands on Board anywhere along the ray (a board behind another collider is still
// tapped). Unlike Mark3D it does not look at the scene-tap flag, so a release after a drag over
// it counts too.
#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "world/FaceCamera.h"

namespace hx {

class Board3D : public FaceCamera {
  public:
    engine::Handle<engine::GameObject> Board;
    std::function<void()> OnTouched;
    int _updateCallCount = 0;

    template <class V>
    void Reflect(V& v) {
        FaceCamera::Reflect(v);
        v.Field("Board", Board);
    }

  protected:
    void Update() override;
};

}  // namespace hx
