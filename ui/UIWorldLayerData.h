// Input of the world-map panel (centred on a house). Least form: the record its openers fill; the
// panel itself comes with its own work.
#pragma once

#include "core/PanelData.h"

namespace hx {

class UIWorldLayerData : public PanelData {
  public:
    // The house to centre.
    int TargetModel = -1;
};

}  // namespace hx
