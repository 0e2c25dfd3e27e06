#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine::ui::test {
namespace {

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightLogarithmically) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{750, 1334}, 0.0f, 1.0f},
        {{1080, 1920}, 0.0f, 1.44f},
        {{1080, 2340}, 0.0f, 1.44f},  // matched on width: the height does not count
        {{1080, 2340}, 1.0f, 2340.0f / 1334.0f},
        {{1500, 1334}, 0.5f, std::sqrt(2.0f)},  // width x2, height x1: halfway on the log scale
        {{375, 667}, 0.0f, 0.5f},
    };
    CanvasScaler scaler;
    for (const auto& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
    scaler.SetMatchWidthOrHeight(7.0f);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
    scaler.SetReferenceResolution({0, 100});  // refused
    EXPECT_EQ(scaler.ReferenceResolution(), glm::vec2(750, 1334));
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(2.0f);
    EXPECT_EQ(scaler.ScaleFactorFor({1080, 1920}), 2.0f);
}

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, RootCanvasMatchedOnWidthIsTheReferenceWidthWide) {
    Screen::Instance().SetSize(1080, 2340);
    Canvas* root = MakeRootCanvas("UIRoot");
    auto* rt = root->GetComponent<RectTransform>();
    const Rect r = rt->GetRect();
    EXPECT_NEAR(r.width, 750.0f, 1e-3f);
    EXPECT_NEAR(r.height, 2340.0f / 1.44f, 1e-2f);
    const Rect screen = rt->ScreenRect();
    EXPECT_NEAR(screen.width, 1080.0f, 1e-2f);
    EXPECT_NEAR(screen.height, 2340.0f, 1e-2f);
    EXPECT_NEAR(screen.x, 0.0f, 1e-3f);
    // A child anchored to the top edge stays at the top of a taller screen.
    GameObject* bar = MakeRect("Bar", root->GetGameObject(), {0, -50}, {750, 100});
    auto* bart = bar->GetComponent<RectTransform>();
    bart->SetAnchorMin({0.5f, 1.0f});
    bart->SetAnchorMax({0.5f, 1.0f});
    EXPECT_NEAR(bart->ScreenRect().y + bart->ScreenRect().height, 2340.0f, 1e-2f);
    EXPECT_NEAR(bart->ScreenRect().height, 144.0f, 1e-2f);
}

TEST_F(CanvasTest, NestedCanvasWithoutOverrideDrawsAtItsParentsOrder) {
    Canvas* root = MakeRootCanvas("UIRoot", 100);
    GameObject* panel = MakeStretched("Panel", root->GetGameObject());
    auto* nested = panel->AddComponent<Canvas>();
    nested->SetSortingOrder(900);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 100);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), root);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 900);
    EXPECT_EQ(root->EffectiveSortingOrder(), 100);
}

// The panel manager's layering: under a root canvas of order 100, panels on one level sort at
// 100 + 500 x level + 10 x (place in opening order).
class PanelLayeringTest : public UiFixture {
  protected:
    struct Panel {
        GameObject* object;
        Button* button;
        int clicks = 0;
    };

    void SetUp() override {
        root = MakeRootCanvas("UIRoot", 100);
        popLayer = MakeStretched("PopUI", root->GetGameObject());
        constLayer = MakeStretched("Const", root->GetGameObject());
    }

    // Opens a full-screen panel with a centred button at the level's next place.
    Panel& Open(const std::string& name, GameObject* layer, int level, int place) {
        GameObject* o = MakeStretched(name, layer);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(root->SortingOrder() + kLevelOffset * level + kLayerOffset * place);
        o->AddComponent<GraphicRaycaster>();
        o->AddComponent<Image>();  // the panel's background
        GameObject* b = MakeImage(name + "/btn_ok", o, {0, 0}, {200, 80});
        panels.push_back(std::make_unique<Panel>(Panel{o, b->AddComponent<Button>()}));
        Panel& p = *panels.back();
        p.button->OnClick().AddListener([&p] { ++p.clicks; });
        return p;
    }

    static constexpr int kLevelOffset = 500;
    static constexpr int kLayerOffset = 10;
    Canvas* root = nullptr;
    GameObject* popLayer = nullptr;
    GameObject* constLayer = nullptr;
    std::vector<std::unique_ptr<Panel>> panels;
};

TEST_F(PanelLayeringTest, ThreePanelsOnOneLevelSortAndDrawInOpeningOrder) {
    Panel& a = Open("UIExploreRewardLayer", popLayer, 2, 0);
    Panel& c = Open("UITopLayer", constLayer, 4, 0);  // another level, opened in between
    Panel& b = Open("UIWorldLayer", popLayer, 2, 1);
    Panel& d = Open("UISetUpLayer", popLayer, 2, 2);
    // Put the later panels first in the hierarchy: the sorting order alone decides.
    d.object->GetTransform().SetAsFirstSibling();
    b.object->GetTransform().SetAsFirstSibling();

    EXPECT_EQ(a.object->GetComponent<Canvas>()->EffectiveSortingOrder(), 1100);
    EXPECT_EQ(b.object->GetComponent<Canvas>()->EffectiveSortingOrder(), 1110);
    EXPECT_EQ(d.object->GetComponent<Canvas>()->EffectiveSortingOrder(), 1120);
    EXPECT_EQ(c.object->GetComponent<Canvas>()->EffectiveSortingOrder(), 2100);

    // Drawn: each panel's background, then its button, panel by panel in sorting order.
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    std::vector<int> orders;
    for (std::size_t i : list.UiDrawOrder()) {
        orders.push_back(list.Ui()[i].sortingOrder);
    }
    EXPECT_EQ(orders, (std::vector<int>{1100, 1100, 1110, 1110, 1120, 1120, 2100, 2100}));

    // Ray cast: topmost first, so the reverse of the draw order.
    const auto hits = eventSystem->RaycastAll(ScreenAt({0, 0}));
    ASSERT_EQ(hits.size(), 8u);
    const GameObject* expected[] = {
        c.button->GetGameObject(), c.object, d.button->GetGameObject(), d.object,
        b.button->GetGameObject(), b.object, a.button->GetGameObject(), a.object};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject.Get(), expected[i]) << i;
        if (i > 0) {
            EXPECT_GT(hits[i - 1].depth, hits[i].depth);
        }
    }

    // A click reaches only the topmost panel's button; closing it uncovers the next one.
    script.Click(ScreenAt({0, 0}));
    Frames(2);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(a.clicks + b.clicks + d.clicks, 0);
    scene.Destroy(c.object);
    Frame();
    script.Click(ScreenAt({0, 0}));
    Frames(2);
    EXPECT_EQ(d.clicks, 1);
    EXPECT_EQ(a.clicks + b.clicks, 0);
}

TEST_F(PanelLayeringTest, WithinOneOrderLaterSiblingsAreOnTop) {
    GameObject* first = MakeImage("First", root->GetGameObject(), {0, 0}, {100, 100});
    GameObject* second = MakeImage("Second", root->GetGameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(eventSystem->RaycastAll(ScreenAt({0, 0})).front().gameObject.Get(), second);
    second->GetTransform().SetAsFirstSibling();
    // The layers made in SetUp come after now-first Second, but hold no graphics.
    EXPECT_EQ(eventSystem->RaycastAll(ScreenAt({0, 0})).front().gameObject.Get(), first);
    const auto order = UiDrawOrder::Collect(scene);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].graphic->GetGameObject(), second);
}

TEST_F(PanelLayeringTest, CanvasWithoutRaycasterIsDrawnButNotHit) {
    GameObject* o = MakeStretched("NoRaycaster", popLayer);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5000);
    o->AddComponent<Image>();
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    EXPECT_EQ(list.Ui().size(), 1u);
    EXPECT_TRUE(eventSystem->RaycastAll(ScreenAt({0, 0})).empty());
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
    o->AddComponent<GraphicRaycaster>();
    input.Apply(InputEvent::MouseMove(ScreenAt({0, 0})));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
}

}  // namespace
}  // namespace engine::ui::test
