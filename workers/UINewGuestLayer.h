// The input of the new special-guest panel (the panel comes with the special guests; until then
// opening it by name logs that it has no layout).
#pragma once

#include "core/PanelData.h"

namespace hx {

class UINewGuestLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UINewGuestLayer";
    int id = 0;
};

}  // namespace hx
