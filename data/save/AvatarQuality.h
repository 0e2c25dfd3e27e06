// Quality of a profile icon.
#pragma once

namespace hx {

enum class AvatarQuality : int { Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace hx
