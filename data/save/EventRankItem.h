// One ranking row of a timed event (global and/or friends, real or fill-in).
#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

// One row can stand in both rankings at once, so each side has its own membership flag and its own
// number, counted from 0.
struct EventRankItem {
    std::optional<std::string> UserId;
    std::optional<std::string> NickName;
    std::optional<std::string> Avatar;
    std::optional<std::string> UserExp;
    // Kept as decimal text and compared as text, because amounts can outgrow the numeric types.
    std::optional<std::string> Gold;
    int Stage = 0;
    // -1 is no rank; leaving one ranking resets that side's number and not the other's.
    int GlobalRankNo = -1;
    int FriendRankNo = -1;
    bool IsGlobalRank = false;
    bool IsFriend = false;
    bool IsSelf = false;
    bool IsFake = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(UserId);
        HX_FIELD(NickName);
        HX_FIELD(Avatar);
        HX_FIELD(UserExp);
        HX_FIELD(Gold);
        HX_FIELD(Stage);
        HX_FIELD(GlobalRankNo);
        HX_FIELD(FriendRankNo);
        HX_FIELD(IsGlobalRank);
        HX_FIELD(IsFriend);
        HX_FIELD(IsSelf);
        HX_FIELD(IsFake);
    }
};

}  // namespace hx
