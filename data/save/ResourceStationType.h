// Kinds of resource station.
#pragma once

namespace hx {

enum class ResourceStationType : int { NONE = 0, WOOD = 1, STONE = 2, WATER = 3 };

}  // namespace hx
