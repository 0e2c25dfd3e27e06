// Input of the house preview panel. Least form: the record its openers fill; the panel itself
// comes with its own work.
#pragma once

#include "core/PanelData.h"

namespace hx {

class UIPreviewLayerData : public PanelData {
  public:
    // The previewed house.
    int houseId = -1;
};

}  // namespace hx
