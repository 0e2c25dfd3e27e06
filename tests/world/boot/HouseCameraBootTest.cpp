// The booted game's house scene: a tap on the quick-build sign opens the quick-build board and
// swings the camera to the builder; a claimed step glides it to the middle brick and back while
// the bricks puff smoke; a drag pans within the borders and the wheel zooms along "CameraMap";
// a flight into the HUD menu lands; a builder portrait fills a raw image.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventListenerManager.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "engine/anim/Animator.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Image.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Frontend.h"
#include "tests/core/BootFixture.h"
#include "ui/UIQuickBuildLayer.h"
#include "workers/WorkersFactory.h"
#include "world/CameraUtil.h"
#include "world/CharacterShowMgr.h"
#include "world/DogHouseController.h"
#include "world/EffectManager.h"
#include "world/PanelParticleExtension.h"
#include "world/TouchUtil.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// Plays the booted house scene with a scripted pointer at a fixed 30 steps per second and checks
// the camera, the panels and the effects that follow. Set-up boots until the HUD menu is there,
// then puts its own input in place and finds the camera and the sign. The tests queue pointer
// actions by frame number and then step far enough for them to be played. Camera focus and touch
// flags are static and outlive a run, so they are cleared on both sides of each test.
class HouseCameraBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        ConstValue::ISCAMERA_FOCUS = false;
        ConstValue::TOUCHED_ANIMALS = false;
        shot = dataDir / "house_camera.png";
        frontend = MakeScreenshotRun(shot, 600);
        // Allows up to 900 frames, 30 seconds of game time, for the boot; the 30 frames after it
        // let the scene run on for one more second.
        ASSERT_TRUE(Until([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 30 * 30));
        Frames(30);
        // The scripted pointer, made after the window's own input so that it is the current one.
        input = std::make_unique<engine::Input>(&script);
        engine::InputPhase::Attach(*app, *input);
        camera = engine::SceneCamera::Main();
        ASSERT_NE(camera, nullptr);
        sign = app->GetScene().Find("QuickBuildSign");
        ASSERT_NE(sign, nullptr);
    }
    // The portraits, the frontend and the input are released before the base fixture tears down.
    // The static flags and the camera's defaults are reset last, so nothing that runs during the
    // teardown can leave them set for the next test.
    void TearDown() override {
        CharacterShowMgr::ResetInstance();
        frontend.reset();
        input.reset();
        BootFixture::TearDown();
        ConstValue::ISCAMERA_FOCUS = false;
        ConstValue::TOUCHED_ANIMALS = false;
        CameraUtil::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    // The condition is tested before each step and once more at the end, so one that already holds
    // costs no frame and one met on the last frame still counts. It is called repeatedly and
    // should have no side effects.
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->Step(1.0 / 30.0);
        }
        return done();
    }
    // Aims 2.6 units above the sign's origin. The point is worked out anew on each call, as it
    // shifts whenever the camera moves.
    glm::vec2 SignOnScreen() const {
        return glm::vec2(camera->WorldToScreenPoint(sign->GetTransform().Position() +
                                                    glm::vec3(0.0f, 2.6f, 0.0f)));
    }
    void Tap(glm::vec2 at) {
        // Pressed on frame 1 and released on frame 2 at the same spot, so it reads as a tap and
        // not a drag; the 4 frames stepped next cover both.
        script.MouseMove(at).MouseDown(at, 1).MouseUp(at, 2);
        Frames(4);
    }

    fs::path shot;
    std::unique_ptr<engine::Frontend> frontend;
    // The input keeps this object's address, so it is declared first and destroyed after it.
    engine::ScriptedInputSource script;
    std::unique_ptr<engine::Input> input;
    // The camera and the sign belong to the scene; these pointers are only borrowed from it.
    engine::SceneCamera* camera = nullptr;
    engine::GameObject* sign = nullptr;
};

TEST_F(HouseCameraBootTest, TheSignOpensTheBoardAndSwingsTheCameraAClaimedStepGlidesAndPuffs) {
    // Read before the tap, because every later target is relative to it: 5 less on the builder, 3
    // less on the middle brick, and the same value again at the end.
    const float defaultFov = camera->FieldOfView();
    EXPECT_EQ(CameraUtil::defaultFov, defaultFov);
    Tap(SignOnScreen());
    auto* board = UIMgr::GetPanel<UIQuickBuildLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(ConstValue::ISCAMERA_FOCUS);  // the camera swings to the free builder
    // 40 frames, about 1.3 seconds, let the swing finish before the field of view is compared.
    Frames(40);
    EXPECT_NEAR(camera->FieldOfView(), defaultFov - 5.0f, 1e-3f);
    engine::Transform* price =
        board->GetGameObject()->GetTransform().Find("img_box/item/btn_claim/layout/txt_gold");
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->GetGameObject().GetComponent<engine::ui::Text>()->GetText().empty());

    // The step is claimed the way the build card does; the camera still follows the builder.
    UIMgr::ClosePanel<UIQuickBuildLayer>();
    WorkersFactory::Instance().StartBuilding();
    EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    bool glided = false;
    bool puffed = false;
    bool wroteMidStep = false;
    std::string error;
    // Runs for at most 120 seconds of game time. The glide and the smoke may come at different
    // moments, so each is remembered once seen, and the loop also waits for the focus to be
    // released.
    for (int i = 0; i < 30 * 120 && !(glided && puffed && !ConstValue::ISCAMERA_FOCUS); ++i) {
        app->Step(1.0 / 30.0);
        glided = glided || std::abs(camera->FieldOfView() - (defaultFov - 3.0f)) < 1e-3f;
        // Smoke in use is missing from its pool, so a count under 5 means that some is out in the
        // scene.
        const bool smoking = EffectManager::Instance().effectPoolSmoke.Count() < 5;
        puffed = puffed || smoking;
        // The picture is taken once, on the first frame with smoke out after the glide has been
        // seen.
        if (glided && smoking && !wroteMidStep) {
            ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
            wroteMidStep = true;
        }
    }
    EXPECT_TRUE(glided);
    EXPECT_TRUE(puffed);
    EXPECT_TRUE(wroteMidStep);
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);  // swung back at the end of the work
    EXPECT_NEAR(camera->FieldOfView(), defaultFov, 1e-3f);
    // Reading the file back shows that a complete picture of the expected width was written.
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->Width(), 750);
}

TEST_F(HouseCameraBootTest, TheBoardsCloseButtonClosesItAndSwingsTheCameraBack) {
    Tap(SignOnScreen());
    ASSERT_NE(UIMgr::GetPanel<UIQuickBuildLayer>(), nullptr);
    // Lets the swing to the builder end first, so that closing starts from the zoomed-in view.
    Frames(40);
    engine::Transform* close =
        UIMgr::GetPanel<UIQuickBuildLayer>()->GetGameObject()->GetTransform().Find(
            "img_box/btn_close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    Frames(45);
    EXPECT_EQ(UIMgr::GetPanel<UIQuickBuildLayer>(), nullptr);
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    EXPECT_NEAR(camera->FieldOfView(), CameraUtil::defaultFov, 1e-3f);
}

TEST_F(HouseCameraBootTest, ADragPansWithinTheBordersAndTheWheelZoomsAlongCameraMap) {
    // A drag moves this parent while the wheel moves the camera within it, so the two effects can
    // be measured apart.
    engine::Transform* rig = camera->GetTransform()->Parent();
    ASSERT_NE(rig, nullptr);
    const glm::vec3 before = rig->Position();
    // A long drag across the scene between the top bar and the merge board.
    const glm::vec2 from(600, 600);
    script.MouseMove(from).MouseDown(from, 1);
    // Moves 60 pixels left per frame: x is 540 on frame 2 and 0 on frame 11. The release follows
    // on frame 12, within the 14 frames stepped below.
    for (int f = 2; f < 12; ++f) {
        script.MouseMove(from - glm::vec2(60.0f * (f - 1), 0), f);
    }
    script.MouseUp(from - glm::vec2(600, 0), 12);
    Frames(14);
    EXPECT_NE(rig->Position(), before);
    EXPECT_LE(std::abs(rig->Position().x), 20.0f + 1e-3f);  // the row's x border

    // Taken after the drag and in local space, so the pan does not count towards the zoom
    // distance.
    const glm::vec3 far = camera->GetTransform()->LocalPosition();
    script.Wheel({0, 50});
    Frames(2);
    auto* animator = camera->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_GT(glm::length(camera->GetTransform()->LocalPosition() - far), 1.0f);
}

TEST_F(HouseCameraBootTest, AFlightIntoTheHudMenuLandsAndABuilderPortraitFillsARawImage) {
    // Shared ownership keeps the record alive in the event after this function has handed it over.
    auto data = std::make_shared<PanelParticleEffData>();
    data->TargetPanelName = "UIMenu";
    data->EffectKey = "toastFlyEff";
    data->EffectType = PanelParticleEffType::Move;
    data->EffectParam = {glm::vec3(375, 300, 0), std::string("img_houseBar"), 2000.0f};
    int landed = 0;
    // The callback receives the object that flew and destroys it, so nothing of the flight stays
    // in the menu.
    data->CallBack = [&landed](engine::GameObject* go) {
        ++landed;
        engine::DestroyImmediate(go);
    };
    EventListenerManager::Instance().Trigger(PanelParticleExtension::EventName, {EventArg(data)});
    ASSERT_TRUE(Until([&landed] { return landed > 0; }, 60));
    // The wait ends at the first landing; this checks that there was exactly one by then.
    EXPECT_EQ(landed, 1);

    engine::RenderTexture* portrait = CharacterShowMgr::Instance().GetCharacterShow(0, 256, 256);
    ASSERT_NE(portrait, nullptr);
    // Placed under the HUD menu so that it is drawn along with that panel.
    engine::GameObject* holder = app->GetScene().CreateObject(
        "rawImg_portrait", &UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform());
    holder->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({256, 256});
    auto* raw = holder->AddComponent<engine::ui::RawImage>();
    raw->SetRenderTexture(portrait);
    Frames(3);  // the model arrives, the rig's camera draws
    // The same id and size as in the portrait request above, so this is the mount of that same
    // portrait.
    engine::GameObject* mount = CharacterShowMgr::Instance().GetCharacterGOById(0, 256, 256);
    ASSERT_NE(mount, nullptr);
    // One child means the model was attached once, not once per request.
    EXPECT_EQ(mount->GetTransform().ChildCount(), 1u);
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    // Checked after the screenshot, when the portrait has had its chance to be drawn and given a
    // texture.
    EXPECT_NE(portrait->NativeTexture(), 0u);
}

}  // namespace
}  // namespace hx::testing
