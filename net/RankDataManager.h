// The global ranking: pushes the player's score and pulls the ranking back from the game server.
#pragma once

#include <string>

namespace hx {

class RankDataManager {
  public:
    // Sends the player's level, current icon and accumulated gold to the global ranking, then
    // pulls the global ranking. Without a server both requests fail and nothing changes.
    static void PushSelfDataToGlobalRanking(int iLevel, const std::string& iIcon,
                                            const std::string& iAccumulateGold);
    static void PullGlobalRanking();
};

}  // namespace hx
