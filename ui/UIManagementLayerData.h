// Input of the management screen. Least form: the record its openers fill; the panel itself comes
// with its own work.
#pragma once

#include "core/PanelData.h"

namespace hx {

class UIManagementLayerData : public PanelData {
  public:
    // The house whose build cards it lists; -1 for the house being built.
    int HouseId = -1;
};

}  // namespace hx
