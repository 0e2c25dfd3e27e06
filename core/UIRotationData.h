// The data of a UI rotation: the Euler angles (degrees) to turn to.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/UIAnimatorataBase.h"

namespace hx {

class UIRotationData : public UIAnimatorataBase {
  public:
    glm::vec3 DestRotation{0.0f};
    bool ClockWise = true;

    std::string ToString() const override;
};

}  // namespace hx
