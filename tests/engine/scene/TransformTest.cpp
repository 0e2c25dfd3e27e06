#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    SimulatedClock clock{0, 0};
    Time time{clock};
    Scene scene{time};

    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent)->GetTransform();
    }
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Transform& parent = Make("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("C", &parent);
    child.SetLocalPosition({0, 0, 1});

    // +Z turned 90 degrees about +Y points to +X; scaled by 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    child.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    Transform& a = Make("A");
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalScale({2, 2, 2});
    Transform& b = Make("B");
    b.SetLocalPosition({1, 1, 1});

    ASSERT_TRUE(b.SetParent(&a, true));
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalScale(), {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(b.SetParent(nullptr, false));
    ExpectNear(b.Position(), b.LocalPosition());
    EXPECT_EQ(scene.RootObjects().back(), &b.GetGameObject());
}

TEST_F(TransformTest, RefusesACycle) {
    LogCapture log;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "descendant"), 2);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_EQ(&c.Root(), &a);
}

TEST_F(TransformTest, ChildrenByIndexPathAndSiblingOrder) {
    Transform& root = Make("Root");
    Transform& x = Make("X", &root);
    Transform& y = Make("Y", &root);
    Transform& z = Make("Z", &root);
    Transform& deep = Make("Deep", &Make("Mid", &y));

    EXPECT_EQ(root.ChildCount(), 3u);
    EXPECT_EQ(root.GetChild(1), &y);
    EXPECT_EQ(root.GetChild(3), nullptr);
    struct Case {
        const char* path;
        Transform* expected;
    } cases[] = {{"Y/Mid/Deep", &deep},
                 {"Y//Mid/Deep/", &deep},
                 {"Y/Nope", nullptr},
                 {"", nullptr},
                 {"Z", &z},
                 {"Mid", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(root.Find(c.path), c.expected) << c.path;
    }

    z.SetAsFirstSibling();
    EXPECT_EQ(z.SiblingIndex(), 0);
    EXPECT_EQ(x.SiblingIndex(), 1);
    x.SetSiblingIndex(99);
    EXPECT_EQ(root.GetChild(2), &x);
    y.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &y);
    EXPECT_EQ(root.SiblingIndex(), 0);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = Make("Eye");
    t.SetPosition({1, 2, 3});
    struct Case {
        glm::vec3 target;
    } cases[] = {{{1, 2, 10}}, {{-4, 2, 3}}, {{1, 9, 3}}, {{1, -9, 3}}, {{5, 6, 7}}};
    for (const auto& c : cases) {
        t.LookAt(c.target);
        ExpectNear(t.Forward(), glm::normalize(c.target - glm::vec3(1, 2, 3)));
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-4f);
    }
    glm::quat before = t.Rotation();
    t.LookAt(glm::vec3(1, 2, 3));  // the target at the eye: no change
    EXPECT_EQ(t.Rotation(), before);
    t.LookAt(glm::vec3(0, 2, 3));
    ExpectNear(t.Up(), {0, 1, 0});
}

}  // namespace
