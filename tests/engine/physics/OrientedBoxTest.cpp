/*
 * Checks ray hits, containment and matrix construction of OrientedBox against results worked out
 * by hand. One test sends a table of rays at a cube given by centre, axes and half extents. The
 * other two build boxes with FromMatrix, one turned and stretched, one flattened, and then query
 * them with rays.
 */
#include "engine/physics/OrientedBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

constexpr float kFar = 1e9f;

// For a miss, distance and normal are not compared, so those rows leave them at zero.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hits;
    float distance;
    glm::vec3 normal;
};

// A unit cube at the origin.
TEST(OrientedBoxTest, RaysAgainstAUnitCube) {
    const OrientedBox box({0, 0, 0}, {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
                          glm::vec3(0.5f));
    const RayCase cases[] = {
        {"front", {0, 0, -5}, {0, 0, 1}, kFar, true, 4.5f, {0, 0, -1}},
        {"from above", {0.2f, 3, 0.1f}, {0, -1, 0}, kFar, true, 2.5f, {0, 1, 0}},
        {"from the right", {4, 0, 0}, {-1, 0, 0}, kFar, true, 3.5f, {1, 0, 0}},
        {"pointing away", {0, 0, -5}, {0, 0, -1}, kFar, false, 0, {}},
        {"beside it", {2, 0, -5}, {0, 0, 1}, kFar, false, 0, {}},
        {"parallel outside a slab", {0, 0.6f, -5}, {0, 0, 1}, kFar, false, 0, {}},
        {"too short", {0, 0, -5}, {0, 0, 1}, 4.0f, false, 0, {}},
        {"just long enough", {0, 0, -5}, {0, 0, 1}, 4.5f, true, 4.5f, {0, 0, -1}},
        {"starts inside", {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        {"starts on the surface", {0, 0, -0.5f}, {0, 0, 1}, kFar, true, 0.0f, {0, 0, -1}},
        {"diagonal through an edge",
         {-2, -2, 0},
         {1, 1, 0},
         kFar,
         true,
         1.5f * 1.41421356f,
         {-1, 0, 0}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = box.Intersect(Ray(c.origin, c.direction), c.maxDistance);
        // An assertion, because the lines below dereference the optional; a wrong answer ends the
        // whole test at this case.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            // The diagonal ray meets the x and y slabs at the same moment, at (-0.5, -0.5, 0), so
            // -X and -Y are equally good normals. Its distance is still checked: 1.5 * 1.414 =
            // 2.121 in world units, although the direction (1, 1, 0) is not of unit length.
            if (std::string(c.name) != "diagonal through an edge") {
                EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-5f);
            }
        }
    }
}

TEST(OrientedBoxTest, FromMatrixTakesRotationScaleAndCentre) {
    // Turned 45 degrees about Y, scaled 2 x 1 x 4, local centre (0, 0, 0.25), moved to (10, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
    m = glm::rotate(m, glm::radians(45.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2, 1, 4));
    const OrientedBox box = OrientedBox::FromMatrix(m, {0, 0, 0.25f}, {1, 1, 1});
    // Size 1 times scale 2, halved, gives 1 on x; on z it is 1 * 4 / 2 = 2.
    EXPECT_NEAR(box.HalfExtents().x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.HalfExtents().z, 2.0f, 1e-5f);
    // With w = 0 the matrix applies its turn and scale but not its translation, which is added by
    // hand: (0, 0, 0.25) becomes length 1 along the turned z axis, about (10.707, 0, 0.707).
    const glm::vec3 expectedCentre = glm::vec3(10, 0, 0) + glm::vec3(m * glm::vec4(0, 0, 0.25f, 0));
    EXPECT_NEAR(glm::length(box.Centre() - expectedCentre), 0.0f, 1e-5f);
    EXPECT_TRUE(box.Contains(box.Centre() + box.Axes()[2] * 1.99f));
    EXPECT_FALSE(box.Contains(box.Centre() + box.Axes()[0] * 1.01f));

    // Looking along the box's own long axis from outside: enters at its half length.
    const glm::vec3 start = box.Centre() - box.Axes()[2] * 10.0f;
    const auto hit = box.Intersect(Ray(start, box.Axes()[2]), kFar);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);

    // The enclosing axis-aligned box of a turned box is wider than the box itself.
    EXPECT_GT(box.Max().x - box.Min().x, 2.0f);
}

// The matrix's Y column is zero and has no direction to normalise. The box has no height, so the
// ray from y = 5 must stop at y = 0.
TEST(OrientedBoxTest, AFlatBoxFromAZeroScaleStillStopsRays) {
    const glm::mat4 flat = glm::scale(glm::mat4(1.0f), glm::vec3(1, 0, 1));
    const OrientedBox box = OrientedBox::FromMatrix(flat, {0, 0, 0}, {4, 4, 4});
    const auto hit = box.Intersect(Ray({0, 5, 0}, {0, -1, 0}), kFar);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
}

}  // namespace
