/*
 * Projects known world points through Camera and checks the pixel and depth that come back. Each
 * test sets the view with LookAt first; one also switches to an orthographic projection.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraTest, PerspectiveMapsTheLookAtPointToTheScreenCentre) {
    Camera camera;
    camera.view = Camera::LookAt({3.0f, 10.0f, 20.0f}, {1.0f, 2.0f, -1.0f});
    const glm::vec3 p = camera.WorldToScreen({1.0f, 2.0f, -1.0f}, 750, 1334);
    EXPECT_NEAR(p.x, 375.0f, 0.01f);
    EXPECT_NEAR(p.y, 667.0f, 0.01f);
    // Strictly between 0 and 1 means the point lies between the near and far planes.
    EXPECT_GT(p.z, 0.0f);
    EXPECT_LT(p.z, 1.0f);
}

TEST(CameraTest, ScreenYGrowsDownwardsAndPointsBehindAreClipped) {
    Camera camera;
    camera.view = Camera::LookAt({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    const glm::vec3 up = camera.WorldToScreen({0.0f, 1.0f, 0.0f}, 100, 100);
    const glm::vec3 right = camera.WorldToScreen({1.0f, 0.0f, 0.0f}, 100, 100);
    EXPECT_LT(up.y, 50.0f);
    EXPECT_GT(right.x, 50.0f);
    // The camera at z = 10 looks towards -Z, so z = 20 is behind it; a negative depth marks such a
    // point.
    const glm::vec3 behind = camera.WorldToScreen({0.0f, 0.0f, 20.0f}, 100, 100);
    EXPECT_LT(behind.z, 0.0f);
}

TEST(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 4.0f;
    camera.view = Camera::LookAt({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    // The top edge of a 200 x 100 target is 4 units up, the right edge 8 units across.
    const glm::vec3 top = camera.WorldToScreen({0.0f, 4.0f, 0.0f}, 200, 100);
    const glm::vec3 right = camera.WorldToScreen({8.0f, 0.0f, 0.0f}, 200, 100);
    EXPECT_NEAR(top.y, 0.0f, 0.01f);
    EXPECT_NEAR(right.x, 200.0f, 0.01f);
    // Distance does not change the size.
    const glm::vec3 far = camera.WorldToScreen({8.0f, 0.0f, -50.0f}, 200, 100);
    // Under perspective a point 50 units deeper would move towards the centre at x = 100.
    EXPECT_NEAR(far.x, 200.0f, 0.01f);
}

}  // namespace
}  // namespace engine
