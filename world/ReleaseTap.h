// The release-tap test of the tappable scene objects: on the frame the primary pointer (touch 0
// or the left mouse button) is released, a ray from the main camera through the pointer decides
// whether the tap landed on the object's tap target. One tap is handled per release: the
// counter the caller keeps rises with each handled tap and falls back to 0 on every frame
// without a release (so a burst of release events in one frame counts once). A third finger
// never counts: only the primary pointer is read.
#pragma once

#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
}

namespace hx {

class ReleaseTap {
  public:
    struct Options {
        // Needs the scene-tap flag (a release that ended a drag is no tap).
        bool needTapFlag = true;
        // Takes the target when it is anywhere along the ray (a board behind another collider is
        // still tapped); otherwise only the first hit counts.
        bool anyHit = false;
        // Needs the main camera's object to be active.
        bool needActiveCamera = false;
    };

    // True when this frame's release is a tap on target.
    static bool Test(int& updateCallCount, const engine::GameObject* target, Options options);

    // On the frame the primary pointer is released while the main camera exists and is active:
    // every collider along the ray through the release point, nearest first, into oHits, and
    // true. False otherwise (oHits is then empty).
    static bool ReleasedHits(std::vector<engine::RaycastHit>& oHits);
};

}  // namespace hx
