// The opening cut-scene in the booted game's frame, written offscreen: its camera's picture
// fills the screen through the raw image and the dialog box reads over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/LoadingController.h"
#include "core/UIMgr.h"
#include "engine/anim/Director.h"
#include "engine/assets/AssetManager.h"
#include "engine/render/Image.h"
#include "engine/template/Template.h"
#include "engine/view/Frontend.h"
#include "engine/view/SceneRenderer.h"
#include "ui/UIDialogLayer.h"
#include "world/HouseRenderList.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class CutSceneScreenshotTest : public BootFixture {};

TEST_F(CutSceneScreenshotTest, TheOpeningCutSceneShowsWithItsDialog) {
    // Kept after the test (the temporary folder of the test run) to be looked at.
    const fs::path shot = fs::path(::testing::TempDir()) / "hx_opening_cutscene.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 30.0);
    // House shapes are drawn through the scene renderer's provider, as the executable adds it.
    const int provider = engine::SceneRenderer::AddMeshProvider(HouseRenderList::Provide);
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        app->Step(1.0 / 30.0);
    }
    ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    StopTutorial();  // the cut scene opens the dialog itself
    std::string error;
    engine::AssetPtr asset = engine::AssetManager::Instance().Fetch(
        engine::AssetRequest::FromBundle(LoadingController::kOpeningCutSceneBundle,
                                         LoadingController::kOpeningCutScene),
        &error);
    ASSERT_NE(asset, nullptr) << error;
    std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes(), &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* cutScene = engine::Instantiate(*tpl, app->GetScene());
    ASSERT_NE(cutScene, nullptr);
    for (int i = 0; i < 30 * 5 && UIMgr::GetPanel(UIDialogLayer::NAME) == nullptr; ++i) {
        app->Step(1.0 / 30.0);
    }
    ASSERT_NE(UIMgr::GetPanel(UIDialogLayer::NAME), nullptr);
    // Shown after its opening clip, then slid in.
    for (int i = 0; i < 30 && !UIMgr::GetPanel(UIDialogLayer::NAME)->GetGameObject()->ActiveSelf();
         ++i) {
        app->Step(1.0 / 30.0);
    }
    for (int i = 0; i < 12; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(cutScene->GetComponent<engine::Director>()->State(),
              engine::Director::PlayState::Paused);
    const bool written = frontend->WriteScreenshot(shot.string(), &error);
    engine::SceneRenderer::RemoveMeshProvider(provider);
    ASSERT_TRUE(written) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->Width(), 750);
    ASSERT_EQ(image->Height(), 1334);
    // The dialog box near the bottom, in its light colour.
    EXPECT_GT(CountNear(*image, 40, 1000, 710, 1300, glm::ivec3(250, 245, 230), 20), 50000);
    // The HUD's rank button (its yellow) is covered by the cut-scene's picture.
    EXPECT_LT(CountNear(*image, 30, 360, 150, 480, glm::ivec3(243, 190, 50), 30), 100);
}

}  // namespace
}  // namespace hx::testing
