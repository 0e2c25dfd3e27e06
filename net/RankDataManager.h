// The client's store of the global gold ranking: pushes the player's own values, pulls the
// ranking page and the player's position, keeps the friends who joined through the player's
// invitation, and holds a built-in list of 12 substitute rows for the rank panel to show when
// it has nothing else. State in memory only, rebuilt by the pulls after each login.
#pragma once

#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "net/GlobalRankData.h"

namespace hx {

class RankDataManager : public ClassExtension {
  public:
    // The player's own row after the last good pull (see GetMyRankData before one).
    static inline GlobalRankData myRankData = [] {
        GlobalRankData row;
        row.nickname = "Player_me";
        row.gold = "999999";
        row.pos = -1;
        return row;
    }();
    static inline bool hasPulledSelf = false;
    static inline std::vector<GlobalRankData> globalRankList;
    // The player's 0-based place in the last good reply; kUnranked when it ranked the player
    // nowhere, or before any.
    static constexpr int kUnranked = -1;
    static inline int myPos = kUnranked;
    static inline bool showLoginButton = true;
    static inline std::vector<InviteFriendData> inviteFriendList;

    // Pushes the player's level, accumulated gold and icon ("user/setInfo"), then pulls the
    // ranking ("rank/global") and refreshes the own row.
    static void PushSelfDataToGlobalRanking();
    // The player's row: the one of the last good pull, or before any, one made from the
    // player record (name, accumulated gold, level, current icon).
    static GlobalRankData GetMyRankData();
    // A new list of the 12 built-in rows, best first (read afresh each call).
    static std::vector<GlobalRankData> GetFakeRankData();

    static void Reset();
};

}  // namespace hx
