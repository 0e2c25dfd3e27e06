// The input of the mole-gift panel ("UIMoleGiftLayer"): the chest's item ids, the positions
// already taken, and for a friend's chest who left it and where its mole stands.
#pragma once

#include <string>
#include <vector>

#include "core/PanelData.h"

namespace hx {

class UIMoleGiftLayerData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UIMoleGiftLayer";
    std::vector<int> itemIds;
    std::vector<int> selectIdxs;
    bool isFriend = false;
    std::string name;
    std::string friendUid;
    std::string friendPid;
    int chestId = 0;
    int idx = -1;
};

}  // namespace hx
