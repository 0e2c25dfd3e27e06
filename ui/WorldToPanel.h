// Places a panel widget over a world position: the point goes to the screen through the main
// camera, then into the local space of the widget's parent rectangle; the widget's local
// position becomes that point plus the offset (z 0). Without a main camera, with the point
// behind it or with the parent not laid out, the widget stays where it was.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace hx {

class WorldToPanel {
  public:
    static bool Project(engine::Transform& ioWidget, const glm::vec3& iWorld,
                        const glm::vec2& iOffset = glm::vec2(0.0f));
    // Projects now and once more on the next frame, in a routine of the owner: a panel in its
    // first frame is not laid out yet.
    static void ProjectWhenPlaced(engine::Component& iOwner, engine::Transform& ioWidget,
                                  const glm::vec3& iWorld,
                                  const glm::vec2& iOffset = glm::vec2(0.0f));
};

}  // namespace hx
