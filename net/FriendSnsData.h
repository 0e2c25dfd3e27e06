// One entry of the social data: a friend's (or the player's own) platform id, server user id,
// level, shown house and gold, and the shared records of that house's farm and fish points
// (position = point index) with their steal and watering counts.
#pragma once

#include <string>
#include <vector>

#include "net/ResUserLoginData.h"
#include "net/SocialServerData.h"

namespace hx {

struct FriendSnsData {
    int HouseId = 0;
    std::string PlatformUid;
    std::string UserId;
    std::string Gold;
    int UserLevel = 1;
    std::vector<SnsOperatedRecord> FarmStolenRecords;
    std::vector<SnsOperatedRecord> FishStolenRecords;

    // Fills the player's own entry from the login reply (the server's user id stands for the
    // platform id until a platform login gives one).
    void ApplyData(const ResUserLoginData& iReply) {
        UserId = iReply.data.user.user_id;
        PlatformUid = iReply.data.user.user_id;
        if (!iReply.data.user.gold.empty()) {
            Gold = iReply.data.user.gold;
        }
    }
};

}  // namespace hx
