// The world view's touch camera: the pan's speed and its 160-unit leash, the pinch within its
// limits and its first frame, the moving state reported to the panel, and the screen ratio.
#include <gtest/gtest.h>

#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "tests/world/WorldFixture.h"
#include "world/TouchControl.h"

namespace hx::test {
namespace {

// Drives the world camera with scripted fingers and checks where it ends up. Touches are queued in
// the script, read by the input phase as frames step, and turned by TouchControl and
// CameraMoveControl into camera movement, so a gesture has no effect until Step runs. The drag
// events and the ratio and look point calculations are called directly instead. Distances are
// measured from the camera's starting pose, which SetUp makes the same for each test.
class WorldViewCameraTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // 2340 / 1080 is 2.17, cut to a rate of 2, which the vertical pan distances below depend
        // on.
        engine::Screen::Instance().SetSize(1080, 2340);
        engine::InputPhase::Attach(*app_, input);
        // A rig at the origin with the camera 20 up and 20 back, looking down at it.
        engine::GameObject* rig = Scene().CreateObject("WorldRig");
        engine::GameObject* cam = Scene().CreateObject("WorldCamera", &rig->GetTransform());
        cam->AddComponent<engine::SceneCamera>();
        cam->GetTransform().SetPosition({0, 20, -20});
        cam->GetTransform().LookAt(glm::vec3(0.0f));
        camera = &cam->GetTransform();
        engine::GameObject* surface = Scene().CreateObject("TouchSurface");
        control = surface->AddComponent<TouchControl>();
        Step();
        control->SetTarget(camera);
        Step();  // the mover's Start
        // The test never adds this component itself; it is on the camera's object once the control
        // has its target.
        mover = cam->GetComponent<CameraMoveControl>();
        ASSERT_NE(mover, nullptr);
    }
    void TearDown() override {
        AppFixture::TearDown();
        // The screen size is shared state, so it is put back for the tests that follow.
        engine::Screen::Instance().Reset();
    }
    // One finger from a by d over a few frames.
    void Pan(glm::vec2 a, glm::vec2 d, int frames = 4) {
        // With 4 frames the finger lands in frame 0, moves a quarter of d in each of frames 1 to 4
        // and lifts in frame 5, hence the frames + 2 steps.
        script.TouchDown(1, a);
        for (int f = 1; f <= frames; ++f) {
            script.TouchMove(1, a + d * (static_cast<float>(f) / frames), f);
        }
        script.TouchUp(1, a + d, frames + 1);
        Step(frames + 2);
    }

    // Declared before input, which keeps a pointer to it.
    engine::ScriptedInputSource script;
    engine::Input input{&script};
    engine::Transform* camera = nullptr;
    TouchControl* control = nullptr;
    CameraMoveControl* mover = nullptr;
};

TEST_F(WorldViewCameraTest, ThePanMovesAgainstTheDragAndVerticallyAtHalfSpeedOnATallScreen) {
    EXPECT_EQ(control->HWRate, 2.0f);
    const glm::vec3 start = camera->Position();
    Pan({500, 1000}, {-100, 0});  // 100 pixels left: 7.5 units along the camera's right
    EXPECT_NEAR(glm::length(camera->Position() - (start + camera->Right() * 7.5f)), 0.0f, 1e-3f);
    const glm::vec3 mid = camera->Position();
    // Sideways, 100 pixels give 7.5 units, or 0.075 a pixel; vertically that is divided by the
    // rate of 2.
    Pan({500, 1000}, {0, -100});  // 100 pixels down: 3.75 units along its up
    EXPECT_NEAR(glm::length(camera->Position() - (mid + camera->Up() * 3.75f)), 0.0f, 1e-3f);
}

TEST_F(WorldViewCameraTest, APanBeyond160UnitsIsRefusedAndOneBackTowardItAccepted) {
    const glm::vec3 start = camera->Position();
    // The drag has to come as one move: 3000 * 0.075 = 225 is refused whole, not shortened to 160.
    // Spread over four frames, the first steps of 56.25 would still fit.
    Pan({500, 1000}, {-3000, 0}, 1);  // 225 units at once: the look point would leave the leash
    EXPECT_EQ(camera->Position(), start);
    // Once outside (put there), a move back toward the default point is taken.
    camera->SetPosition(start + camera->Right() * 200.0f);
    const glm::vec3 outside = camera->Position();
    // 400 pixels are 30 units, so the camera goes from 200 to 170 away. That is still past the
    // leash, but nearer than before, so it is accepted.
    Pan({500, 1000}, {400, 0}, 1);
    EXPECT_LT(glm::distance(camera->Position(), start), glm::distance(outside, start));
    // And one farther out is not.
    const glm::vec3 back = camera->Position();
    Pan({500, 1000}, {-400, 0}, 1);
    EXPECT_EQ(camera->Position(), back);
}

TEST_F(WorldViewCameraTest, PinchingStaysWithinItsLimitsAndItsFirstMovedFrameChangesNothing) {
    const glm::vec3 start = camera->Position();
    const glm::vec3 forward = camera->Forward();
    script.TouchDown(1, {400, 1000}).TouchDown(2, {600, 1000});
    script.TouchMove(1, {300, 1000}, 1).TouchMove(2, {700, 1000}, 1);  // first moved frame
    Step(2);
    // The fingers went from 200 to 400 pixels apart, yet nothing moved: the first moved frame just
    // gives later ones a spacing to compare with.
    EXPECT_EQ(control->distance, 0.0f);
    EXPECT_EQ(camera->Position(), start);
    for (int f = 0; f < 20; ++f) {
        script.TouchMove(1, {300.0f - 20.0f * f, 1000}, f)
            .TouchMove(2, {700.0f + 20.0f * f, 1000}, f);
    }
    Step(20);
    // The spacing grows from 400 to 1160 pixels, more than enough to reach the upper limit of 60.
    EXPECT_EQ(control->distance, 60.0f);
    EXPECT_NEAR(glm::dot(camera->Position() - start, forward), 60.0f, 1e-3f);
    // The fingers close from 1080 to 300 pixels apart, which takes the distance through zero to
    // its lower limit of -40.
    for (int f = 0; f < 40; ++f) {
        script.TouchMove(1, {0.0f + 10.0f * f, 1000}, f)
            .TouchMove(2, {1080.0f - 10.0f * f, 1000}, f);
    }
    Step(40);
    EXPECT_EQ(control->distance, -40.0f);
    EXPECT_NEAR(glm::dot(camera->Position() - start, forward), -40.0f, 1e-3f);
    script.TouchUp(1, {390, 1000}).TouchUp(2, {690, 1000});
    Step();
    EXPECT_FALSE(control->isScaling);
}

TEST_F(WorldViewCameraTest, TheMovingStateFollowsThePointerDragEvents) {
    engine::ui::PointerEventData e;
    EXPECT_EQ(control->GetMovingState(), TouchMovingType::None);
    // No frame runs between these calls, so each state is the one set by the event itself.
    control->OnBeginDrag(e);
    EXPECT_EQ(control->GetMovingState(), TouchMovingType::Begin);
    control->OnDrag(e);
    EXPECT_EQ(control->GetMovingState(), TouchMovingType::Moving);
    control->OnEndDrag(e);
    EXPECT_EQ(control->GetMovingState(), TouchMovingType::End);
}

TEST_F(WorldViewCameraTest, TheDampFlagFallsASecondAfterThePan) {
    script.TouchDown(1, {500, 1000});
    Step();
    EXPECT_TRUE(mover->NeedDamp);
    script.TouchUp(1, {500, 1000});
    // 15 frames are half a second, so the flag still holds; the next 20 bring it to about 1.17
    // seconds, past the one-second delay.
    Step(15);
    EXPECT_TRUE(mover->NeedDamp);
    Step(20);
    EXPECT_FALSE(mover->NeedDamp);
}

TEST(WorldViewCameraRate, TheScreenRatioIsAWholeNumberAndAtLeastOne) {
    struct Case {
        int w, h;
        float rate;
    };
    // The ratio is height over width, cut and not rounded: 1334 / 750 = 1.78 gives 1 and 1600 /
    // 500 = 3.2 gives 3. Landscape screens and a zero width fall back to 1.
    for (const Case& c : {Case{1080, 2340, 2}, Case{750, 1334, 1}, Case{1920, 1080, 1},
                          Case{0, 600, 1}, Case{500, 1600, 3}}) {
        EXPECT_EQ(TouchControl::ComputeHWRate(c.w, c.h), c.rate) << c.w << "x" << c.h;
    }
}

TEST_F(WorldViewCameraTest, ACameraLookingLevelTakesItsOwnPositionAsTheLookPoint) {
    engine::LogCapture log;
    camera->SetRotation(glm::quat(1, 0, 0, 0));
    // Set by hand along with the rotation, as no frame runs here to bring the two into line. A
    // level view never meets the ground, so there is no point to compute.
    mover->sinXAngle = 0.0f;
    const glm::vec3 p(3, 20, 4);
    EXPECT_EQ(mover->LookPoint(p), p);
    EXPECT_EQ(mover->LookPoint(p), p);
    // Two calls may log the error once at most, so a camera that stays level does not flood the
    // log.
    EXPECT_LE(log.Count(engine::LogLevel::Error, "looks level"), 1);
}

}  // namespace
}  // namespace hx::test
