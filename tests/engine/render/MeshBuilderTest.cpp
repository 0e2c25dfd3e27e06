/*
 * Builds every mesh kind in a table and checks its bounds, normals, indices and winding. Each test
 * body runs once per table row, and a row's closed flag picks the way winding is judged.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace engine {
namespace {

struct MeshCase {
    MeshKind kind;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // a closed convex solid: every face looks away from the centre
};

const MeshCase kCases[] = {
    {MeshKind::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Plane, "Plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
    {MeshKind::Cylinder, "Cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshKind::Capsule, "Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
};

// GoogleTest finds this overload by argument lookup and prints the name in failures instead of the
// raw bytes.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshBuilderTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshBuilderTest, FitsItsDocumentedBounds) {
    const MeshData mesh = MeshBuilder::Build(GetParam().kind);
    ASSERT_FALSE(mesh.vertices.empty());
    // Starts inverted, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lo, GetParam().min, 1e-4f))) << lo.x << " " << lo.y;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hi, GetParam().max, 1e-4f))) << hi.x << " " << hi.y;
}

TEST_P(MeshBuilderTest, TrianglesWindCounterClockwiseFromOutside) {
    const MeshData mesh = MeshBuilder::Build(GetParam().kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            // Must pass before the index is used to read a vertex below.
            ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
        }
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Points to the side from which a, b, c run counter-clockwise; its length is twice the
        // area, so zero means a degenerate triangle.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        if (GetParam().closed) {
            const glm::vec3 centroid = (a + b + c) / 3.0f;
            // These solids are convex around the origin, so the vector from there to a triangle's
            // centroid points outwards.
            EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        } else {
            // The plane contains the origin, so the centroid test would give zero; its faces must
            // look up instead.
            EXPECT_GT(face.y, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshBuilderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
