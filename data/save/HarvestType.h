// Kind of a worked harvest point.
#pragma once

namespace hx {

enum class HarvestType : int { None = 0, Farm = 1, Fish = 2, Tour = 3 };

}  // namespace hx
