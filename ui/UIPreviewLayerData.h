// Input of the house preview panel (UIPreviewLayer).
#pragma once

#include "core/PanelData.h"

namespace hx {

class UIPreviewLayerData : public PanelData {
  public:
    // The previewed house.
    int houseId = -1;
};

}  // namespace hx
