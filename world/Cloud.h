// The cloud cover of the 3D world view: it closes over the view (the clip played backwards at
// double speed from its end) and opens again (played forwards, then the clouds are put away).
#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace hx {

class Cloud : public engine::Component {
  public:
    static constexpr const char* kClip = "Effect_cloud";

    engine::Handle<engine::Animator> Effect_cloud;

    // Closes the clouds; callback runs once they are closed.
    void ShowCloud(std::function<void()> callback);
    // Opens the clouds and then deactivates their object.
    void HideCloud();

    template <class V>
    void Reflect(V& v) {
        v.Field("Effect_cloud", Effect_cloud);
    }

  private:
    float ClipLength() const;
};

}  // namespace hx
