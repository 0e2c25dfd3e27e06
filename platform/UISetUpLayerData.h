// Input of the settings panel. Least form: the record the top bar's settings button fills;
// the panel itself comes with the platform services' work.
#pragma once

#include "core/PanelData.h"

namespace hx {

class UISetUpLayerData : public PanelData {
  public:
    bool isNormalToggle = false;
};

}  // namespace hx
