// Input of the effect layer (the flight of building materials from one point to another).
#pragma once

#include <glm/vec3.hpp>

#include "core/PanelData.h"

namespace hx {

class UIEffectLayerData : public PanelData {
  public:
    glm::vec3 startWorldPoint{0.0f};
    glm::vec3 endWorldPoint{0.0f};
};

}  // namespace hx
