// Masks as the UI builder hands them to the renderer (scissor rectangles, stencil tests for
// graphics with a stencil material), run-time textures on images, and canvases placed in the
// world.
#include <gtest/gtest.h>

#include <variant>

#include "UiFixture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine::ui::test {
namespace {

// An image drawn only outside the masks around it.
class OutsideMasks : public Image {
  public:
    UiMaterial MaterialForRendering() override {
        const int depth = Mask::StencilDepth(*GetTransform());
        if (depth == 0) {
            return {};
        }
        const int bits = (1 << depth) - 1;
        return UiMaterial{true, StencilCompare::NotEqual, bits, bits};
    }
};

class MaskTest : public UiFixture {
  protected:
    void SetUp() override {
        root = MakeRootCanvas("UIRoot")->GetGameObject();
        // A 200 x 100 view in the screen's middle: screen x 275..475, y 617..717.
        view = MakeImage("View", root, {0, 0}, {200, 100});
        view->AddComponent<Mask>();
    }
    template <class T>
    const UiElement* Find(const RenderList& list) const {
        for (const auto& e : list.Ui()) {
            if (std::holds_alternative<T>(e.item)) {
                return &e;
            }
        }
        return nullptr;
    }
    GameObject* root = nullptr;
    GameObject* view = nullptr;
};

TEST_F(MaskTest, TextsAndSpritesUnderAMaskCarryItsRectangleAsTheirScissor) {
    GameObject* label = MakeRect("Label", view, {0, -40}, {180, 60});  // half below the view
    label->AddComponent<Text>()->SetText("Row 1");
    GameObject* gone = MakeRect("Gone", view, {0, -200}, {180, 60});  // wholly below it
    gone->AddComponent<Text>()->SetText("Row 9");
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    const UiElement* text = Find<UiText>(list);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::get<UiText>(text->item).text, "Row 1");  // the one wholly outside is dropped
    ASSERT_TRUE(text->clip.scissor.has_value());
    const UiRect& s = *text->clip.scissor;  // target pixels, y from the top
    EXPECT_NEAR(s.x, 275.0f, 1e-3f);
    EXPECT_NEAR(s.y, 1334.0f - 717.0f, 1e-3f);
    EXPECT_NEAR(s.width, 200.0f, 1e-3f);
    EXPECT_NEAR(s.height, 100.0f, 1e-3f);
    EXPECT_TRUE(text->clip.stencilMasks.empty());
    int texts = 0;
    for (const auto& e : list.Ui()) {
        texts += std::holds_alternative<UiText>(e.item) ? 1 : 0;
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(MaskTest, AGraphicWithAStencilMaterialDrawsAgainstTheMasksInstead) {
    // Nested: an inner mask inside the view.
    GameObject* inner = MakeImage("Inner", view, {50, 0}, {100, 100});
    inner->AddComponent<Mask>();
    GameObject* shade = MakeRect("Shade", inner, {0, 0}, {400, 400});
    shade->AddComponent<OutsideMasks>();
    EXPECT_EQ(Mask::StencilDepth(shade->GetTransform()), 2);
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    const UiElement& last = list.Ui().back();
    const auto* quad = std::get_if<UiQuad>(&last.item);
    ASSERT_NE(quad, nullptr);
    EXPECT_NEAR(quad->rect.width, 400.0f, 1e-3f);  // not cut
    EXPECT_FALSE(last.clip.scissor.has_value());
    ASSERT_EQ(last.clip.stencilMasks.size(), 2u);
    EXPECT_NEAR(last.clip.stencilMasks[0].width, 200.0f, 1e-3f);  // outermost first
    EXPECT_NEAR(last.clip.stencilMasks[1].width, 100.0f, 1e-3f);
    EXPECT_EQ(last.clip.compare, StencilCompare::NotEqual);
    EXPECT_EQ(last.clip.stencilRef, 3);
    EXPECT_EQ(last.clip.stencilReadMask, 3);
    // Masks switched off: the depth follows.
    const auto version = Mask::Version();
    inner->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_GT(Mask::Version(), version);
    EXPECT_EQ(Mask::StencilDepth(shade->GetTransform()), 1);
}

TEST_F(MaskTest, ImagesAndRawImagesShowRunTimeTextures) {
    auto texture = std::make_shared<Texture2D>(engine::Image(8, 4, glm::u8vec4(0, 255, 0, 255)));
    auto* image = MakeImage("Picture", root, {0, 300}, {100, 100})->GetComponent<Image>();
    image->SetSprite(Sprite::FromTexture(texture, "downloaded"));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(8, 4));
    auto* raw = MakeRect("Raw", root, {0, -300}, {50, 50})->AddComponent<RawImage>();
    raw->SetTexture(texture);
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    int shown = 0;
    for (const auto& e : list.Ui()) {
        if (const auto* q = std::get_if<UiQuad>(&e.item); q != nullptr && q->picture == texture) {
            ++shown;
        }
    }
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(image->HitTest({0, 0}, image->GetRectTransform()->GetRect()));
    image->SetSprite("UI/none");  // back to a sprite by name
    EXPECT_EQ(image->CurrentSprite(), nullptr);
}

// A world-space canvas 2 x 1 units at the origin, seen by a camera 10 units in front of it.
class WorldCanvasTest : public UiFixture {
  protected:
    void SetUp() override {
        SceneCamera::SetScreenSize(750, 1334);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag(SceneCamera::kMainCameraTag);
        camera = cam->AddComponent<SceneCamera>();
        cam->GetTransform().SetPosition({0, 0, -10});
        canvasObject = scene.CreateObject("WorldCanvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
        canvasObject->AddComponent<GraphicRaycaster>();
        auto* rt = canvasObject->GetComponent<RectTransform>();
        rt->SetSizeDelta({200, 100});
        canvasObject->GetTransform().SetLocalScale(glm::vec3(0.01f));  // 100 units a metre
        button = MakeImage("Coin", canvasObject, {50, 0}, {100, 100});
        button->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
    }
    SceneCamera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GameObject* button = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvasTest, ItsRectanglesAreWhereTheCameraSeesThemAndTakeClicks) {
    EXPECT_TRUE(canvas->IsWorldSpace());
    EXPECT_EQ(canvas->EventCamera(), camera);
    auto* rt = button->GetComponent<RectTransform>();
    const Rect screen = rt->ScreenRect();
    const glm::vec3 centre = camera->WorldToScreenPoint(glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_NEAR(screen.Center().x, centre.x, 0.5f);
    EXPECT_NEAR(screen.Center().y, centre.y, 0.5f);
    // 1 unit at 10 units' distance with a 60 degree view over 1334 pixels.
    EXPECT_NEAR(screen.height, 1334.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f))), 1.0f);
    // A tap on the coin reaches its button; one beside it does not.
    const glm::vec2 on(centre);
    const glm::vec2 off = glm::vec2(camera->WorldToScreenPoint(glm::vec3(-0.5f, 0.0f, 0.0f)));
    script.Click(on, 0);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    script.Click(off, 0);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    // It follows its object in the world and is drawn over the scene at its sorting order.
    canvasObject->GetTransform().SetPosition({1, 0, 0});
    EXPECT_GT(rt->ScreenRect().Center().x, screen.Center().x);
    canvas->SetSortingOrder(40);
    RenderList list;
    UiRenderBuilder::Build(scene, list);
    ASSERT_FALSE(list.Ui().empty());
    EXPECT_EQ(list.Ui().front().sortingOrder, 40);
    // Behind the camera it is not seen.
    canvasObject->GetTransform().SetPosition({0, 0, -20});
    EXPECT_TRUE(rt->ScreenRect().Empty());
}

TEST_F(WorldCanvasTest, SwitchingModeLaysTheCanvasOutAgain) {
    auto* rt = canvasObject->GetComponent<RectTransform>();
    canvasObject->GetTransform().SetPosition({3, 2, 1});
    EXPECT_EQ(rt->GetRect(), (Rect{-100, -50, 200, 100}));
    // As a screen canvas it covers the screen and is placed by it.
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(rt->GetRect().Size(), glm::vec2(750, 1334));
    EXPECT_EQ(glm::vec2(canvasObject->GetTransform().Position()), glm::vec2(375, 667));
    // Back in the world its Transform is its own again, and a new screen size leaves it be.
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    rt->SetSizeDelta({200, 100});
    canvasObject->GetTransform().SetPosition({3, 2, 1});
    Screen::Instance().SetSize(1334, 750);
    EXPECT_EQ(rt->GetRect(), (Rect{-100, -50, 200, 100}));
    EXPECT_EQ(canvasObject->GetTransform().Position(), glm::vec3(3, 2, 1));
}

}  // namespace
}  // namespace engine::ui::test
