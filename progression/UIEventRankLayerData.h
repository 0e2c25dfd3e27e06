// The input of the event ranking panel (UIEventRankLayer): the key of the event whose global and
// friends rankings it shows.
#pragma once

#include <string>

#include "core/PanelData.h"

namespace hx {

class UIEventRankLayerData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UIEventRankLayer";
    std::string EventKey;
};

}  // namespace hx
