// The share boxes on the island, as far as the house scene needs them so far: the list of boxes
// in creation order (the pinned share-box widget follows the first) and their release. Making
// boxes appear, opening and sharing them come with the bonus pickups.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class GameObject;
}

namespace hx {

class ShareBoxes {
  public:
    static ShareBoxes& Instance();
    static void ResetInstance();

    // The boxes still alive, in creation order.
    std::vector<engine::GameObject*> Boxes() const;
    // Takes a box into the list (the bonus pickups make them).
    void Add(engine::GameObject* iBox);
    // Removes every box (destroyed at once, or at the end of the frame when not immediate) and
    // clears the list.
    void ReleaseAll(bool iImmediate);

  private:
    std::vector<engine::Handle<engine::GameObject>> _boxes;
    static std::unique_ptr<ShareBoxes> instance_;
};

}  // namespace hx
