// The input of the level-up panel (the panel comes with the worker panels; until then opening it
// by name logs that it has no layout).
#pragma once

#include "core/PanelData.h"

namespace hx {

class UILevelUpLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UILevelUpLayer";
    int level = 0;
};

}  // namespace hx
