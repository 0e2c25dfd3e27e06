// Turns its object about its own axes by angularVelocity (degrees a second) each frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace hx {

class AutoRotation : public engine::Component {
  public:
    glm::vec3 angularVelocity{0.0f};

    template <class V>
    void Reflect(V& v) {
        v.Field("angularVelocity", angularVelocity);
    }

  protected:
    void Update() override;
};

}  // namespace hx
