// Cameras with a target render texture draw into it before the screen's frame, and a RawImage
// shows it. Real GL frames (headless: SDL's offscreen driver and llvmpipe).
#include <gtest/gtest.h>
#include <unistd.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SceneRenderer.h"

namespace engine {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr int kBoxLayer = 8;
const glm::ivec3 kRed(255, 0, 0);
const glm::ivec3 kGreen(0, 255, 0);
const glm::ivec3 kWhite(255, 255, 255);

::testing::AssertionResult Near(const Image& image, int x, int y, glm::ivec3 expected,
                                int tolerance = 2) {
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

// A red box at the origin seen by a camera into a 128 x 64 texture with a green background; the
// main camera looks away from it into a white sky; a RawImage at (20, 30) from the top-left
// shows the texture at its own size.
class RenderTextureCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        window = RenderWindow::Create(settings, &error);
        ASSERT_NE(window, nullptr) << "no OpenGL 3.3 core context here: " << error;
        renderer = Renderer::Create({}, &error);
        ASSERT_NE(renderer, nullptr) << error;
        Screen::Instance().SetSize(kWidth, kHeight);
        SceneCamera::SetScreenSize(kWidth, kHeight);

        view.Settings().clearColour = glm::vec4(1.0f);
        view.Settings().light.ambient = 1.0f;  // flat colours
        view.Settings().light.intensity = 0.0f;

        GameObject* box = scene.CreateObject("box");
        box->SetLayer(kBoxLayer);
        auto* mesh = box->AddComponent<MeshRenderer>();
        mesh->SetMesh(MeshKind::Box);
        mesh->SetColour(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

        GameObject* main = scene.CreateObject("Main Camera");
        main->SetTag(SceneCamera::kMainCameraTag);
        main->GetTransform().SetPosition({0, 0, -5});
        main->GetTransform().LookAt(glm::vec3(0, 0, -10));
        mainCamera = main->AddComponent<SceneCamera>();

        GameObject* eye = scene.CreateObject("Texture Camera");
        eye->GetTransform().SetPosition({0, 0, -5});
        eye->GetTransform().LookAt(glm::vec3(0, 0, 0));
        textureCamera = eye->AddComponent<SceneCamera>();
        textureCamera->SetFieldOfView(40.0f);
        textureCamera->SetBackgroundColour(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        GameObject* image = scene.CreateObject("raw", &canvas->GetTransform());
        auto* rt = image->AddComponent<ui::RectTransform>();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({20, -30});
        rt->SetSizeDelta({128, 64});
        raw = image->AddComponent<ui::RawImage>();
    }
    void TearDown() override {
        RenderTexture::ClearTemporaryPool();
        Screen::Instance().Reset();
    }

    Image Frame() {
        view.Collect(scene);
        std::string error;
        Image frame = view.RenderToImage(*renderer, kWidth, kHeight, &error);
        EXPECT_FALSE(frame.Empty()) << error;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return frame;
    }

    std::unique_ptr<RenderWindow> window;
    std::unique_ptr<Renderer> renderer;
    SimulatedClock clock;
    Time time{clock};
    Scene scene{time};
    SceneRenderer view;
    SceneCamera* mainCamera = nullptr;
    SceneCamera* textureCamera = nullptr;
    ui::RawImage* raw = nullptr;
};

TEST_F(RenderTextureCameraTest, DrawsTheBoxIntoItsTextureAndARawImageShowsIt) {
    RenderTexture texture(128, 64, 24);
    textureCamera->SetTargetTexture(&texture);
    raw->SetRenderTexture(&texture);
    const Image frame = Frame();
    ASSERT_EQ(view.TexturePasses().size(), 1u);
    EXPECT_EQ(view.UsedCamera(), mainCamera);

    const Image picture = renderer->ReadRenderTexture(texture.Id());
    ASSERT_EQ(picture.Width(), 128);
    ASSERT_EQ(picture.Height(), 64);
    EXPECT_TRUE(Near(picture, 64, 32, kRed));
    EXPECT_TRUE(Near(picture, 3, 3, kGreen));
    EXPECT_TRUE(Near(picture, 124, 60, kGreen));
    EXPECT_NE(texture.NativeTexture(), 0u);
    EXPECT_EQ(renderer->TextureSize(texture.NativeTexture()), glm::ivec2(128, 64));

    // The main camera looks away from the box: the red comes from the RawImage alone.
    EXPECT_TRUE(Near(frame, 20 + 64, 30 + 32, kRed, 4));
    EXPECT_TRUE(Near(frame, 20 + 3, 30 + 3, kGreen, 4));
    EXPECT_TRUE(Near(frame, 20 + 124, 30 + 60, kGreen, 4));
    EXPECT_TRUE(Near(frame, 10, 20, kWhite, 0));
    EXPECT_TRUE(Near(frame, 20 + 64, 30 + 80, kWhite, 0));
    EXPECT_TRUE(Near(frame, 200, 300, kWhite, 0));

    // And in a written screenshot, drawn as the front end draws one.
    const auto path = std::filesystem::temp_directory_path() /
                      ("halvornix_rtex_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(view.DrawTextures(*renderer));
    std::string error;
    ASSERT_TRUE(Screenshot::Write(*renderer, view.List(), view.RenderCamera(), path.string(),
                                  kWidth, kHeight, &error))
        << error;
    const auto shot = Image::LoadPng(path.string(), &error);
    std::filesystem::remove(path);
    ASSERT_TRUE(shot.has_value()) << error;
    EXPECT_TRUE(Near(*shot, 20 + 64, 30 + 32, kRed, 4));
    EXPECT_TRUE(Near(*shot, 20 + 3, 30 + 3, kGreen, 4));
}

// Two cameras into one texture draw in their order: the first clears it to its background, the
// second draws over it (here nothing of its own: its culling mask takes nothing).
TEST_F(RenderTextureCameraTest, SeveralCamerasDrawIntoOneTextureAndOnlyTheFirstClears) {
    RenderTexture texture(128, 64, 24);
    textureCamera->SetTargetTexture(&texture);
    GameObject* second = scene.CreateObject("Second Camera");
    second->GetTransform().SetPosition({0, 0, -5});
    second->GetTransform().LookAt(glm::vec3(0, 0, 0));
    auto* overlay = second->AddComponent<SceneCamera>();
    overlay->SetBackgroundColour(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    overlay->SetCullingMask(LayerMask::Nothing());
    overlay->SetTargetTexture(&texture);
    Frame();
    ASSERT_EQ(view.TexturePasses().size(), 2u);
    EXPECT_TRUE(view.TexturePasses()[0].list.clearColourBuffer);
    EXPECT_FALSE(view.TexturePasses()[1].list.clearColourBuffer);
    const Image picture = renderer->ReadRenderTexture(texture.Id());
    EXPECT_TRUE(Near(picture, 64, 32, kRed));
    EXPECT_TRUE(Near(picture, 3, 3, kGreen)) << "the second camera did not clear";

    // A camera into a texture of its own still clears it.
    RenderTexture own(32, 32, 0);
    overlay->SetTargetTexture(&own);
    Frame();
    ASSERT_EQ(view.TexturePasses().size(), 2u);
    EXPECT_TRUE(view.TexturePasses()[1].list.clearColourBuffer);
    EXPECT_TRUE(Near(renderer->ReadRenderTexture(own.Id()), 16, 16, glm::ivec3(0, 0, 255)));
}

// Only what the culling mask takes is drawn: without the box's layer the texture is all clear
// colour. A disabled camera draws nothing into its texture.
TEST_F(RenderTextureCameraTest, TheCullingMaskAndTheEnabledFlagDecideWhatIsDrawn) {
    const struct {
        const char* name;
        LayerMask mask;
        glm::ivec3 centre;
    } cases[] = {
        {"everything", LayerMask::Everything(), kRed},
        {"the box's layer", LayerMask::OfLayer(kBoxLayer), kRed},
        {"all but the box's layer", LayerMask(~(1u << kBoxLayer)), kGreen},
        {"nothing", LayerMask::Nothing(), kGreen},
    };
    RenderTexture texture(128, 64, 16);
    textureCamera->SetTargetTexture(&texture);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textureCamera->SetCullingMask(c.mask);
        Frame();
        const Image picture = renderer->ReadRenderTexture(texture.Id());
        EXPECT_TRUE(Near(picture, 64, 32, c.centre));
        EXPECT_TRUE(Near(picture, 3, 3, kGreen));
    }

    RenderTexture other(32, 32, 0);
    textureCamera->SetTargetTexture(&other);
    textureCamera->SetEnabled(false);
    Frame();
    EXPECT_TRUE(view.TexturePasses().empty());
    EXPECT_FALSE(renderer->HasRenderTexture(other.Id()));
    EXPECT_EQ(other.NativeTexture(), 0u);
}

// A main camera with a target texture draws into it and not onto the screen.
TEST_F(RenderTextureCameraTest, AMainCameraWithATextureLeavesTheScreenToTheFallback) {
    RenderTexture texture(64, 64, 24);
    mainCamera->SetTargetTexture(&texture);
    mainCamera->GetGameObject()->GetTransform().LookAt(glm::vec3(0, 0, 0));
    mainCamera->SetBackgroundColour(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    Frame();
    EXPECT_EQ(view.UsedCamera(), nullptr);
    EXPECT_TRUE(Near(renderer->ReadRenderTexture(texture.Id()), 32, 32, kRed));
    EXPECT_TRUE(Near(renderer->ReadRenderTexture(texture.Id()), 2, 2, glm::ivec3(0, 0, 255)));
}

// Released temporaries and deleted textures give their GPU textures back on the next frame; a
// temporary handed out again is made again when drawn.
TEST_F(RenderTextureCameraTest, ReleasingOrDeletingATextureFreesItOnTheGpu) {
    RenderTexture* temporary = RenderTexture::GetTemporary(128, 64, 24);
    ASSERT_NE(temporary, nullptr);
    const RenderTextureId tempId = temporary->Id();
    textureCamera->SetTargetTexture(temporary);
    Frame();
    const TextureId native = temporary->NativeTexture();
    ASSERT_NE(native, 0u);
    ASSERT_TRUE(renderer->HasRenderTexture(tempId));

    RenderTexture::ReleaseTemporary(temporary);
    Frame();  // the camera still names it, but a released texture is not drawn
    EXPECT_FALSE(renderer->HasRenderTexture(tempId));
    EXPECT_EQ(renderer->TextureSize(native), glm::ivec2(0));
    EXPECT_EQ(temporary->NativeTexture(), 0u);
    EXPECT_TRUE(renderer->RenderTextureIds().empty());

    EXPECT_EQ(RenderTexture::GetTemporary(128, 64, 24), temporary);
    Frame();
    EXPECT_TRUE(renderer->HasRenderTexture(tempId));
    EXPECT_TRUE(Near(renderer->ReadRenderTexture(tempId), 64, 32, kRed));

    auto own = std::make_unique<RenderTexture>(40, 20, 0);
    const RenderTextureId ownId = own->Id();
    textureCamera->SetTargetTexture(own.get());
    raw->SetRenderTexture(own.get());
    Frame();
    EXPECT_TRUE(renderer->HasRenderTexture(ownId));
    own.reset();
    const Image frame = Frame();
    EXPECT_FALSE(renderer->HasRenderTexture(ownId));
    EXPECT_TRUE(view.TexturePasses().empty());
    EXPECT_TRUE(Near(frame, 30, 40, kWhite, 0));  // the RawImage is now a plain white rectangle
    // The temporary is still held (not released): it keeps its GPU texture.
    EXPECT_TRUE(renderer->HasRenderTexture(tempId));
    RenderTexture::ClearTemporaryPool();
    Frame();
    EXPECT_TRUE(renderer->RenderTextureIds().empty());
}

// A world-space canvas seen through a texture camera (a name tag over a model) is drawn into
// that camera's texture, over its meshes, and left out of the screen's UI.
TEST_F(RenderTextureCameraTest, AWorldSpaceCanvasOfATextureCameraIsDrawnIntoItsTexture) {
    RenderTexture texture(128, 64, 24);
    textureCamera->SetTargetTexture(&texture);
    GameObject* tag = scene.CreateObject("tag");
    tag->GetTransform().SetPosition({0, 0, -1.5f});
    auto* tagRect = tag->AddComponent<ui::RectTransform>();
    tagRect->SetSizeDelta({0.5f, 0.5f});
    auto* canvas = tag->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::Canvas::RenderMode::WorldSpace);
    canvas->SetWorldCamera(textureCamera);
    GameObject* fill = scene.CreateObject("fill", &tag->GetTransform());
    auto* fillRect = fill->AddComponent<ui::RectTransform>();
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    fillRect->SetSizeDelta({0, 0});
    fill->AddComponent<ui::Image>()->SetColour(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));

    const Image frame = Frame();
    ASSERT_EQ(view.TexturePasses().size(), 1u);
    EXPECT_EQ(view.TexturePasses()[0].list.Ui().size(), 1u);
    const std::size_t screenUi = view.List().Ui().size();
    const Image picture = renderer->ReadRenderTexture(texture.Id());
    EXPECT_TRUE(Near(picture, 64, 32, glm::ivec3(0, 0, 255)));  // the tag over the box
    EXPECT_TRUE(Near(picture, 64, 2, kGreen));
    EXPECT_TRUE(Near(frame, kWidth / 2, kHeight / 2, kWhite, 0));

    // Once its camera draws onto the screen again, the same canvas is screen UI again.
    textureCamera->SetTargetTexture(nullptr);
    Frame();
    EXPECT_TRUE(view.TexturePasses().empty());
    EXPECT_EQ(view.List().Ui().size(), screenUi + 1);
}

}  // namespace
}  // namespace engine
