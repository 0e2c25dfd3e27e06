// The kinds of collection buff (the BuffType column of the collection table) that the game reads.
#pragma once

namespace hx {

enum class CollectionBuffType : int {
    manGold = 1,
    reduceBuild = 9,
    goldPerBuild = 10,
    manCostReduce = 12
};

}  // namespace hx
