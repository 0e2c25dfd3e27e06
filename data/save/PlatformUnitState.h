// State of a merge-board slot.
#pragma once

namespace hx {

enum class PlatformUnitState : int {
    None = 0,
    Idle = 1,
    Used = 2,
    InBox = 3,
    Merging = 4,
    Locking = 5
};

}  // namespace hx
