// The global gold ranking's records: one ranking row, a friend who joined through the
// player's invitation, and the requests that push the player's values, pull the ranking, list
// the invited friends and set the player's picture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"
#include "net/ServerEnvelopes.h"

namespace hx {

// Amounts travel as text here, score included, whereas ReqSetRankInfoData carries score as a
// 64-bit integer. A new member must also be listed in Reflect, or the visitor never sees it.
struct GlobalRankData {
    std::string user_id;
    std::string nickname;
    std::string avatar;
    int user_level = 0;
    int user_exp = 0;
    std::string gold;
    std::string diamond;
    std::string point;
    std::string score;
    std::string extra_data;
    // Stays -1 until a visitor writes a position.
    int pos = -1;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
        HX_FIELD(user_level);
        HX_FIELD(user_exp);
        HX_FIELD(gold);
        HX_FIELD(diamond);
        HX_FIELD(point);
        HX_FIELD(score);
        HX_FIELD(extra_data);
        HX_FIELD(pos);
    }
};

struct InviteFriendData {
    std::string user_id;
    std::string nickname;
    std::string avatar;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
    }
};

struct ReqSetRankInfoData : ReqBodyData {
    std::string point;
    int user_level = 0;
    int user_exp = 0;
    std::string extra_data = "";
    std::string gold;
    std::int64_t score = 0;
    template <class V>
    void Reflect(V& v) {
        // Visits the inherited fields first; without this call the base part of the request would
        // be skipped.
        ReqBodyData::Reflect(v);
        HX_FIELD(point);
        HX_FIELD(user_level);
        HX_FIELD(user_exp);
        HX_FIELD(extra_data);
        HX_FIELD(gold);
        HX_FIELD(score);
    }
};

// Unless the caller changes it, new_rank goes out as 1, while name starts empty and has to be set.
struct ReqGlobalRankData : ReqBodyData {
    std::string name;
    int new_rank = 1;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(name);
        HX_FIELD(new_rank);
    }
};

// Does not derive from ReqBodyData, so these two fields are all that Reflect visits.
struct RequestInviteFriendListData {
    std::string app_id;
    std::string user_id;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(app_id);
        HX_FIELD(user_id);
    }
};

// Also stands alone without the ReqBodyData fields. Its application field is spelled appId, unlike
// app_id in RequestInviteFriendListData, so the two are not interchangeable.
struct RequestPlayerPhotoData {
    std::string appId;
    std::string photo;
    std::string user_id;
    int version = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(appId);
        HX_FIELD(photo);
        HX_FIELD(user_id);
        HX_FIELD(version);
    }
};

}  // namespace hx
