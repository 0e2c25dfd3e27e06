// One entry of the social data: a friend's (or the player's own) platform id, server user id,
// shown house and gold.
#pragma once

#include <string>

#include "net/ResUserLoginData.h"

namespace hx {

struct FriendSnsData {
    int HouseId = 0;
    std::string PlatformUid;
    std::string UserId;
    std::string Gold;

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
