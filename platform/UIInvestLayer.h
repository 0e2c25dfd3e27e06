// The chest draw the shop shares with other features: a weighted pick of a chest-table row of a
// chest kind, and the reward record of an item row. The shop panel itself comes with the shop.
#pragma once

#include <optional>
#include <string>

#include "data/save/RewardDropInfo.h"

namespace hx {

class UIInvestLayer {
  public:
    static constexpr const char* NAME = "UIInvestLayer";
    static constexpr int kDefaultChest = 1001;

    // The id of a chest row of the kind, drawn by the rows' weights; 1001 when none is hit.
    static int OpenAChest(int iChestType);
    // Fills the reward from the item row: num, type and entity id; a special guest goes through
    // the type guarantee, a worker counts from the player's best worker. iType is not used.
    static void GenReward(RewardDropInfo& ioReward, int iRwdId, int iType, int iNum,
                          std::optional<std::string> iOther, bool iIsGuarentee);
};

}  // namespace hx
