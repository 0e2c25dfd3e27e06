// Places a panel widget over a world position: the point goes to the screen through the main
// camera, then into the local space of the widget's parent rectangle; the widget's local
// position becomes that point plus the offset (z 0). Without a main camera, with the point
// behind it or outside the parent's plane, the widget stays where it was.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace hx {

class WorldToPanel {
  public:
    static bool Project(engine::Transform& ioWidget, const glm::vec3& iWorld,
                        const glm::vec2& iOffset = glm::vec2(0.0f));
};

}  // namespace hx
