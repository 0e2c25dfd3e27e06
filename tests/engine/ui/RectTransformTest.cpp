/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle on the screen, and what it reports after its parent's size, its parent or its
 * Transform changes. The objects hang under the root canvas made in SetUp, in three of the four
 * tests through a 400 x 200 parent in the screen's middle. The expected numbers rest on a 750 x
 * 1334 screen with its centre at (375, 667) and y counted from the bottom.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::ui::test {
namespace {

class RectTransformTest : public UiFixture {
  protected:
    void SetUp() override {
        root = MakeRootCanvas("UIRoot")->GetGameObject();
        // A 400 x 200 parent centred on the screen.
        parent = MakeRect("Parent", root, {0, 0}, {400, 200});
    }
    GameObject* root = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Screen rectangle of the parent: x 175..575, y 567..767.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen;
    };
    // In the second case the anchor is the parent's top-left corner (175, 767), the offset (10,
    // -20) puts the pivot at (185, 747), and the rectangle hangs 50 down from there to y 697.
    // Where the anchors lie apart, the size delta is added to the span between them: 400 - 20 =
    // 380 wide.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {325, 642, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {185, 697, 100, 50}},
        {"stretched with a 10 margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {185, 577, 380, 180}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {175, 572, 400, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = MakeRect(c.what, parent, {0, 0}, {0, 0});
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        rt->SetSizeDelta(c.sizeDelta);
        const Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(r.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(r.height, c.screen.height, 1e-3f);
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    GameObject* child = MakeStretched("Child", parent);
    auto* rt = child->GetComponent<RectTransform>();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The offsets are gaps to the parent's corners: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    // The same gaps in a 600 x 300 parent leave 560 x 240.
    EXPECT_EQ(rt->Size(), glm::vec2(360, 140));
    EXPECT_EQ(rt->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), glm::vec2(-30, -40));
    parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    EXPECT_EQ(rt->Size(), glm::vec2(560, 240));
    EXPECT_NEAR(rt->ScreenRect().x, 375 - 300 + 10, 1e-3f);

    // Takes the wanted width itself, not a difference from the parent's 600.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->Size().x, 100, 1e-3f);
}

TEST_F(RectTransformTest, OutsideWritesToTheLocalPositionBecomeTheAnchoredPosition) {
    GameObject* o = MakeRect("Moved", parent, {10, 10}, {50, 50});
    auto* rt = o->GetComponent<RectTransform>();
    EXPECT_EQ(glm::vec2(o->GetTransform().LocalPosition()), glm::vec2(10, 10));
    // A tween or a script moves the transform directly.
    o->GetTransform().SetLocalPosition({30, -5, 0});
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(30, -5));
    // Re-parenting keeps the world position; the anchored position follows.
    const glm::vec2 before = rt->ScreenRect().Min();
    o->GetTransform().SetParent(&root->GetTransform(), true);
    EXPECT_NEAR(rt->ScreenRect().Min().x, before.x, 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().Min().y, before.y, 1e-3f);
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(30, -5));  // both parents are centred
}

TEST_F(RectTransformTest, ScaledAndRotatedRectanglesHitTestInTheirOwnSpace) {
    GameObject* o = MakeRect("Turned", root, {0, 0}, {200, 20});
    auto* rt = o->GetComponent<RectTransform>();
    o->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Turned a quarter, the bar stands upright: 90 above the centre is within its half length of
    // 100, while 90 to the side is past its half height of 10.
    EXPECT_TRUE(rt->ContainsScreenPoint(ScreenAt({0, 90})));
    EXPECT_FALSE(rt->ContainsScreenPoint(ScreenAt({90, 0})));
    // A zero scale has no inverse, so there is no local point to give and the call must report
    // false.
    o->GetTransform().SetLocalScale({0, 0, 1});
    glm::vec2 local;
    EXPECT_FALSE(rt->ScreenToLocal(ScreenAt({0, 0}), local));
}

}  // namespace
}  // namespace engine::ui::test
