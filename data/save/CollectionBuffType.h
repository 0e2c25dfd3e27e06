// The kinds of collection buff (the BuffType column of the collection table); each museum
// collection grants one kind, and the earnings hold the sum of each.
#pragma once

namespace hx {

enum class CollectionBuffType : int {
    none = 0,
    manGold = 1,
    farmFinal = 2,
    fishFinal = 3,
    tourFinal = 4,
    buildStep = 5,
    ornament = 6,
    offline = 7,
    adFinal = 8,
    reduceBuild = 9,
    goldPerBuild = 10,
    specialIdle = 11,
    manCostReduce = 12,
    manGoldAfterReborn = 13,
    ratioUpInExplore = 14,
    goldInExplore = 15,
    manMoveSpeed = 16
};

}  // namespace hx
