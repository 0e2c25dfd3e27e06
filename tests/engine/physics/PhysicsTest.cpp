/*
 * Builds small scenes of box colliders and checks what Physics ray queries report about them. Most
 * rays come from a camera through a screen point, the rest are given in world space. Tests then
 * change layers, enabled and active states, transforms or parents and query again, so a result
 * must reflect the scene as it is at the call. Raycast is checked for the nearest hit, RaycastAll
 * for the full list in order of distance.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Clock, time and scene are each constructed from the member before, so their declaration order
// matters; destruction runs in reverse.
class PhysicsTest : public ::testing::Test {
  protected:
    SimulatedClock clock{1'000'000.0, 0};
    Time time{clock};
    Scene scene{time};
    SceneCamera* camera = nullptr;

    void SetUp() override {
        // Fixes the pixel range that the screen points in these tests refer to; ScreenCentre is
        // half of it.
        SceneCamera::SetScreenSize(750, 1334);
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 2, -10});
        // Level with the target at y = 2, so the ray through the screen centre runs along +Z at x
        // = 0, y = 2.
        eye->GetTransform().LookAt(glm::vec3(0, 2, 0));
        camera = eye->AddComponent<SceneCamera>();
    }

    // The local centre is zero, so the box sits around the object's position; size is the full
    // edge length, not half of it.
    BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider>(glm::vec3(0.0f), size);
    }

    // Keeps the order of the hits, so comparing names checks the sorting as well as the selection.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) {
            names.push_back(h.collider->Name());
        }
        return names;
    }

    glm::vec2 ScreenCentre() const { return glm::vec2(375.0f, 667.0f); }
};

TEST_F(PhysicsTest, ARayFromTheCameraHitsTheNearestBoxFirstAndAllHitsByDistance) {
    // Made far to near, so the order found is not the order made.
    Box("far", {0, 2, 6}, glm::vec3(2));
    Box("middle", {0, 2, 3}, glm::vec3(1));
    Box("near", {0, 2, 0}, glm::vec3(1));
    // Spans x from 7.5 to 8.5, well off the ray at x = 0, so it must be absent from the list.
    Box("aside", {8, 2, 0}, glm::vec3(1));

    const Ray ray = camera->ScreenPointToRay(ScreenCentre());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Name(), "near");
    // The ray starts on the near plane, 0.3 in front of the camera at z = -10.
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    const std::vector<RaycastHit> all = Physics::RaycastAll(ray);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"near", "middle", "far"}));
    // The front faces lie at z = -0.5, 2.5 and 5, which from the start at z = -9.7 gives distances
    // of 9.2, 12.2 and 14.7.
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_LT(all[i - 1].distance, all[i].distance);
    }
}

TEST_F(PhysicsTest, AScreenPointOffCentreHitsTheBoxDrawnThere) {
    BoxCollider* left = Box("left", {-3, 2, 0}, glm::vec3(1));
    BoxCollider* right = Box("right", {3, 2, 0}, glm::vec3(1));
    for (BoxCollider* box : {left, right}) {
        // Projects the box to the screen and shoots back through that point. A mirrored x in both
        // conversions would cancel out here, which is why the side is checked separately after the
        // loop.
        const glm::vec3 screen = camera->WorldToScreenPoint(box->GetTransform()->Position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
        EXPECT_EQ(hit.collider, box);
    }
    // The camera's right is the picture's right.
    EXPECT_GT(camera->WorldToScreenPoint({3, 2, 0}).x, 375.0f);
}

TEST_F(PhysicsTest, LayerMasksAndTheIgnoreRaycastLayerChooseWhatIsSeen) {
    Box("near", {0, 2, 0}, glm::vec3(1), 8);
    // Placed between the other two, so a mask that leaves it out must let the ray reach the box
    // behind it.
    Box("middle", {0, 2, 3}, glm::vec3(1), LayerMask::kIgnoreRaycastLayer);
    Box("far", {0, 2, 6}, glm::vec3(1), 0);
    const Ray ray = camera->ScreenPointToRay(ScreenCentre());

    struct Case {
        const char* name;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"default layers skip Ignore Raycast", LayerMask::DefaultRaycastLayers(), {"near", "far"}},
        {"everything", LayerMask::Everything(), {"near", "middle", "far"}},
        {"without layer 8", LayerMask::Everything().Without(8), {"middle", "far"}},
        {"only layer 8", LayerMask::OfLayer(8), {"near"}},
        {"nothing", LayerMask::Nothing(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mask follows the distance in the argument list, so an unlimited reach is passed
        // explicitly.
        EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, c.mask)), c.expected);
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, Physics::kInfinity, c.mask);
        // Both queries must agree for the same mask: Raycast finds something exactly when the list
        // has entries, and its hit is the first of them.
        ASSERT_EQ(found, !c.expected.empty());
        if (found) {
            EXPECT_EQ(hit.collider->Name(), c.expected.front());
        }
    }
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsWithinReachAreHit) {
    BoxCollider* near = Box("near", {0, 2, 0}, glm::vec3(1));
    BoxCollider* middle = Box("middle", {0, 2, 3}, glm::vec3(1));
    Box("far", {0, 2, 6}, glm::vec3(1));
    const Ray ray = camera->ScreenPointToRay(ScreenCentre());

    // Two separate ways to drop out: near loses its component's enabled flag, middle has its whole
    // object switched off.
    near->SetEnabled(false);
    middle->GetGameObject()->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"far"}));

    near->SetEnabled(true);
    middle->GetGameObject()->SetActive(true);
    // A reach of 13 takes in the front faces at 9.2 and 12.2 but not the one at 14.7.
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 13.0f)), (std::vector<std::string>{"near", "middle"}));
    EXPECT_TRUE(Physics::RaycastAll(ray, -1.0f).empty());

    // The collider is expected to go with its object, so near must not be used from here on.
    scene.DestroyImmediate(near->GetGameObject());
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"middle", "far"}));
    EXPECT_EQ(Physics::Colliders(scene).size(), 2u);
}

TEST_F(PhysicsTest, TheBoxFollowsItsTransformAndCentre) {
    BoxCollider* box = Box("box", {0, 0, 0}, {4, 1, 1});
    // The box reaches x = 2, so x = 1.5 is above it; its top is at y = 0.5, hence 5 - 0.5 = 4.5.
    const Ray down({1.5f, 5, 0}, {0, -1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Turned a quarter about Y the long side lies along Z: the ray at x = 1.5 misses.
    box->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_FALSE(Physics::Raycast(down, hit));
    // The centre is local: local -X is world +Z after the turn. Scale stretches the box.
    box->SetCentre({-1.5f, 0, 0});
    // Doubling the height puts the top at y = 1, so a ray from y = 5 travels 4.
    box->GetTransform()->SetLocalScale({1, 2, 1});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 1.5f}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersOfAChildFollowTheParent) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 0, 5});
    child->AddComponent<BoxCollider>();
    // Moved after the collider was added, so a box fixed at creation would be missed. The child is
    // now at (10, 0, 5), and the default box's front face at z = 4.5.
    parent->GetTransform().SetPosition({10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.collider->Name(), "child");
}

}  // namespace
