// The input of the event's rank rewards panel (UIEventRankRewardsLayer): the key of the event
// whose rank bands it lists.
#pragma once

#include <string>

#include "core/PanelData.h"

namespace hx {

class UIEventRankRewardsLayerData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UIEventRankRewardsLayer";
    std::string EventKey;
};

}  // namespace hx
