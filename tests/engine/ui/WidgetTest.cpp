#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RenderList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine::ui::test {
namespace {

class WidgetTest : public UiFixture {
  protected:
    void SetUp() override { root = MakeRootCanvas("UIRoot")->GetGameObject(); }
    GameObject* root = nullptr;
};

class ToggleGroupTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        group = root->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o =
                MakeImage("Tab" + std::to_string(i), root, {-200.0f + 200.0f * i, 0}, {100, 50});
            GameObject* check = MakeImage("Checkmark", o, {0, 0}, {20, 20});
            Toggle* t = o->AddComponent<Toggle>();
            t->SetGraphic(check->GetComponent<Image>());
            t->SetGroup(group);
            t->OnValueChanged().AddListener([this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(t);
        }
        Frame();  // the group's Start switches the first one on
        changes.clear();
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (auto* t : toggles) {
            s.push_back(t->IsOn());
        }
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleGroupTest, OneToggleIsOnAtATime) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    script.Click(ScreenAt({200, 0}));  // the third tab
    Frames(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_TRUE(toggles[2]->GetGraphic()->IsEnabled());
    EXPECT_FALSE(toggles[0]->GetGraphic()->IsEnabled());

    // Clicking the one that is on does not switch it off.
    changes.clear();
    script.Click(ScreenAt({200, 0}));
    Frames(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(ToggleGroupTest, SwitchOffWhenAllowedAndWithoutNotice) {
    group->SetAllowSwitchOff(true);
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}}));
    group->SetAllowSwitchOff(false);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->AllowSwitchOff());
}

TEST_F(ToggleGroupTest, LeavingTheGroupMakesAToggleFree) {
    toggles[1]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(toggles[1]->IsOn());
    scene.DestroyImmediate(toggles[0]->GetGameObject());
    EXPECT_EQ(group->Toggles().size(), 1u);
}

class ScrollRectTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 200 x 250 view over a 200 x 600 list anchored at its top; rows are 90 high, 100
        // apart, so the view shows rows 0 and 1 and half of row 2.
        GameObject* view = MakeImage("View", root, {0, 0}, {200, 250});
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject* c = scene.CreateObject("Content", &view->GetTransform());
        content = c->AddComponent<RectTransform>();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        for (int i = 0; i < 6; ++i) {
            GameObject* row =
                MakeImage("Row" + std::to_string(i), c, {0, -50.0f - 100.0f * i}, {180, 90});
            auto* rt = row->GetComponent<RectTransform>();
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
        }
    }
    void Drag(glm::vec2 from, glm::vec2 by) {
        script.MouseDown(from, 0)
            .MouseMove(from + by * 0.5f, 1)
            .MouseMove(from + by, 2)
            .MouseUp(from + by, 3);
        Frames(4);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentOnItsAxisAndClampsAtTheEnds) {
    scroll->SetInertia(false);  // the content stops where the pointer let go
    std::vector<glm::vec2> values;
    scroll->OnValueChanged().AddListener([&](glm::vec2 v) { values.push_back(v); });
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    Drag(ScreenAt({0, -50}), {30, 150});  // upwards: shows later rows; x is ignored
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(values.empty());

    Drag(ScreenAt({0, -90}), {0, 500});  // far past the bottom end
    EXPECT_NEAR(content->AnchoredPosition().y, 350.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);

    Drag(ScreenAt({0, 90}), {0, -900});  // far past the top
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterADragSlowsDownAndStopsAtTheEnd) {
    Drag(ScreenAt({0, -50}), {0, 60});
    const float released = content->AnchoredPosition().y;
    ASSERT_GT(scroll->Velocity().y, 0.0f);  // dragged upwards
    Frames(3);
    const float glided = content->AnchoredPosition().y;
    EXPECT_GT(glided, released);
    const float speed = scroll->Velocity().y;
    Frames(3);
    EXPECT_LT(scroll->Velocity().y, speed);  // slowing down
    EXPECT_GT(content->AnchoredPosition().y, glided);
    // A fast glide ends at the bottom end of the list and stops there.
    scroll->SetVelocity({0, 5000});
    Frames(30);
    EXPECT_NEAR(content->AnchoredPosition().y, 350.0f, 1e-3f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    // A glide back up; a new drag stops it, and without inertia nothing glides after it.
    scroll->SetVelocity({0, -2000});
    Frame();
    EXPECT_LT(content->AnchoredPosition().y, 350.0f);
    script.MouseDown(ScreenAt({0, 0}), 0).MouseMove(ScreenAt({0, 30}), 1);
    Frames(2);
    EXPECT_TRUE(scroll->IsDragging());
    scroll->SetInertia(false);
    script.MouseUp(ScreenAt({0, 30}), 0);
    Frame();
    const float stopped = content->AnchoredPosition().y;
    Frames(5);
    EXPECT_EQ(content->AnchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, WheelScrollsAndNormalizedPositionMovesTheContent) {
    script.MouseMove(ScreenAt({0, 0}), 0).Wheel({0, -2}, 0);  // towards the user: down the list
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 60.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 175.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 350.0f, 1e-3f);
    // Content shrunk by code is brought back within bounds in the late update.
    content->SetSizeDelta({0, 300});
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 50.0f, 1e-3f);
    // A content smaller than the view stays at its top.
    content->SetSizeDelta({0, 100});
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, DisabledScrollViewTakesNoDrag) {
    scroll->SetEnabled(false);
    Drag(ScreenAt({0, -50}), {0, 150});
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, MaskClipsDrawingAndHitsToTheView) {
    // Row 3 lies below the view: not hit there, not drawn.
    Transform* row3t = content->GetTransform()->Find("Row3");
    ASSERT_NE(row3t, nullptr);
    GameObject* row3 = &row3t->GetGameObject();
    const glm::vec2 row3Centre = row3->GetComponent<RectTransform>()->ScreenRect().Center();
    const auto hits = eventSystem->RaycastAll(row3Centre);
    EXPECT_TRUE(hits.empty());
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    // The view, rows 0 and 1 whole, row 2 cut at the view's bottom edge.
    ASSERT_EQ(list.Ui().size(), 4u);
    const auto& cut = std::get<UiQuad>(list.Ui()[3].item);
    EXPECT_NEAR(cut.rect.height, 45.0f, 1e-3f);  // 90 high, half of it below the view
    EXPECT_NEAR(cut.uv.y, 0.0f, 1e-4f);
    EXPECT_NEAR(cut.uv.w, 0.5f, 1e-4f);
    // Without showing the mask graphic the view itself is not drawn.
    scroll->GetComponent<Mask>()->SetShowMaskGraphic(false);
    list.Clear();
    UiRenderBuilder::Build(scene, list);
    EXPECT_EQ(list.Ui().size(), 3u);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWhileSelected) {
    GameObject* o = MakeImage("InputName", root, {0, 0}, {300, 60});
    auto* field = o->AddComponent<InputField>();
    GameObject* label = MakeStretched("Text", o);
    auto* text = label->AddComponent<Text>();
    GameObject* hint = MakeStretched("Placeholder", o);
    auto* placeholder = hint->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field->OnValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    EXPECT_TRUE(placeholder->IsEnabled());

    script.Text("ignored", 0);  // not selected yet
    script.Click(ScreenAt({0, 0}), 1);
    script.Text("ab\nc", 3).Text("早上好", 4);
    script.KeyDown(KeyCode::Backspace, 5).KeyUp(KeyCode::Backspace, 6);
    script.KeyDown(KeyCode::Return, 7);
    Frames(9);
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abc早上", "abc早"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"abc早"}));
    EXPECT_EQ(text->GetText(), "abc早");
    EXPECT_FALSE(placeholder->IsEnabled());
    EXPECT_FALSE(field->IsFocused());

    // Selected again, a press elsewhere ends the edit.
    script.Click(ScreenAt({0, 0}), 0).Click(ScreenAt({300, 300}), 2);
    Frames(4);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine::ui::test
