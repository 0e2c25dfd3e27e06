// The plant-mark tap handler: a component on an object that offers a farmer; a tap on it (not
// on a panel, not a drag) opens the farmer dispatch panel without a block.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "spots/SpotUtil.h"

namespace hx {

class FarmPlantMark : public engine::Component {
  protected:
    void Update() override;

  private:
    spot_util::TapGesture _tap;
};

}  // namespace hx
