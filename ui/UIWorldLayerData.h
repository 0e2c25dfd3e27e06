// Input of the flat world map.
#pragma once

#include <functional>

#include "core/PanelData.h"

namespace hx {

class UIWorldLayerData : public PanelData {
  public:
    // Run once when the map closes for good (kept across a house preview).
    std::function<void()> closeCallBack;
    // The house to show; -1 for none. The 3D world view centres it; the flat map does not
    // read it.
    int TargetModel = -1;
};

}  // namespace hx
