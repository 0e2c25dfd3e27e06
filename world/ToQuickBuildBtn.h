// The quick-build sign of the house scene: a tap on it (the release-tap test with the scene-tap
// flag) swings the camera to the builder when the builder is not busy and opens the quick-build
// board on the common level. During the "gamestart" tutorial only its step 4 lets the tap
// through; once the event building is finished the board no longer opens.
#pragma once

#include "engine/scene/Component.h"

namespace hx {

class ToQuickBuildBtn : public engine::Component {
  public:
    int _updateCallCount = 0;

    // What a tap does (also called by the tests).
    void OnTap();

    template <class V>
    void Reflect(V&) {}

  protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace hx
