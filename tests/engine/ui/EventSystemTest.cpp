#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HitFilter.h"

namespace engine::ui::test {
namespace {

// Writes down every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    std::vector<std::string> events;
    std::vector<glm::vec2> dragPositions;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        events.push_back("drag");
        dragPositions.push_back(d.position);
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Takes drags only.
class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    std::vector<std::string> events;
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        root = MakeRootCanvas("UIRoot")->GetGameObject();
        GameObject* b = MakeImage("btn_ok", root, {0, 0}, {200, 100});
        button = b->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }
    void ClickAt(glm::vec2 canvasPoint) {
        script.Click(ScreenAt(canvasPoint));
        Frames(2);
    }

    GameObject* root = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, ClickOnButtonFiresItsListenersOnce) {
    int second = 0;
    button->OnClick().AddListener([&] { ++second; });
    ClickAt({90, 40});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    Frames(3);  // nothing more happens without input
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressOutsideOrReleaseElsewhereIsNoClick) {
    ClickAt({150, 0});  // beside the button
    EXPECT_EQ(clicks, 0);
    // Down on the button, up outside it (a move shorter than the drag threshold is no drag).
    script.MouseDown(ScreenAt({0, 0})).MouseUp(ScreenAt({300, 300}), 1);
    Frames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, NonInteractableButtonOrGroupDoesNothing) {
    button->SetInteractable(false);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Press());

    button->SetInteractable(true);
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    // A second button over the first, inside a group that does not block ray casts.
    GameObject* overlay = MakeStretched("Overlay", root);
    auto* group = overlay->AddComponent<CanvasGroup>();
    GameObject* top = MakeImage("btn_top", overlay, {0, 0}, {200, 100});
    int topClicks = 0;
    top->AddComponent<Button>()->OnClick().AddListener([&] { ++topClicks; });

    ClickAt({0, 0});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 0);

    group->SetBlocksRaycasts(false);
    ClickAt({0, 0});
    EXPECT_EQ(topClicks, 1);  // the group's button does nothing
    EXPECT_EQ(clicks, 1);     // the press reached the button below

    // A nested group that ignores its parents makes its subtree block again.
    GameObject* inner = MakeStretched("Inner", overlay);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetIgnoreParentGroups(true);
    top->GetTransform().SetParent(&inner->GetTransform(), false);
    ClickAt({0, 0});
    EXPECT_EQ(topClicks, 2);
}

TEST_F(EventSystemTest, HitFilterLetsAPressThroughAHoleToTheWidgetBelow) {
    // A full-screen dimming layer that catches everything except inside a hole over the button.
    GameObject* dim = MakeStretched("GuideMask", root);
    dim->AddComponent<Image>();
    Recorder* catcher = dim->AddComponent<Recorder>();
    const Rect hole{ScreenAt({-50, -25}).x, ScreenAt({-50, -25}).y, 100, 50};
    dim->AddComponent<HitFilter>()->SetPredicate([hole](glm::vec2 p) { return !hole.Contains(p); });

    ClickAt({0, 0});  // inside the hole
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(catcher->events.empty());

    ClickAt({90, 40});  // on the button but outside the hole: the layer catches it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(catcher->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, DragGivesBeginDragAndEndInOrder) {
    Recorder* r = button->GetGameObject()->AddComponent<Recorder>();
    const glm::vec2 start = ScreenAt({0, 0});
    script.MouseDown(start, 0)
        .MouseMove(start + glm::vec2(4, 0), 1)   // under the threshold
        .MouseMove(start + glm::vec2(20, 0), 2)  // begins the drag
        .MouseMove(start + glm::vec2(20, 0), 3)  // no movement: no drag event
        .MouseMove(start + glm::vec2(40, 5), 4)
        .MouseUp(start + glm::vec2(40, 5), 5);
    Frames(6);
    EXPECT_EQ(r->events,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    ASSERT_EQ(r->dragPositions.size(), 2u);
    EXPECT_EQ(r->dragPositions[1], start + glm::vec2(40, 5));
    // The press and the drag went to the same object, so the release still clicks it (a
    // drag taken by another object cancels the click: see the next test).
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragOnAChildGoesToTheDragHandlerAboveAndCancelsTheChildsClick) {
    DragRecorder* surface = root->AddComponent<DragRecorder>();
    const glm::vec2 start = ScreenAt({0, 0});
    script.MouseDown(start, 0)
        .MouseMove(start + glm::vec2(0, 30), 1)
        .MouseUp(start + glm::vec2(0, 30), 2);
    Frames(3);
    EXPECT_EQ(surface->events, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(eventSystem->Pointer().dragging);
}

TEST_F(EventSystemTest, ListenerMayDestroyTheButtonDuringTheClick) {
    button->OnClick().AddListener([this] { scene.DestroyImmediate(button->GetGameObject()); });
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 1);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HiddenAndCollapsedWidgetsAreNotHit) {
    button->GetGameObject()->SetActive(false);
    EXPECT_TRUE(eventSystem->RaycastAll(ScreenAt({0, 0})).empty());
    button->GetGameObject()->SetActive(true);
    button->GetTransform()->SetLocalScale(glm::vec3(0.0f));  // how panels are hidden all at once
    EXPECT_TRUE(eventSystem->RaycastAll(ScreenAt({0, 0})).empty());
    button->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    button->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(eventSystem->RaycastAll(ScreenAt({0, 0})).empty());
}

TEST_F(EventSystemTest, ScreenPointsMapIntoScaledCanvases) {
    Screen::Instance().SetSize(1500, 2668);  // twice the reference: the canvas scale is 2
    glm::vec2 local;
    auto* rt = button->GetComponent<RectTransform>();
    ASSERT_TRUE(rt->ScreenToLocal({750 + 100, 1334 + 50}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 25.0f, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({750 + 190, 1334}));
    EXPECT_FALSE(rt->ContainsScreenPoint({750 + 210, 1334}));
}

}  // namespace
}  // namespace engine::ui::test
