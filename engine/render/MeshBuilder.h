// Vertex and index data of the built-in meshes. Sizes: Box is the unit cube (-0.5 .. 0.5);
// Plane is 1 x 1 on XZ at y = 0 facing +Y; Cylinder and Cone are 1 across and 1 high, centred
// (the cone's tip at y = +0.5); Capsule is 1 across and 2 high, centred. Triangles wind
// counter-clockwise seen from outside.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class MeshBuilder {
  public:
    static MeshData Build(MeshKind kind);

    static MeshData Box();
    static MeshData Plane();
    static MeshData Cylinder(int segments = 24);
    static MeshData Cone(int segments = 24);
    static MeshData Capsule(int segments = 24, int stacksPerCap = 8);
};

}  // namespace engine
