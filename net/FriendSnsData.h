// One entry of the social data: a friend's (or the player's own) platform id and shown house.
#pragma once

#include <string>

#include "net/ResUserLoginData.h"

namespace hx {

struct FriendSnsData {
    int HouseId = 0;
    std::string PlatformUid;

    // Fills the entry from the login reply (the server's user id stands for the platform id).
    void ApplyData(const ResUserLoginData& iReply) { PlatformUid = iReply.user_id; }
};

}  // namespace hx
