// Build state of a house, as bit values; conditions over several states are masks.
#pragma once

namespace hx {

enum class HouseBuildState : int {
    lockState = 1,
    warnning = 2,
    building = 4,
    completed = 8,
    invlide = 16,
};

}  // namespace hx
