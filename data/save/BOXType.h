// Box kind of an item waiting to be placed on the merge board.
#pragma once

namespace hx {

enum class BOXType : int { Normal = 0, Bonus = 1, GoldenBox = 2 };

}  // namespace hx
