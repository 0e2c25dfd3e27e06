// The new-worker panel's input: the new highest worker and the worker merged into it.
#pragma once

#include "core/PanelData.h"

namespace hx {

class UIUnlockWorkManLayerData : public PanelData {
  public:
    int id = 0;
    int origin = 0;
};

struct UIUnlockWorkManLayer {
    static constexpr const char* NAME = "UIUnlockWorkManLayer";
};

}  // namespace hx
