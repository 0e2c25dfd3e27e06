// Input of the settings panel: which tab opens first (the profile tab when true).
#pragma once

#include "core/PanelData.h"

namespace hx {

class UISetUpLayerData : public PanelData {
  public:
    bool isNormalToggle = true;
};

}  // namespace hx
