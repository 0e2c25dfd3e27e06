// Turns its object about the world's up axis by 100 degrees a second, from the Euler angles it
// had when it started.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace hx {

class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100.0f;
    glm::vec3 angle{0.0f};

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace hx
