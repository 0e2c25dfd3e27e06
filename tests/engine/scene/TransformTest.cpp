/*
 * Builds small transform hierarchies and checks how local values combine down the parent chain
 * into world values, how reparenting and sibling moves behave, and how a transform turns to a
 * point. A fixture holds a clock, a Time over it and a Scene over that; the tests create named
 * objects in the scene and work on their transforms by reference. Expected values are worked out
 * by hand or, for the caching test, multiplied up from the local matrices alone.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The tolerance is absolute, which suits the small coordinates used here, and the checks are
// non-fatal, so one wrong component does not hide the others.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    // Members are built in the order declared: the Time takes the clock and the scene takes the
    // Time, so this order must stay.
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
    // The way back: (12, 0, 0) less 10 is (2, 0, 0), turned back it is (0, 0, 2), and halved (0,
    // 0, 1).
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction takes the rotation only: neither the scale of 2 nor the offset of 10 shows.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // Less the parent's position this is (0, 4, 0); the turn about Y leaves it alone and the scale
    // of 2 halves it.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    // glm::quat takes w first, so this is the identity: the local rotation has to cancel the
    // parent's 90 degrees.
    child.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    Transform& a = Make("A");
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalScale({2, 2, 2});
    Transform& b = Make("B");
    b.SetLocalPosition({1, 1, 1});

    // Keeping world values makes the local ones absorb the parent: the scale becomes 1 / 2 = 0.5.
    ASSERT_TRUE(b.SetParent(&a, true));
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalScale(), {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(b.SetParent(nullptr, false));
    ExpectNear(b.Position(), b.LocalPosition());
    EXPECT_EQ(scene.RootObjects().back(), &b.GetGameObject());
}

// World values are cached: every change above a transform reaches it at once, however deep,
// after its world values were read (and so cached) before the change.
TEST_F(TransformTest, ChangesAboveReachCachedWorldValuesBelow) {
    // The world matrix worked out from the chain, without the cache.
    auto chain = [](const Transform& t) {
        glm::mat4 m(1.0f);
        std::vector<const Transform*> up;
        for (const Transform* p = &t; p != nullptr; p = p->Parent()) {
            up.push_back(p);
        }
        // Goes from the root down, so each parent's matrix stands to the left of its child's.
        for (auto it = up.rbegin(); it != up.rend(); ++it) {
            m = m * (*it)->LocalMatrix();
        }
        return m;
    };
    struct Case {
        const char* what;
        void (*change)(Transform& top, Transform& middle, Transform& other);
    };
    const Case cases[] = {
        {"top moved",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalPosition({3, 4, 5});
         }},
        {"top turned",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
         }},
        {"top scaled",
         [](Transform& t, Transform&, Transform&) {
             t.SetLocalScale({2, 3, 4});
         }},
        {"middle placed in the world",
         [](Transform&, Transform& m, Transform&) {
             m.SetPosition({-1, 2, 0});
         }},
        {"middle moved under another parent",
         [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"middle moved under another parent, world kept",
         [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); }},
    };
    // Each case builds its own Top > Middle > Between > Leaf chain with Other beside it, so no
    // change carries over to the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& top = Make("Top");
        top.SetLocalPosition({1, 0, 0});
        Transform& middle = Make("Middle", &top);
        middle.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Transform& leaf = Make("Leaf", &Make("Between", &middle));
        leaf.SetLocalPosition({0, 0, 2});
        Transform& other = Make("Other");
        other.SetLocalPosition({0, 10, 0});
        other.SetLocalScale({0.5f, 0.5f, 0.5f});
        const glm::vec3 before = leaf.Position();  // cached from here on
        ExpectNear(before, glm::vec3(chain(leaf)[3]));
        c.change(top, middle, other);
        const glm::mat4 expected = chain(leaf);
        ExpectNear(leaf.Position(), glm::vec3(expected[3]));
        ExpectNear(leaf.TransformPoint({1, 0, 0}), glm::vec3(expected * glm::vec4(1, 0, 0, 1)));
        ExpectNear(leaf.InverseTransformPoint(glm::vec3(expected * glm::vec4(1, 2, 3, 1))),
                   {1, 2, 3});
        // Column 2 is where +Z ends up, with the scale still in it: for "top scaled" it is (2, 0,
        // 0), hence the normalizing.
        ExpectNear(leaf.Forward(), glm::normalize(glm::vec3(expected[2])));
    }
}

TEST_F(TransformTest, RefusesACycle) {
    LogCapture log;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // A grandchild and the transform itself are refused alike, with one error each, which makes
    // the count of 2 below.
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
    // A doubled or trailing slash changes nothing, and each step looks at direct children only, so
    // "Mid", a grandchild of the root, is not found.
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

    // The order goes from X Y Z to Z X Y; index 99 is then clamped to the last place, giving Z Y
    // X, and the last move gives Z X Y.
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
    // The third and fourth targets lie straight above and below the eye, where forward is parallel
    // to the Y axis and a cross product of the two would be zero.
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
    // A level target must leave no roll, whatever the rotation was before.
    t.LookAt(glm::vec3(0, 2, 3));
    ExpectNear(t.Up(), {0, 1, 0});
}

}  // namespace
