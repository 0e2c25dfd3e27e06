// Kinds of reward.
#pragma once

namespace hx {

// Tags a RewardDropInfo with the kind of reward it holds; a fresh entry starts as None.
enum class RewardType : int {
    None = 0,
    Gold = 1,
    Gem = 2,
    ExploreTicket = 3,
    Ornament = 4,
    WorkMan = 5,
    SpecialGuest = 6,
    Tips = 7,
    Materials = 8,
    Skin = 9,
    Piece = 10,
    Avatar = 11,
    Collection = 12,
};

}  // namespace hx
