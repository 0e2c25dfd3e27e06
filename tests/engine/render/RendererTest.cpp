// Draws real frames through OpenGL (headless: SDL's offscreen driver and Mesa's llvmpipe) and
// checks pixels. No GL context is a failure, not a skip.
#include <unistd.h>
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kTolerance = 6;

// A folder of the running test's own, made empty at the start and removed with what it holds
// when the test ends, so no run leaves pictures behind in the temporary folder.
class TestDir {
  public:
    TestDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("halvornix_render_") + std::to_string(::getpid()) + "_" +
                 info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

glm::ivec3 ToBytes(const glm::vec3& c) {
    return glm::ivec3(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// What the mesh shader gives a surface of the colour facing the normal.
glm::ivec3 Lit(const glm::vec4& colour, const glm::vec3& normal, const DirectionalLight& light) {
    const float diffuse = std::max(glm::dot(normal, -glm::normalize(light.direction)), 0.0f);
    return ToBytes(glm::vec3(colour) *
                   (glm::vec3(light.ambient) + light.colour * light.intensity * diffuse));
}

::testing::AssertionResult Near(const Image& image, glm::vec2 at, glm::ivec3 expected,
                                int tolerance = kTolerance) {
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the picture";
    }
    const glm::ivec3 got(glm::ivec4(image.Pixel(x, y)));
    const glm::ivec3 diff = glm::abs(got - expected);
    if (diff.x > tolerance || diff.y > tolerance || diff.z > tolerance) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << got.x << "," << got.y << "," << got.z
               << ", expected " << expected.x << "," << expected.y << "," << expected.z;
    }
    return ::testing::AssertionSuccess();
}

// Pixels in the rectangle that are much darker than the colour around them.
int DarkPixels(const Image& image, const UiRect& r, glm::ivec3 background) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const glm::ivec3 p(glm::ivec4(image.Pixel(x, y)));
            if (background.x + background.y + background.z - (p.x + p.y + p.z) > 200) {
                ++count;
            }
        }
    }
    return count;
}

TEST(ScreenshotTest, DemoSceneHasTheSizeAndColoursAtKnownPlaces) {
    const TestDir dir;
    const auto path = (dir.Path() / "demo.png").string();
    std::string error;
    const RenderList list = DemoScene::Build();
    const Camera camera = DemoScene::MainCamera();
    ASSERT_EQ(list.Meshes().size(), 1u + 1000u);
    ASSERT_TRUE(Screenshot::Write(list, camera, path, {}, &error)) << error;
    const auto image = Image::LoadPng(path, &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->Width(), 750);
    ASSERT_EQ(image->Height(), 1334);

    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(*image, {375, 40}, ToBytes(DemoScene::SkyColour())));
    const glm::vec3 island = camera.WorldToScreen(DemoScene::IslandPoint(), 750, 1334);
    ASSERT_LT(island.y, DemoScene::PanelRect().y) << "the island sample is under the panel";
    EXPECT_TRUE(Near(*image, island, Lit(DemoScene::IslandColour(), up, list.light)));

    // The top of the middle block: a lit brick top, whichever of the brick colours it has.
    const glm::vec3 brick = camera.WorldToScreen(DemoScene::BrickTopPoint(), 750, 1334);
    bool brickColour = false;
    for (const MeshInstance& m : list.Meshes()) {
        if (m.mesh == MeshKind::Box && Near(*image, brick, Lit(m.colour, up, list.light))) {
            brickColour = true;
            break;
        }
    }
    EXPECT_TRUE(brickColour) << "no brick colour at " << brick.x << ", " << brick.y;

    const UiRect panel = DemoScene::PanelRect();
    EXPECT_TRUE(Near(*image, {panel.x + 35, panel.y + panel.height - 70},
                     ToBytes(DemoScene::PanelColour())));
    const UiRect button = DemoScene::ButtonRect();
    EXPECT_TRUE(Near(*image, {button.x + 25, button.y + button.height / 2},
                     ToBytes(DemoScene::ButtonColour())));
    // Both lines of text are drawn over the panel.
    const glm::ivec3 panelBytes = ToBytes(DemoScene::PanelColour());
    EXPECT_GT(DarkPixels(*image, DemoScene::EnglishRect(), panelBytes), 200);
    EXPECT_GT(DarkPixels(*image, DemoScene::ChineseRect(), panelBytes), 200);
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = RenderWindow::Create(settings, &error);
        ASSERT_NE(window, nullptr) << "no OpenGL 3.3 core context here: " << error;
        assets = dir.Path();
        RendererSettings rendererSettings;
        rendererSettings.assetsRoot = assets.string();
        renderer = Renderer::Create(rendererSettings, &error);
        ASSERT_NE(renderer, nullptr) << error;
        list.clearColour = glm::vec4(1.0f);
        camera.projection = Projection::Orthographic;
        camera.orthographicSize = 5.0f;
        camera.view = Camera::LookAt({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    }

    Image Render() {
        std::string error;
        Image image = renderer->RenderToImage(list, camera, kSize, kSize, &error);
        EXPECT_FALSE(image.Empty()) << error;
        return image;
    }

    glm::vec2 Screen(const glm::vec3& world) const {
        return glm::vec2(camera.WorldToScreen(world, kSize, kSize));
    }

    static constexpr int kSize = 200;
    TestDir dir;  // outlives the renderer that reads from it
    std::unique_ptr<RenderWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::filesystem::path assets;
    RenderList list;
    Camera camera;
};

TEST_F(RendererTest, InstancesHaveTheirOwnColourAndTransform) {
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    const glm::vec4 blue(0.1f, 0.2f, 0.9f, 1.0f);
    list.AddMesh(
        MeshInstance{MeshKind::Box, {-3.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {1, 1, 1}, red});
    // Four long on x, then turned a quarter round y: long on z instead.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    list.AddMesh(MeshInstance{MeshKind::Box, {2.0f, 0.0f, 0.0f}, quarter, {4, 1, 1}, blue});
    const Image image = Render();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(image, Screen({-3.0f, 0.5f, 0.0f}), Lit(red, up, list.light)));
    EXPECT_TRUE(Near(image, Screen({2.0f, 0.5f, 1.6f}), Lit(blue, up, list.light)));
    EXPECT_TRUE(Near(image, Screen({2.0f, 0.5f, -1.6f}), Lit(blue, up, list.light)));
    EXPECT_TRUE(Near(image, Screen({3.6f, 0.5f, 0.0f}), glm::ivec3(255)));
    EXPECT_TRUE(Near(image, Screen({0.0f, 0.0f, 3.0f}), glm::ivec3(255)));
}

TEST_F(RendererTest, EveryMeshKindDrawsAndFacesTheLight) {
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Cone,
                              MeshKind::Plane};
    const glm::vec4 colour(0.2f, 0.8f, 0.4f, 1.0f);
    for (MeshKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        list.Clear();
        list.AddMesh(
            MeshInstance{kind, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), {2, 2, 2}, colour});
        const Image image = Render();
        // Seen from straight above, the top of every mesh faces up (the cone's tip aside).
        const glm::vec2 at = Screen({0.0f, 0.0f, 0.0f});
        if (kind == MeshKind::Cone) {
            // Halfway down the slope, turned partly to the light: lit, and green.
            const glm::ivec3 p(
                glm::ivec4(image.Pixel(static_cast<int>(at.x) + 10, static_cast<int>(at.y))));
            EXPECT_NE(p, glm::ivec3(255));
            EXPECT_GT(p.y, p.x);
        } else {
            EXPECT_TRUE(Near(image, at, Lit(colour, {0.0f, 1.0f, 0.0f}, list.light)));
        }
        EXPECT_TRUE(Near(image, {2, 2}, glm::ivec3(255)));
    }
}

TEST_F(RendererTest, UiDrawsOverTheSceneBySortingOrderThenInsertion) {
    list.AddMesh(MeshInstance{
        MeshKind::Plane, {}, glm::quat(1, 0, 0, 0), {20, 1, 20}, glm::vec4(0, 0, 0, 1)});
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 green(0, 1, 0, 1);
    const glm::vec4 blue(0, 0, 1, 1);
    // Left overlap: red (order 5, first) beats green (order 1, later).
    list.AddQuad(5, UiQuad{{10, 10, 60, 60}, red});
    list.AddQuad(1, UiQuad{{40, 10, 60, 60}, green});
    // Right overlap: equal orders, the later one (blue) is on top.
    list.AddQuad(3, UiQuad{{110, 110, 60, 60}, green});
    list.AddQuad(3, UiQuad{{140, 110, 50, 60}, blue});
    const Image image = Render();
    EXPECT_TRUE(Near(image, {50, 40}, glm::ivec3(255, 0, 0), 0));
    EXPECT_TRUE(Near(image, {90, 40}, glm::ivec3(0, 255, 0), 0));
    EXPECT_TRUE(Near(image, {150, 140}, glm::ivec3(0, 0, 255), 0));
    EXPECT_TRUE(Near(image, {120, 140}, glm::ivec3(0, 255, 0), 0));
    // Elsewhere the 3D plane shows.
    EXPECT_TRUE(Near(image, {100, 190}, glm::ivec3(0), 0));
}

TEST_F(RendererTest, GeneratedShapesAndTranslucentColour) {
    list.AddSprite(
        0, UiSprite{{0, 0, 100, 100}, SpriteShape::Circle, "", 0.0f, glm::vec4(0, 0, 1, 1)});
    list.AddSprite(
        0,
        UiSprite{{100, 0, 100, 100}, SpriteShape::RoundedRect, "", 30.0f, glm::vec4(1, 0, 0, 1)});
    list.AddQuad(0, UiQuad{{0, 100, 100, 100}, glm::vec4(0, 0, 0, 0.5f)});
    const Image image = Render();
    EXPECT_TRUE(Near(image, {50, 50}, glm::ivec3(0, 0, 255), 1));
    EXPECT_TRUE(Near(image, {50, 3}, glm::ivec3(0, 0, 255), 1));
    EXPECT_TRUE(Near(image, {8, 8}, glm::ivec3(255), 1));  // outside the circle
    EXPECT_TRUE(Near(image, {150, 50}, glm::ivec3(255, 0, 0), 1));
    EXPECT_TRUE(Near(image, {150, 2}, glm::ivec3(255, 0, 0), 1));  // straight edge
    EXPECT_TRUE(Near(image, {103, 3}, glm::ivec3(255), 1));        // cut corner
    EXPECT_TRUE(Near(image, {50, 150}, glm::ivec3(128), 2));
}

TEST_F(RendererTest, EdgesDarkenABandInsideTheOutline) {
    UiSprite card{{0, 0, 100, 100}, SpriteShape::RoundedRect, "", 10.0f, glm::vec4(1, 0, 0, 1)};
    card.edgeWidth = 6.0f;
    card.edgeColour = glm::vec4(0, 0, 0, 0.5f);
    list.AddSprite(0, card);
    UiSprite dot{{100, 0, 100, 100}, SpriteShape::Circle, "", 0.0f, glm::vec4(0, 0, 1, 1)};
    dot.edgeWidth = 6.0f;
    dot.edgeColour = glm::vec4(0, 0, 0, 1);
    list.AddSprite(0, dot);
    const Image image = Render();
    EXPECT_TRUE(Near(image, {50, 50}, glm::ivec3(255, 0, 0), 1));  // fill
    EXPECT_TRUE(Near(image, {50, 2}, glm::ivec3(128, 0, 0), 2));   // edge: half black over red
    EXPECT_TRUE(Near(image, {2, 50}, glm::ivec3(128, 0, 0), 2));
    EXPECT_TRUE(Near(image, {150, 50}, glm::ivec3(0, 0, 255), 1));  // the circle's fill
    EXPECT_TRUE(Near(image, {150, 97}, glm::ivec3(0), 1));          // its edge
}

TEST_F(RendererTest, TexturedQuadsAndPngSpritesUnderTheAssetsRoot) {
    Image texture(2, 1);
    texture.SetPixel(0, 0, glm::u8vec4(255, 0, 0, 255));
    texture.SetPixel(1, 0, glm::u8vec4(0, 0, 255, 255));
    const TextureId id = renderer->CreateTexture(texture);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(renderer->TextureSize(id), glm::ivec2(2, 1));
    list.AddQuad(0, UiQuad{{0, 0, 100, 50}, glm::vec4(1), id});

    std::filesystem::create_directories(assets / "ui");
    ASSERT_TRUE(Image(4, 4, glm::u8vec4(0, 200, 0, 255)).SavePng((assets / "ui/dot.png").string()));
    list.AddSprite(0,
                   UiSprite{{0, 100, 50, 50}, SpriteShape::Png, "ui/dot.png", 0.0f, glm::vec4(1)});
    list.AddSprite(
        0, UiSprite{{100, 100, 50, 50}, SpriteShape::Png, "../outside.png", 0.0f, glm::vec4(1)});
    list.AddSprite(
        0, UiSprite{{150, 100, 50, 50}, SpriteShape::Png, "ui/missing.png", 0.0f, glm::vec4(1)});
    LogCapture log;
    const Image image = Render();
    // Linear filtering blends a little across the two texels.
    EXPECT_TRUE(Near(image, {25, 25}, glm::ivec3(255, 0, 0), 4));
    EXPECT_TRUE(Near(image, {75, 25}, glm::ivec3(0, 0, 255), 4));
    EXPECT_TRUE(Near(image, {25, 125}, glm::ivec3(0, 200, 0), 1));
    EXPECT_TRUE(Near(image, {125, 125}, glm::ivec3(255), 0));
    EXPECT_TRUE(Near(image, {175, 125}, glm::ivec3(255), 0));
    EXPECT_EQ(log.Count(LogLevel::Error, "leaves the assets root: ../outside.png"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "missing.png"), 1);
    // A failed sprite is reported once, not every frame.
    Render();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    renderer->DestroyTexture(id);
    EXPECT_EQ(renderer->TextureSize(id), glm::ivec2(0));
}

TEST_F(RendererTest, TextIsDrawnAlignedInsideItsRect) {
    UiText text;
    text.text = "你好 Hi";
    text.fontSize = 32;
    text.colour = glm::vec4(0, 0, 0, 1);
    text.rect = UiRect{0, 50, 200, 60};
    text.align = TextAlign::Center;
    list.AddText(0, text);
    const Image image = Render();
    int left = kSize;
    int right = -1;
    int top = kSize;
    int bottom = -1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (image.Pixel(x, y).r < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GE(top, 50);
    EXPECT_LT(bottom, 110);
    const int width = renderer->Fonts().MeasureWidth(text.text, 32);
    EXPECT_NEAR(right - left + 1, width, 6);
    EXPECT_NEAR((left + right) / 2.0, 100.0, 4.0);
    EXPECT_NEAR((top + bottom) / 2.0, 80.0, 8.0);
}

TEST_F(RendererTest, AScissorClipCutsSpritesAndTextsAtItsEdge) {
    // A text and a sprite that each reach past the bottom edge of a clip at y = 100.
    UiClip clip;
    clip.scissor = UiRect{0, 0, 200, 100};
    UiText text;
    text.text = "HHHH";
    text.fontSize = 60;
    text.colour = glm::vec4(0, 0, 0, 1);
    text.rect = UiRect{0, 70, 100, 60};  // glyphs from about y 75 to 125
    list.AddText(0, text, clip);
    list.AddSprite(
        0, UiSprite{{120, 60, 60, 80}, SpriteShape::RoundedRect, "", 4.0f, glm::vec4(0, 0, 1, 1)},
        clip);
    const Image image = Render();
    int textAbove = 0;
    int textBelow = 0;
    for (int y = 60; y < 140; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (image.Pixel(x, y).r < 128) {
                (y < 100 ? textAbove : textBelow) += 1;
            }
        }
    }
    EXPECT_GT(textAbove, 50);
    EXPECT_EQ(textBelow, 0);
    EXPECT_TRUE(Near(image, {150, 99}, glm::ivec3(0, 0, 255), 1));
    EXPECT_TRUE(Near(image, {150, 100}, glm::ivec3(255), 0));
    EXPECT_TRUE(Near(image, {150, 130}, glm::ivec3(255), 0));
}

TEST_F(RendererTest, AStencilTestDrawsInsideOrOutsideNestedMasks) {
    // Two nested masks: the outer one the left half, the inner one the top-left quarter.
    const std::vector<UiRect> masks = {UiRect{0, 0, 100, 200}, UiRect{0, 0, 200, 100}};
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 blue(0, 0, 1, 1);
    // Red draws only outside the two masks together (value != 3), like an inverse mask.
    UiClip outside;
    outside.stencilMasks = masks;
    outside.compare = StencilCompare::NotEqual;
    outside.stencilRef = 3;
    outside.stencilReadMask = 3;
    list.AddQuad(0, UiQuad{{0, 0, 200, 200}, red}, outside);
    // Blue, drawn later over a strip at the bottom, only inside them (an ordinary mask).
    UiClip inside = outside;
    inside.compare = StencilCompare::Equal;
    list.AddQuad(1, UiQuad{{0, 50, 200, 20}, blue}, inside);
    // A plain quad after them is not affected by the stencil.
    list.AddQuad(2, UiQuad{{180, 180, 20, 20}, glm::vec4(0, 1, 0, 1)});
    const Image image = Render();
    EXPECT_TRUE(Near(image, {50, 20}, glm::ivec3(255), 0));         // inside both: no red
    EXPECT_TRUE(Near(image, {150, 20}, glm::ivec3(255, 0, 0), 0));  // inside one only
    EXPECT_TRUE(Near(image, {50, 150}, glm::ivec3(255, 0, 0), 0));
    EXPECT_TRUE(Near(image, {150, 150}, glm::ivec3(255, 0, 0), 0));
    EXPECT_TRUE(Near(image, {50, 60}, glm::ivec3(0, 0, 255), 0));
    EXPECT_TRUE(Near(image, {150, 60}, glm::ivec3(255, 0, 0), 0));
    EXPECT_TRUE(Near(image, {190, 190}, glm::ivec3(0, 255, 0), 0));
}

// Consecutive rectangles that share the clip and the texture (or sample none) are one draw;
// a change of texture or clip starts the next one, and the draw order stays as listed.
TEST_F(RendererTest, RunsOfRectanglesWithOneClipAndTextureAreOneDraw) {
    Image red(1, 1, glm::u8vec4(255, 0, 0, 255));
    const TextureId a = renderer->CreateTexture(red);
    const TextureId b = renderer->CreateTexture(red);
    UiClip scissorLeft;
    scissorLeft.scissor = UiRect{0, 0, 100, 200};
    UiClip scissorRight;
    scissorRight.scissor = UiRect{100, 0, 100, 200};
    UiClip masked;
    masked.stencilMasks = {UiRect{0, 0, 200, 200}, UiRect{0, 0, 200, 100}};
    masked.compare = StencilCompare::Equal;
    masked.stencilRef = 3;
    masked.stencilReadMask = 3;
    struct Case {
        const char* what;
        int draws;
        std::function<void(int)> add;  // adds the i-th of 100 elements
    };
    const std::vector<Case> cases = {
        {"plain quads, rounded rects and circles", 1,
         [&](int i) {
             const glm::vec4 colour(i % 2, 0, 1 - i % 2, 1);
             if (i % 3 == 0) {
                 list.AddQuad(0, UiQuad{{0, 0, 200, 200}, colour});
             } else {
                 list.AddSprite(
                     0, UiSprite{{0, 0, 200, 200},
                                 i % 3 == 1 ? SpriteShape::RoundedRect : SpriteShape::Circle,
                                 "",
                                 8.0f,
                                 colour});
             }
         }},
        {"texts between cards", 1,
         [&](int i) {
             if (i % 2 == 0) {
                 list.AddSprite(0, UiSprite{{0, 0, 200, 200},
                                            SpriteShape::RoundedRect,
                                            "",
                                            8.0f,
                                            glm::vec4(0, 0, 1, 1)});
             } else {
                 UiText text;
                 text.rect = UiRect{0, 0, 200, 200};
                 text.text = "label " + std::to_string(i);
                 text.fontSize = 12 + i % 5 * 4;
                 list.AddText(0, text);
             }
         }},
        {"quads of one texture with plain ones between", 1,
         [&](int i) {
             list.AddQuad(0, UiQuad{{0, 0, 200, 200}, glm::vec4(1), i % 2 == 0 ? a : 0});
         }},
        {"two textures in turn", 100,
         [&](int i) {
             list.AddQuad(0, UiQuad{{0, 0, 200, 200}, glm::vec4(1), i % 2 == 0 ? a : b});
         }},
        {"two scissor rectangles in turn", 100,
         [&](int i) {
             list.AddQuad(0, UiQuad{{0, 0, 200, 200}, glm::vec4(1)},
                          i % 2 == 0 ? scissorLeft : scissorRight);
         }},
        {"one stencil test: its two masks, then the run", 3,
         [&](int) {
             list.AddQuad(0, UiQuad{{0, 0, 200, 200}, glm::vec4(1)}, masked);
         }},
    };
    for (const Case& c : cases) {
        list.Clear();
        for (int i = 0; i < 100; ++i) {
            c.add(i);
        }
        // The first frame of new texts may draw what came before each growth of the atlas on
        // its own; the frames after it are counted.
        Render();
        Render();
        EXPECT_EQ(renderer->LastDrawCalls(), c.draws) << c.what;
    }

    // Within one draw the later rectangle is still on top: green over red on the left, red
    // over green on the right.
    list.Clear();
    const glm::vec4 r(1, 0, 0, 1);
    const glm::vec4 g(0, 1, 0, 1);
    list.AddQuad(0, UiQuad{{0, 0, 100, 200}, r});
    list.AddSprite(0, UiSprite{{0, 0, 100, 200}, SpriteShape::RoundedRect, "", 4.0f, g});
    list.AddSprite(0, UiSprite{{100, 0, 100, 200}, SpriteShape::RoundedRect, "", 4.0f, g});
    list.AddQuad(0, UiQuad{{100, 0, 100, 200}, r});
    const Image image = Render();
    EXPECT_EQ(renderer->LastDrawCalls(), 1);
    EXPECT_TRUE(Near(image, {50, 100}, glm::ivec3(0, 255, 0), 0));
    EXPECT_TRUE(Near(image, {150, 100}, glm::ivec3(255, 0, 0), 0));
}

// Texts share the pages of an atlas; a text given back leaves its room to later ones, so a
// second set of texts fits into the pages the first one made. Once every page is full, a text
// that finds no room takes a texture of its own. It, and a text drawn into room that others used
// before, look as they do in a fresh atlas; a text wider than a page is drawn too.
TEST_F(RendererTest, TextsDrawTheSameFromAFreshOrAReusedAtlasPlace) {
    // The most pages the renderer keeps for its atlas.
    constexpr int kPageLimit = 4;
    const auto identical = [](const Image& a, const Image& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) {
            return false;
        }
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.Pixel(x, y) != b.Pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    UiText probe;
    probe.text = "Hi 你好 42";
    probe.fontSize = 32;
    probe.colour = glm::vec4(0.2f, 0.1f, 0.0f, 1.0f);
    probe.rect = UiRect{0, 50, 200, 60};
    probe.align = TextAlign::Center;
    // Taller than the texts that fill the pages, so no row of theirs takes it.
    UiText homeless;
    homeless.text = "Qj";
    homeless.fontSize = 150;
    homeless.colour = glm::vec4(0.0f, 0.1f, 0.3f, 1.0f);
    homeless.rect = UiRect{0, 0, 200, 200};
    list.AddText(0, probe);
    const Image fresh = Render();
    ASSERT_GT(DarkPixels(fresh, probe.rect, glm::ivec3(255)), 100);
    // The text that finds no room, as a renderer of its own draws it into its atlas.
    RenderList alone;
    alone.clearColour = list.clearColour;
    alone.AddText(0, homeless);
    Image homelessFresh;
    {
        RendererSettings settings;
        settings.assetsRoot = assets.string();
        std::string error;
        const auto other = Renderer::Create(settings, &error);
        ASSERT_NE(other, nullptr) << error;
        homelessFresh = other->RenderToImage(alone, camera, kSize, kSize, &error);
        ASSERT_EQ(other->TextAtlasPages(), 1);
    }
    ASSERT_GT(DarkPixels(homelessFresh, homeless.rect, glm::ivec3(255)), 1000);

    const RenderList empty;
    const auto evict = [&] {
        // Unused for 300 frames, texts are given back.
        for (int frame = 0; frame < 301; ++frame) {
            renderer->Draw(empty, camera, kSize, kSize);
        }
    };
    // Texts of one height, a row of a page each, drawn off the picture.
    const auto fill = [&](int first, int count) {
        list.Clear();
        for (int i = first; i < first + count; ++i) {
            UiText row;
            row.text = "WWWWWWW" + std::to_string(i);
            row.fontSize = 100;
            row.colour = glm::vec4(0, 0, 0, 1);
            row.rect = UiRect{500, 500, 200, 200};
            list.AddText(0, row);
        }
    };
    evict();
    fill(0, 20);
    renderer->Draw(list, camera, kSize, kSize);
    const int firstPages = renderer->TextAtlasPages();
    ASSERT_GT(firstPages, 0);
    ASSERT_LT(firstPages, kPageLimit);
    evict();
    fill(100, 20);
    renderer->Draw(list, camera, kSize, kSize);
    EXPECT_EQ(renderer->TextAtlasPages(), firstPages);
    evict();

    // More rows than the pages hold, then a text no row or page has room for.
    fill(200, 120);
    UiText wide;
    wide.text = std::string(60, 'M');
    wide.fontSize = 64;
    wide.rect = UiRect{500, 500, 200, 200};
    list.AddText(0, wide);
    list.AddText(0, homeless);
    EXPECT_TRUE(identical(Render(), homelessFresh));
    EXPECT_EQ(renderer->TextAtlasPages(), kPageLimit);
    evict();

    list.Clear();
    list.AddText(0, probe);
    EXPECT_TRUE(identical(Render(), fresh));
    EXPECT_EQ(renderer->TextAtlasPages(), kPageLimit);
}

TEST_F(RendererTest, RunTimePicturesAreUploadedAndFollowTheirChanges) {
    auto picture = std::make_shared<Texture2D>(Image(2, 2, glm::u8vec4(255, 0, 0, 255)));
    UiQuad quad{{0, 0, 100, 100}, glm::vec4(1)};
    quad.picture = picture;
    list.AddQuad(0, quad);
    EXPECT_TRUE(Near(Render(), {50, 50}, glm::ivec3(255, 0, 0), 1));
    ASSERT_TRUE(picture->SetPixels(Image(1, 1, glm::u8vec4(0, 0, 255, 255))));
    EXPECT_TRUE(Near(Render(), {50, 50}, glm::ivec3(0, 0, 255), 1));
}

// A red box near the top of the picture and a blue one near the bottom, drawn into a 128 x 64
// render texture, then shown by a UI quad in the frame.
TEST_F(RendererTest, RenderTexturesHoldTheirPictureAndShowUprightInTheUi) {
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
    RenderList inner;
    inner.clearColour = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    inner.light.ambient = 1.0f;
    inner.light.intensity = 0.0f;
    inner.AddMesh(MeshInstance{MeshKind::Box, {0, 0, -3}, glm::quat(1, 0, 0, 0), {4, 1, 2}, red});
    inner.AddMesh(MeshInstance{MeshKind::Box, {0, 0, 3}, glm::quat(1, 0, 0, 0), {4, 1, 2}, blue});
    std::string error;
    ASSERT_TRUE(renderer->DrawToRenderTexture(7, 128, 64, 24, inner, camera, &error)) << error;
    EXPECT_TRUE(renderer->HasRenderTexture(7));
    const Image picture = renderer->ReadRenderTexture(7);
    ASSERT_EQ(picture.Width(), 128);
    ASSERT_EQ(picture.Height(), 64);
    const auto at = [&](const glm::vec3& p) { return glm::vec2(camera.WorldToScreen(p, 128, 64)); };
    EXPECT_TRUE(Near(picture, at({0, 0.5f, -3}), glm::ivec3(255, 0, 0), 1));
    EXPECT_TRUE(Near(picture, at({0, 0.5f, 3}), glm::ivec3(0, 0, 255), 1));
    EXPECT_TRUE(Near(picture, {2, 2}, glm::ivec3(0, 255, 0), 0));

    UiQuad quad{{20, 40, 128, 64}, glm::vec4(1)};
    quad.renderTexture = 7;
    list.AddQuad(0, quad);
    UiQuad undrawn{{20, 140, 40, 40}, glm::vec4(0, 0, 0, 1)};
    undrawn.renderTexture = 8;  // never drawn into: draws nothing
    list.AddQuad(0, undrawn);
    const Image frame = Render();
    const glm::vec2 topBox = at({0, 0.5f, -3});
    const glm::vec2 bottomBox = at({0, 0.5f, 3});
    EXPECT_TRUE(Near(frame, glm::vec2(20, 40) + topBox, glm::ivec3(255, 0, 0), 4));
    EXPECT_TRUE(Near(frame, glm::vec2(20, 40) + bottomBox, glm::ivec3(0, 0, 255), 4));
    EXPECT_TRUE(Near(frame, {24, 44}, glm::ivec3(0, 255, 0), 4));
    EXPECT_TRUE(Near(frame, {40, 160}, glm::ivec3(255), 0));
    // The render texture keeps its picture from one frame to the next.
    EXPECT_TRUE(Near(renderer->ReadRenderTexture(7), at({0, 0.5f, -3}), glm::ivec3(255, 0, 0), 1));

    const TextureId colour = renderer->RenderTextureColour(7);
    ASSERT_NE(colour, 0u);
    renderer->DestroyTexture(colour);  // not the caller's to destroy: kept
    EXPECT_EQ(renderer->TextureSize(colour), glm::ivec2(128, 64));
    renderer->ReleaseRenderTexture(7);
    renderer->ReleaseRenderTexture(7);  // twice is harmless
    EXPECT_FALSE(renderer->HasRenderTexture(7));
    EXPECT_TRUE(renderer->RenderTextureIds().empty());
    EXPECT_EQ(renderer->TextureSize(colour), glm::ivec2(0));
    EXPECT_TRUE(renderer->ReadRenderTexture(7).Empty());
    // Shown after its release it draws nothing.
    EXPECT_TRUE(Near(Render(), glm::vec2(20, 40) + topBox, glm::ivec3(255), 0));
}

// Two boxes in one place, the nearer one listed first: with a depth buffer the nearer one is
// seen, without one the last one drawn.
TEST_F(RendererTest, RenderTexturesHaveTheDepthBufferTheyAskFor) {
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    RenderList inner;
    inner.light.ambient = 1.0f;
    inner.light.intensity = 0.0f;
    inner.AddMesh(MeshInstance{MeshKind::Box, {0, 2, 0}, glm::quat(1, 0, 0, 0), {2, 1, 2}, green});
    inner.AddMesh(MeshInstance{MeshKind::Box, {0, 0, 0}, glm::quat(1, 0, 0, 0), {2, 1, 2}, red});
    const struct {
        int depth;
        glm::ivec3 seen;
    } cases[] = {{0, {255, 0, 0}}, {16, {0, 255, 0}}, {24, {0, 255, 0}}, {32, {0, 255, 0}}};
    std::string error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // The same id at another depth makes its target again.
        ASSERT_TRUE(renderer->DrawToRenderTexture(3, 64, 64, c.depth, inner, camera, &error))
            << error;
        EXPECT_TRUE(Near(renderer->ReadRenderTexture(3), {32, 32}, c.seen, 1));
    }
    EXPECT_EQ(renderer->RenderTextureIds().size(), 1u);
    EXPECT_FALSE(renderer->DrawToRenderTexture(4, 64, 64, 8, inner, camera, &error));
    EXPECT_NE(error.find("depth"), std::string::npos) << error;
    EXPECT_FALSE(renderer->DrawToRenderTexture(4, 0, 64, 24, inner, camera, &error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_FALSE(renderer->HasRenderTexture(4));
}

TEST_F(RendererTest, BadTargetSizeOrPathIsAnError) {
    std::string error;
    EXPECT_TRUE(renderer->RenderToImage(list, camera, 0, 100, &error).Empty());
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    LogCapture log;
    EXPECT_FALSE(
        Screenshot::Write(*renderer, list, camera, "/nonexistent/shot.png", 10, 10, &error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos) << error;
    // The caller takes the error and says it: one line, not two.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Screenshot]"), 0);
    EXPECT_FALSE(Screenshot::Write(*renderer, list, camera, "/nonexistent/shot.png", 10, 10));
    EXPECT_EQ(log.Count(LogLevel::Error, "[Screenshot]"), 1);
    // A good path after a bad one still works, at another size.
    const auto path = (assets / "small.png").string();
    ASSERT_TRUE(Screenshot::Write(*renderer, list, camera, path, 30, 20, &error)) << error;
    const auto image = Image::LoadPng(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 20);
    EXPECT_TRUE(Near(*image, {5, 5}, glm::ivec3(255), 0));
}

TEST_F(RendererTest, MissingFontIsAClearError) {
    RendererSettings settings;
    settings.fontPath = "/nonexistent/ui-font.ttc";
    std::string error;
    EXPECT_EQ(Renderer::Create(settings, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/ui-font.ttc"), std::string::npos) << error;
    EXPECT_NE(error.find("fontPath"), std::string::npos) << error;
}

TEST(RendererNoContextTest, CreateWithoutAContextFails) {
    std::string error;
    EXPECT_EQ(Renderer::Create({}, &error), nullptr);
    EXPECT_NE(error.find("OpenGL"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
