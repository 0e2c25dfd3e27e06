// Grants rewards by their type. So far this grants the currencies the saved player record
// holds (gold, gems, explore tickets); the other reward types, and the reward popup that shows
// a granted list, come with the earnings and rewards subsystem: until then such an entry is
// logged as not granted.
#pragma once

#include <string>
#include <vector>

#include "data/save/RewardDropInfo.h"

namespace hx {

class RewardController {
  public:
    // Grants one reward; false (with a warning) for a type not granted yet or a count that is
    // not a positive number.
    static bool SendReward(const RewardDropInfo& iReward, const std::string& iSource);
    // Grants each entry; nothing for an empty list.
    static void SendRewards(const std::vector<RewardDropInfo>& iRewards);
};

}  // namespace hx
