// What the tutorial overlay asks of the rank panel's friend view when it points at a friend:
// the rank panel implements it once it lists friends.
#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace hx {

class IGuideFriendView {
  public:
    virtual ~IGuideFriendView() = default;
    // Keeps the friend view from scrolling or switching while the tutorial points into it.
    virtual void LockFriendView() = 0;
    // The display name of the bot friend of tier High.
    virtual std::string HighFakeFriendName() const = 0;
    // The steal icon of the shown row of the bot friend of that display name; nullptr when no
    // such row is shown.
    virtual engine::Transform* GetFakeFriendItemByName(const std::string& iName) = 0;
};

}  // namespace hx
