/*
 * Tests the tweens that act on scene transforms: moves in world and local space, single axes,
 * rotations, look-at and paths. A camera parented to a shifted rig makes the two spaces give
 * different numbers, so a mix-up shows. Steps are made by hand on a local manager, and the scene's
 * deferred destroy is flushed explicitly to see when a tween loses its target.
 */
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::Ease;
using engine::TweenManager;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// q and -q describe the same rotation, so the absolute dot product is compared, not the
// components.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class TransformTweenTest : public ::testing::Test {
  protected:
    TransformTweenTest() {
        rig = scene.CreateObject("Rig");
        // With the rig at x = 10, the camera's world x is 10 while its local x is 0.
        rig->GetTransform().SetPosition({10, 0, 0});
        camera = scene.CreateObject("Camera", &rig->GetTransform());
    }
    engine::Transform& Cam() { return camera->GetTransform(); }

    // The order of these members matters: the time is built on the clock and the scene on the
    // time. Destruction runs backwards, so the manager goes before the scene whose transforms its
    // tweens use.
    engine::SimulatedClock clock{1'000'000.0, 0};
    engine::Time time{clock};
    engine::Scene scene{time};
    TweenManager tweens;
    engine::GameObject* rig = nullptr;
    engine::GameObject* camera = nullptr;
};

TEST_F(TransformTweenTest, MoveAndLocalMoveWorkInTheirSpaces) {
    tweens.Move(&Cam(), {10, 0, 4}, 1.0f).SetEase(Ease::Linear);
    tweens.Step(0.5f);
    ExpectNear(Cam().Position(), {10, 0, 2});
    ExpectNear(Cam().LocalPosition(), {0, 0, 2});
    // Without this the half finished world move would go on writing the position alongside the
    // local one.
    tweens.Reset();
    tweens.LocalMove(&Cam(), {0, 6, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.Step(1.0f);
    ExpectNear(Cam().LocalPosition(), {0, 6, 0});
    ExpectNear(Cam().Position(), {10, 6, 0});
}

TEST_F(TransformTweenTest, AxisMovesLeaveTheOtherCoordinatesFree) {
    engine::Transform& r = rig->GetTransform();
    tweens.MoveAxis(&r, TweenManager::Axis::Y, 8.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Step(0.5f);
    r.SetPosition(r.Position() + glm::vec3(1, 0, 0));  // a pan while the rig rises
    tweens.Step(0.5f);
    // A tween of the whole position would have written x back to 10; the axis tween leaves the pan
    // alone and brings only y to 8.
    ExpectNear(r.Position(), {11, 8, 0});

    tweens.LocalMoveAxis(&Cam(), TweenManager::Axis::Z, -3.0f, 0.5f);
    tweens.Step(0.5f);
    ExpectNear(Cam().LocalPosition(), {0, 0, -3});
}

TEST_F(TransformTweenTest, RotateTakesEulerAnglesTheShortestWay) {
    const glm::vec3 euler(0, 270, 0);
    tweens.Rotate(&Cam(), euler, 1.0f).SetEase(Ease::Linear);
    tweens.Step(0.5f);
    // 270 degrees is the same turn as -90, so half way is -45 and not 135.
    ExpectSameRotation(Cam().Rotation(), TweenManager::EulerRotation({0, -45, 0}));
    tweens.Step(0.5f);
    ExpectSameRotation(Cam().Rotation(), TweenManager::EulerRotation(euler));
    // Euler order: Z first, then X, then Y.
    const glm::quat q = TweenManager::EulerRotation({90, 90, 0});
    // X turns +z to -y, and Y leaves that as it is. With Y applied first the result would be +x
    // instead.
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1});
}

TEST_F(TransformTweenTest, LookAtEndsFacingThePointLikeTransformLookAt) {
    const glm::vec3 point(13, 4, 5);
    tweens.LookAt(&Cam(), point, 1.0f);
    tweens.Step(1.0f);
    const glm::vec3 expected = glm::normalize(point - Cam().Position());
    ExpectNear(Cam().Forward(), expected);
    const glm::quat tweened = Cam().Rotation();
    // Back to no rotation, so that the comparison can't pass on what the tween left behind.
    Cam().SetRotation(glm::quat(1, 0, 0, 0));
    Cam().LookAt(point);
    ExpectSameRotation(Cam().Rotation(), tweened);
}

TEST_F(TransformTweenTest, LocalPathEndsOnTheLastPointAndFacesAlongThePath) {
    engine::PathOptions options;
    options.lookAhead = 0.05f;
    tweens.Path(&Cam(), {{0, 0, 5}, {0, 0, 10}}, 1.0f, options, TweenManager::Space::Local)
        .SetEase(Ease::Linear);
    tweens.Step(0.5f);
    // The path begins at the camera's own local position, the origin, so it is 10 units long and
    // half time is z = 5.
    ExpectNear(Cam().LocalPosition(), {0, 0, 5}, 0.05f);
    ExpectNear(Cam().Forward(), {0, 0, 1}, 1e-3f);
    tweens.Step(0.5f);
    EXPECT_EQ(Cam().LocalPosition(), glm::vec3(0, 0, 10));
}

TEST_F(TransformTweenTest, PausedZoomPathStaysPutAndKillsCleanly) {
    // The way the house camera keeps its zoom path: built, paused at once, killed later.
    auto zoom = tweens.Path(&Cam(), {{0, 1, 1}, {0, 2, 3}, {0, 4, 4}}, 100.0f, {},
                            TweenManager::Space::Local);
    zoom.Pause();
    for (int i = 0; i < 10; ++i) {
        tweens.Step(1.0f / 30.0f);
    }
    // Paused before its first step, the path never writes a position, not even its start.
    ExpectNear(Cam().LocalPosition(), {0, 0, 0});
    EXPECT_TRUE(zoom.IsActive());
    zoom.Kill();
    EXPECT_FALSE(zoom.IsActive());
}

TEST_F(TransformTweenTest, TweensOfADestroyedObjectStopAfterTheDestroyPhase) {
    int updates = 0;
    bool completed = false;
    tweens.Move(&Cam(), {0, 0, 100}, 1.0f)
        .SetId("CameraMoveTrans")
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { completed = true; });
    tweens.Step(0.1f);
    scene.Destroy(camera);
    tweens.Step(0.1f);  // deferred destroy: the object still lives this frame
    scene.FlushDestroyed();
    tweens.Step(0.1f);
    tweens.Step(1.0f);
    // Only the two steps before the flush count. The steps add up to 1.3 s, so a tween that had
    // lived on would have completed.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count("CameraMoveTrans"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TransformTweenTest, KillByTargetTakesATransform) {
    tweens.Move(&Cam(), {0, 0, 1}, 1.0f);
    tweens.Rotate(&Cam(), glm::vec3(0, 90, 0), 1.0f);
    tweens.MoveAxis(&rig->GetTransform(), TweenManager::Axis::Y, 3.0f, 1.0f);
    // Move and Rotate share the camera as target. The rig's tween stays, though the rig is the
    // camera's parent.
    EXPECT_EQ(tweens.KillTarget(&Cam()), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // A null transform gives an inactive handle, which can still be asked for its state.
    EXPECT_FALSE(tweens.Move(nullptr, {}, 1.0f).IsActive());
}

}  // namespace
