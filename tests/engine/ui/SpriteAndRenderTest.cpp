/*
 * Checks the path of a sprite from its JSON description to the elements handed to the renderer.
 * The registry tests read descriptions and ask for the alpha of shapes; the render tests set up
 * images under a root canvas, run UiRenderBuilder over the scene and compare the resulting list,
 * whose rectangles are in target pixels with y from the top. Hit tests and clicks go through the
 * event system on the same objects. The last test builds a whole panel from a template and clicks
 * its button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/render/RenderList.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine::ui::test {
namespace {

// Shared by the registry tests and the fixture, so a new entry changes the count of 5 expected
// below. The star has no size on purpose, which the native size test needs, and colours come both
// as hex strings and as arrays of numbers from 0 to 1.
constexpr const char* kSprites = R"({"sprites": [
  {"name": "UI/Common/btn_green", "shape": "roundedRect", "colour": "#00FF00", "size": [200, 80],
   "cornerRadius": 20, "edge": {"width": 4, "colour": "#00000080"}},
  {"name": "UI/Common/dot", "shape": "circle", "colour": [1, 0, 0, 1], "size": [64, 64]},
  {"name": "UI/Common/card", "shape": "roundedRect", "size": [100, 100], "cornerRadius": 12,
   "fixedCorners": true, "edge": {"width": 3, "colour": "#000000"}},
  {"name": "UI/Icon/star", "shape": "glyph", "glyph": "★", "colour": "#FFD70080"},
  {"name": "UI/Icon/coin", "shape": "png", "path": "resources/ui/coin.png", "size": [32, 32]}
]})";

TEST(SpriteRegistryTest, ReadsDescriptionsAndRefusesBadOnes) {
    LogCapture log;
    SpriteRegistry r;
    ASSERT_TRUE(r.LoadJson(kSprites));
    EXPECT_EQ(r.Count(), 5u);
    const Sprite* green = r.Find("UI/Common/btn_green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->shape, Sprite::Shape::RoundedRect);
    EXPECT_EQ(green->colour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(r.NativeSize(*green), glm::vec2(200, 80));
    EXPECT_NEAR(r.Find("UI/Icon/star")->colour.a, 128.0f / 255.0f, 1e-5f);

    // Each document breaks one rule: syntax, a missing name, an unknown shape, a bad hex digit, a
    // path that climbs or is absolute, a negative size or edge width, an edge without a colour. In
    // the one with "ok" the first entry is valid, which shows that a document is taken whole or
    // not at all.
    const char* bad[] = {
        "not json",
        R"({"sprites": [{"shape": "rect"}]})",
        R"({"sprites": [{"name": "a", "shape": "hexagon"}]})",
        R"({"sprites": [{"name": "a", "colour": "#GG0000"}]})",
        R"({"sprites": [{"name": "a", "shape": "png", "path": "../../etc/passwd"}]})",
        R"({"sprites": [{"name": "a", "shape": "png", "path": "/etc/passwd"}]})",
        R"({"sprites": [{"name": "ok", "shape": "rect"}, {"name": "b", "size": [-1, 2]}]})",
        R"({"sprites": [{"name": "a", "shape": "circle", "edge": {"width": -1, "colour": "#000"}}]})",
        R"({"sprites": [{"name": "a", "shape": "circle", "edge": {"width": 2}}]})",
    };
    for (const char* text : bad) {
        // A fresh string for each document, so that a message left by an earlier one can't satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(r.LoadJson(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(r.Find("ok"), nullptr);  // a bad document adds nothing
    EXPECT_EQ(r.Count(), 5u);
    // Add checks the path as well, without any JSON. This one starts in a plain folder but ends
    // one level above where it began.
    Sprite climbing;
    climbing.name = "x";
    climbing.shape = Sprite::Shape::Png;
    climbing.path = "a/../../b.png";
    EXPECT_FALSE(r.Add(climbing));
}

TEST(SpriteRegistryTest, ShapesCoverWhatTheyDraw) {
    SpriteRegistry r;
    ASSERT_TRUE(r.LoadJson(kSprites));
    // Points are fractions of the sprite's size. (0.05, 0.05) lies about 0.64 from the centre,
    // outside the circle's radius of 0.5.
    const Sprite& dot = *r.Find("UI/Common/dot");
    EXPECT_EQ(r.AlphaAt(dot, {0.5f, 0.5f}), 1.0f);
    EXPECT_EQ(r.AlphaAt(dot, {0.05f, 0.05f}), 0.0f);  // a corner outside the circle
    // On the 200 x 80 button (0.01, 0.02) is the point (2, 1.6), about 26 from the corner circle's
    // centre at (20, 20) and so beyond its radius of 20. Halfway along the side there is no corner
    // to cut it.
    const Sprite& button = *r.Find("UI/Common/btn_green");
    EXPECT_EQ(r.AlphaAt(button, {0.01f, 0.02f}), 0.0f);  // cut off by the rounded corner
    EXPECT_EQ(r.AlphaAt(button, {0.5f, 0.02f}), 1.0f);
}

// Images and builder share one registry, which holds kSprites for each test. The options keep the
// addresses of the registry and the measurer, so these must live as long as the options are used.
class UiRenderTest : public UiFixture {
  protected:
    void SetUp() override {
        root = MakeRootCanvas("UIRoot")->GetGameObject();
        // A fatal failure here keeps the test body from running, so the tests may rely on the
        // sprites being there.
        ASSERT_TRUE(sprites.LoadJson(kSprites));
        options.sprites = &sprites;
        options.measurer = &measurer;
    }
    // The image gets the registry itself, since native size and hit tests ask the image and not
    // the builder. The object is named after its sprite.
    Image* MakeSpriteImage(const std::string& sprite, glm::vec2 centre, glm::vec2 size) {
        auto* img = MakeImage(sprite, root, centre, size)->GetComponent<Image>();
        img->SetRegistry(&sprites);
        img->SetSprite(sprite);
        return img;
    }
    // Makes a new list on each call from the scene and options as they are now, so a test can
    // change either and build again.
    RenderList Build() {
        RenderList list;
        UiRenderBuilder::Build(scene, list, options);
        return list;
    }
    GameObject* root = nullptr;
    SpriteRegistry sprites;
    FixedMeasurer measurer;
    UiRenderOptions options;
};

TEST_F(UiRenderTest, ImagesBecomeSpritesAndQuadsInTargetPixels) {
    Image* green = MakeSpriteImage("UI/Common/btn_green", {0, 100}, {100, 40});
    green->SetColour({1, 1, 1, 0.5f});
    MakeImage("Plain", root, {-300, -600}, {50, 50})
        ->GetComponent<Image>()
        ->SetColour({0, 0, 1, 1});
    RenderList list = Build();
    // The image with a sprite comes out as a UiSprite and the one without as a UiQuad, in the
    // order they were made.
    ASSERT_EQ(list.Ui().size(), 2u);
    const auto& s = std::get<UiSprite>(list.Ui()[0].item);
    EXPECT_EQ(s.shape, SpriteShape::RoundedRect);
    // The sprite's green times the image's tint: the alpha is 1 x 0.5.
    EXPECT_EQ(s.colour, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_NEAR(s.cornerRadius, 10.0f, 1e-4f);  // 20 at 80 high, drawn 40 high
    EXPECT_NEAR(s.edgeWidth, 2.0f, 1e-4f);      // the edge scales alike
    EXPECT_NEAR(s.edgeColour.a, 128.0f / 255.0f, 1e-5f);
    // Centre (375, 767) from the bottom: 100 x 40 from the top-left at (325, 1334-787).
    EXPECT_NEAR(s.rect.x, 325.0f, 1e-3f);
    EXPECT_NEAR(s.rect.y, 547.0f, 1e-3f);
    EXPECT_NEAR(s.rect.width, 100.0f, 1e-3f);
    const auto& q = std::get<UiQuad>(list.Ui()[1].item);
    EXPECT_EQ(q.colour, glm::vec4(0, 0, 1, 1));
    // The centre is 667 - 600 = 67 from the bottom and the top edge 25 above it, which is 1242
    // from the top.
    EXPECT_NEAR(q.rect.y, 1334.0f - 67.0f - 25.0f, 1e-3f);
}

TEST_F(UiRenderTest, GlyphBadgeSitsInTheLowerRightCorner) {
    sprites.LoadJson(R"({"sprites": [{"name": "man_03", "shape": "glyph", "glyph": "W",
        "badge": "3", "badgeColour": "#2060C0"}]})");
    MakeSpriteImage("man_03", {0, 0}, {100, 100});
    RenderList list = Build();
    ASSERT_EQ(list.Ui().size(), 3u);  // the glyph, the disc, its text
    const auto& disc = std::get<UiSprite>(list.Ui()[1].item);
    EXPECT_EQ(disc.shape, SpriteShape::Circle);
    EXPECT_NEAR(disc.colour.b, 0xC0 / 255.0f, 1e-5f);
    // The glyph is drawn from (325, 617) to (425, 717) from the top-left; the disc takes its
    // lower right corner.
    EXPECT_NEAR(disc.rect.x + disc.rect.width, 425.0f, 1e-3f);
    EXPECT_NEAR(disc.rect.y + disc.rect.height, 717.0f, 1e-3f);
    // The disc takes 46 of the glyph's 100, so it starts at (379, 671).
    EXPECT_NEAR(disc.rect.width, 46.0f, 1e-3f);
    EXPECT_EQ(std::get<UiText>(list.Ui()[2].item).text, "3");
}

// The card is described as 100 x 100 and drawn once larger and once smaller; neither may scale its
// radius or edge, unlike the green button above.
TEST_F(UiRenderTest, FixedCornersKeepTheirRadiusOnAnySize) {
    MakeSpriteImage("UI/Common/card", {0, 0}, {600, 800});
    MakeSpriteImage("UI/Common/card", {0, 500}, {90, 60});
    RenderList list = Build();
    ASSERT_EQ(list.Ui().size(), 2u);
    for (const auto& element : list.Ui()) {
        const auto& s = std::get<UiSprite>(element.item);
        EXPECT_NEAR(s.cornerRadius, 12.0f, 1e-4f);
        EXPECT_NEAR(s.edgeWidth, 3.0f, 1e-4f);
    }
}

TEST_F(UiRenderTest, FillGreyNativeSizeAndGlyph) {
    Image* bar = MakeSpriteImage("UI/Common/btn_green", {0, 0}, {200, 20});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    bar->SetGrey(true);
    Image* star = MakeSpriteImage("UI/Icon/star", {0, 200}, {10, 10});
    star->SetNativeSize();  // no size in the description: stays
    EXPECT_EQ(star->GetRectTransform()->SizeDelta(), glm::vec2(10, 10));
    Image* coin = MakeSpriteImage("UI/Icon/coin", {0, -200}, {10, 10});
    coin->SetNativeSize();
    EXPECT_EQ(coin->GetRectTransform()->SizeDelta(), glm::vec2(32, 32));

    RenderList list = Build();
    ASSERT_EQ(list.Ui().size(), 3u);
    const auto& s = std::get<UiSprite>(list.Ui()[0].item);
    // A quarter of 200, starting at the bar's left edge, 375 - 100.
    EXPECT_NEAR(s.rect.width, 50.0f, 1e-3f);
    EXPECT_NEAR(s.rect.x, 275.0f, 1e-3f);  // filled from the left
    // Grey is the brightness of the colour, and pure green has a weight of 0.587 in it.
    EXPECT_NEAR(s.colour.r, 0.587f, 1e-4f);
    EXPECT_EQ(s.colour.r, s.colour.g);
    const auto& glyph = std::get<UiText>(list.Ui()[1].item);
    EXPECT_EQ(glyph.text, "★");
    EXPECT_EQ(glyph.align, TextAlign::Center);
    const auto& png = std::get<UiSprite>(list.Ui()[2].item);
    EXPECT_EQ(png.shape, SpriteShape::Png);
    EXPECT_EQ(png.path, "resources/ui/coin.png");

    bar->SetFillOrigin(1);
    // Amounts above 1 are held at 1.
    bar->SetFillAmount(2.0f);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(UiRenderTest, ShapeHitTestLetsCornersThrough) {
    Image* under = MakeSpriteImage("UI/Common/btn_green", {0, 0}, {64, 64});
    Image* dot = MakeSpriteImage("UI/Common/dot", {0, 0}, {64, 64});
    // The dot lies on top, being made later. (30, 30) is about 42 from the centre, outside its
    // radius of 32, so its alpha there is 0, below the threshold, and the hit falls through to the
    // image under it.
    dot->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(eventSystem->RaycastAll(ScreenAt({0, 0})).front().graphic.Get(), dot);
    EXPECT_EQ(eventSystem->RaycastAll(ScreenAt({30, 30})).front().graphic.Get(), under);
}

TEST_F(UiRenderTest, RawImageDrawsItsTextureAndGroupsFadeTheirChildren) {
    auto* raw = MakeRect("rawImg_scene", root, {0, 0}, {100, 100})->AddComponent<RawImage>();
    raw->SetTexture("cutscene");
    // Stands in for the renderer's lookup from name to texture id; 0 means no texture.
    options.textures = [](const std::string& name) { return name == "cutscene" ? 7u : 0u; };
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    RenderList list = Build();
    ASSERT_EQ(list.Ui().size(), 1u);
    // A copy, not a reference: q is assigned again below from lists that are gone at the end of
    // their statement.
    auto q = std::get<UiQuad>(list.Ui()[0].item);
    EXPECT_EQ(q.texture, 7u);
    EXPECT_EQ(q.colour.a, 0.5f);
    EXPECT_EQ(q.renderTexture, 0);
    auto shown = std::make_unique<RenderTexture>(128, 64, 16);
    // The image gets a plain pointer and the test stays the owner. Setting it clears the texture
    // name, so that one source is shown at a time.
    raw->SetRenderTexture(shown.get());
    EXPECT_TRUE(raw->TextureName().empty());
    group->SetAlpha(0.0f);  // invisible: nothing is drawn, but it still takes the pointer
    EXPECT_TRUE(Build().Ui().empty());
    EXPECT_FALSE(eventSystem->RaycastAll(ScreenAt({0, 0})).empty());
    group->SetAlpha(1.0f);
    q = std::get<UiQuad>(Build().Ui()[0].item);
    EXPECT_EQ(q.texture, 0u);
    EXPECT_EQ(q.renderTexture, shown->Id());
    // A deleted render texture leaves a plain rectangle.
    shown.reset();
    // The image must notice the deletion by itself, as nobody told it to let go.
    EXPECT_EQ(raw->GetRenderTexture(), nullptr);
    q = std::get<UiQuad>(Build().Ui()[0].item);
    EXPECT_EQ(q.renderTexture, 0);
    EXPECT_EQ(q.texture, 0u);
    raw->SetTexture("cutscene");
    EXPECT_EQ(std::get<UiQuad>(Build().Ui()[0].item).texture, 7u);
}

TEST_F(UiRenderTest, PanelLayoutsBuildFromTemplates) {
    RegisterUiComponents();
    RegisterUiComponents();  // twice is harmless
    // References such as "scrollview/Content" are paths from the panel's root, also when the
    // component sits deeper, as the toggle under Tabs does. The button lists its RectTransform
    // after Image and Button, so the layout also covers that order.
    const char* layout = R"({
      "name": "UIShopLayer",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}},
        {"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": 600}},
        {"type": "GraphicRaycaster"}
      ],
      "children": [
        {"name": "btn_buy", "components": [
          {"type": "Image", "fields": {"sprite": "UI/Common/btn_green", "colour": [1, 1, 1, 1]}},
          {"type": "Button", "fields": {"interactable": true}},
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}}],
         "children": [
          {"name": "txt_price", "components": [
            {"type": "Text", "fields": {"text": "<color=#FFFF00>100</color>", "fontSize": 30,
                                        "alignment": "MiddleCenter"}}]}]},
        {"name": "Tabs", "components": [{"type": "ToggleGroup"}], "children": [
          {"name": "Build", "components": [{"type": "Toggle",
            "fields": {"group": {"ref": "Tabs"}, "isOn": true}}]}]},
        {"name": "scrollview", "components": [
          {"type": "ScrollRect", "fields": {"content": {"ref": "scrollview/Content"},
                                            "horizontal": false, "movementType": "Clamped"}}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}
      ]})";
    std::string error;
    auto tpl = Template::Parse(layout, &error);
    ASSERT_TRUE(tpl) << error;
    // Begins after parsing, so the counts below cover what Instantiate logs, where an unknown type
    // or field would be expected to show.
    LogCapture log;
    GameObject* panel = Instantiate(*tpl, &root->GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(panel->GetComponent<Canvas>()->EffectiveSortingOrder(), 600);
    auto* buy = panel->GetTransform().Find("btn_buy")->GetGameObject().GetComponent<Button>();
    ASSERT_NE(buy, nullptr);
    auto* price =
        panel->GetTransform().Find("btn_buy/txt_price")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(price->Alignment(), Text::Anchor::MiddleCenter);
    // The three digits of "100"; the colour tags are not counted.
    EXPECT_EQ(price->CharacterCount(), 3);
    auto* tab = panel->GetTransform().Find("Tabs/Build")->GetGameObject().GetComponent<Toggle>();
    EXPECT_NE(tab->Group(), nullptr);
    auto* scroll =
        panel->GetTransform().Find("scrollview")->GetGameObject().GetComponent<ScrollRect>();
    EXPECT_NE(scroll->Content(), nullptr);
    EXPECT_FALSE(scroll->Horizontal());

    int bought = 0;
    buy->OnClick().AddListener([&] { ++bought; });
    // The panel fills the root and the button sits in its middle, so the screen's centre hits it.
    // The click is scripted input and needs frames to run before the count is read.
    script.Click(ScreenAt({0, 0}));
    Frames(2);
    EXPECT_EQ(bought, 1);
}

}  // namespace
}  // namespace engine::ui::test
