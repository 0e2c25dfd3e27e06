// The visible shape of a house part (a brick, a soil lump, the ground, a water surface): one of
// the renderer's built-in meshes with an offset and size in the object's own space, a colour
// and its shadow switches. The debug renderer of a house scene draws every active one.
#pragma once

#include <glm/glm.hpp>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace hx {

class HouseMesh : public engine::Component {
  public:
    // engine::MeshKind as an integer: Box 0, Capsule 1, Cylinder 2, Cone 3, Plane 4.
    int Mesh = 0;
    glm::vec3 Offset{0.0f};
    glm::vec3 Size{1.0f};
    glm::vec4 Colour{1.0f};
    bool CastShadows = true;
    bool ReceiveShadows = true;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Mesh);
        HX_FIELD(Offset);
        HX_FIELD(Size);
        HX_FIELD(Colour);
        HX_FIELD(CastShadows);
        HX_FIELD(ReceiveShadows);
    }
};

}  // namespace hx
