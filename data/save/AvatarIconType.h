// Kinds of profile icon.
#pragma once

namespace hx {

enum class AvatarIconType : int {
    Player = 0,
    FaceBook = 1,
    Normal = 2,
    Special = 3,
    Event = 4,
    UnKnow = 9999,
};

}  // namespace hx
