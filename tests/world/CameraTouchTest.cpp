// The house scene's camera and touch surface over the shipped house 1001: the tap flag, the
// one-finger pan within the house's borders, the pinch and the wheel along "CameraMap", the
// focus and its resume, and the event scene's limits.
#include <gtest/gtest.h>

#include <limits>

#include "core/EventListenerManager.h"
#include "data/const/ConstValue.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "tests/world/WorldFixture.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/TouchUtil.h"

namespace hx::test {
namespace {

// Runs the touch surface on a loaded house and checks what it does to the camera, the rig above it
// and two global flags. Pointer events are either passed straight to the surface or scripted by
// frame through the input source, and steps then let timers and tweens run. Panning moves the rig,
// while zooming poses the camera below it, so the tests read world positions for the one and local
// positions for the other. The flags, the camera helper and the event-scene switch are global
// state, so set-up and tear-down both reset what a test may have left.
class CameraTouchTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ConstValue::TOUCHED_ANIMALS = false;
        ConstValue::ISCAMERA_FOCUS = false;
        CameraUtil::Reset();
        // Tweens live in a singleton, so any still running from an earlier test are killed and
        // flushed before the new house loads.
        engine::TweenManager::Instance().KillAll();
        StepTweens();
        engine::InputPhase::Attach(*app_, input);
        house = LoadHouse1001();
        ASSERT_NE(house, nullptr);
        Step();  // Start: the touch surface
        camera = engine::SceneCamera::Main();
        ASSERT_NE(camera, nullptr);
        rig = camera->GetTransform()->Parent();
        ASSERT_NE(rig, nullptr);
        touch = Scene().FindFirst<TouchUtil>();
        ASSERT_NE(touch, nullptr);
        animator = camera->GetGameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Called last, when the main camera is known to exist and no test has moved it yet.
        CameraUtil::InitDefaultParam();
    }
    void TearDown() override {
        // Reset here as well, because a test that stops at a fatal assertion never reaches its own
        // reset.
        BuildingManager::Instance().isEventScene = false;
        engine::TweenManager::Instance().KillAll();
        AppFixture::TearDown();
        ConstValue::TOUCHED_ANIMALS = false;
        ConstValue::ISCAMERA_FOCUS = false;
        CameraUtil::Reset();
    }
    // A drag of the pointer from start by d (one begin-drag and one drag event).
    void Drag(glm::vec2 start, glm::vec2 d) {
        engine::ui::PointerEventData e;
        e.position = start;
        // The begin-drag gives the surface its starting point, so the drag event that follows
        // amounts to exactly d.
        touch->OnBeginDrag(e);
        e.position = start + d;
        touch->OnDrag(e);
    }
    // Game time runs at 30 frames a second; adding 0.5 rounds to the nearest frame, so 1.2 s
    // becomes 36 steps.
    void Seconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }

    engine::ScriptedInputSource script;
    // The input keeps a pointer to the script, so the script has to be declared first: members are
    // built in this order and destroyed in reverse.
    engine::Input input{&script};
    DogHouseController* house = nullptr;
    engine::SceneCamera* camera = nullptr;
    engine::Transform* rig = nullptr;
    TouchUtil* touch = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(CameraTouchTest, APressRaisesTheTapFlagAndTheReleaseClearsIt0Point1SecondsLater) {
    engine::ui::PointerEventData e;
    touch->OnPointerDown(e);
    EXPECT_TRUE(ConstValue::TOUCHED_ANIMALS);
    touch->OnPointerUp(e);
    EXPECT_TRUE(ConstValue::TOUCHED_ANIMALS);  // the release frame still sees the tap
    // Two frames are 0.067 s, still inside the 0.1 s delay; two more make 0.133 s and pass it.
    Step(2);
    EXPECT_TRUE(ConstValue::TOUCHED_ANIMALS);
    Step(2);
    EXPECT_FALSE(ConstValue::TOUCHED_ANIMALS);

    // A new press cancels the pending clear of the previous release.
    touch->OnPointerDown(e);
    touch->OnPointerUp(e);
    Step(1);
    touch->OnPointerDown(e);
    // Far longer than the 0.1 s left by the release, so a clear that was not cancelled would show.
    Seconds(0.5f);
    EXPECT_TRUE(ConstValue::TOUCHED_ANIMALS);
}

TEST_F(CameraTouchTest, ADragIsNoTap) {
    engine::ui::PointerEventData e;
    touch->OnPointerDown(e);
    Drag({100, 100}, {1, 0});
    EXPECT_FALSE(ConstValue::TOUCHED_ANIMALS);  // cleared at the first drag event
    touch->OnPointerDown(e);
    touch->OnEndDrag(e);
    EXPECT_FALSE(ConstValue::TOUCHED_ANIMALS);
    // The end of a drag during a pinch leaves the flag alone.
    touch->OnPointerDown(e);
    touch->isScaling = true;
    touch->OnEndDrag(e);
    EXPECT_TRUE(ConstValue::TOUCHED_ANIMALS);
}

TEST_F(CameraTouchTest, ThePanMovesAgainstTheDragAndIsClampedToTheBordersGrownByTheZoom) {
    // 80 pixels of drag are one world unit, against the drag along the camera's right axis.
    const glm::vec3 before = rig->Position();
    const glm::vec3 right = camera->GetTransform()->Right();
    Drag({300, 300}, {80, 0});
    EXPECT_NEAR(glm::length(rig->Position() - (before - right)), 0.0f, 1e-3f);

    // Borders of the row: x -20..20, z 0..30, y -20..20 (the lists are x, z, y).
    struct Case {
        float pathRate;
        float factor;
    };
    // The borders grow by 1 + rate / 100. At rate 50 the x limit is 20 x 1.5 = 30, and at 100 it
    // is 40.
    for (const Case& c : {Case{0, 1.0f}, Case{50, 1.5f}, Case{100, 2.0f}}) {
        SCOPED_TRACE(c.pathRate);
        touch->SetZoomPathRate(c.pathRate);
        rig->SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
        for (int i = 0; i < 4; ++i) {
            // 80000 pixels are 1000 units, far past the widest border, so the clamp alone decides
            // where the rig stops.
            Drag({300, 300}, {-80000, 0});  // far to the right
        }
        // Only the size is compared, because the side the rig ends on depends on which way the
        // camera's right axis points.
        EXPECT_NEAR(std::abs(rig->Position().x), 20.0f * c.factor, 1e-3f);
        for (int i = 0; i < 4; ++i) {
            Drag({300, 300}, {0, 80000});
        }
        const glm::vec3 p = rig->Position();
        EXPECT_GE(p.y, -20.0f * c.factor - 1e-3f);
        EXPECT_LE(p.y, 20.0f * c.factor + 1e-3f);
        EXPECT_GE(p.z, 0.0f - 1e-3f);
        EXPECT_LE(p.z, 30.0f * c.factor + 1e-3f);
    }
}

TEST_F(CameraTouchTest, AShortBorderListLogsOnceAndLeavesItsAxisUnlimited) {
    // The second and third entries, for z and y, are missing. Those axes lose their lower limit,
    // while x keeps its own.
    house->Data->CameraBorderMin = {-20.0f};  // x only
    house->Data->CameraBorderMax = {20.0f, 30.0f, 20.0f};
    engine::LogCapture log;
    rig->SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    for (int i = 0; i < 3; ++i) {
        Drag({300, 300}, {0, -80000});
    }
    // Three drags meet the short list, yet the error is written a single time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CameraBorderMin"), 1);
    const glm::vec3 p = rig->Position();
    EXPECT_LE(p.y, 20.0f + 1e-3f);  // the maxima still hold
    EXPECT_LE(p.z, 30.0f + 1e-3f);
    EXPECT_GE(p.x, -20.0f - 1e-3f);
}

TEST_F(CameraTouchTest, NoPanDuringAFocusOrAPinchOutsideTheEventScene) {
    const glm::vec3 before = rig->Position();
    touch->isScaling = true;
    Drag({300, 300}, {160, 0});
    EXPECT_EQ(rig->Position(), before);
    // The pinch flag is lowered before the focus flag is raised, so each one is shown to block the
    // pan by itself.
    touch->isScaling = false;
    ConstValue::ISCAMERA_FOCUS = true;
    Drag({300, 300}, {160, 0});
    EXPECT_EQ(rig->Position(), before);
}

TEST_F(CameraTouchTest, TheEventScenePansInHeightDuringAPinchWithItsOwnBounds) {
    BuildingManager::Instance().isEventScene = true;
    // The lowest rig height: 20 below the sundries' height - 5, but never below 18 - 5 x 36.
    engine::Transform* sundries = house->GetTransform()->Find("scene/Sundries");
    ASSERT_NE(sundries, nullptr);
    struct Case {
        float y;
        float minY;
    };
    // For a height of -100 the sum is -100 - 5 - 20 = -125. For -500 it would be -525, which lies
    // below the floor of 18 - 180 = -162, so the floor is used.
    for (const Case& c : {Case{0.0f, -25.0f}, Case{-100.0f, -125.0f}, Case{-500.0f, -162.0f}}) {
        sundries->SetPosition({0, c.y, 0});
        EXPECT_EQ(touch->GetMinBorderY(), c.minY) << c.y;
    }
    engine::DestroyImmediate(&sundries->GetGameObject());
    EXPECT_EQ(touch->GetMinBorderY(), -162.0f);  // no sundries
    rig->SetPosition(glm::vec3(-30.0f, 0.0f, 10.0f));
    touch->isScaling = true;
    Drag({300, 300}, {0, 80});            // one unit down, five times over, by a tween
    EXPECT_EQ(rig->Position().x, -5.0f);  // x is bounded below by -5 whatever the row says
    // The height is read straight after the drag, before the tween has had a frame; x, by
    // contrast, was already set at once.
    const float y0 = rig->Position().y;
    Seconds(1.0f);
    EXPECT_LT(rig->Position().y, y0 - 1.0f);
    // The per-frame limits keep the rig under the top floor.
    rig->SetPosition(glm::vec3(0.0f, 40.0f, 10.0f));
    Step();
    // No drag takes place here: a single frame is enough to bring the rig from 40 down to 18.
    EXPECT_EQ(rig->Position().y, 18.0f);
}

TEST_F(CameraTouchTest, PinchStepsTheZoomByFiveWithinItsBoundsAndPosesTheCamera) {
    // The pose at zoom 0, kept so that the end of the test can show that the camera came back to
    // it.
    const glm::vec3 far = camera->GetTransform()->LocalPosition();
    // Two fingers open wider frame after frame (the first frame compares with (0, 0)).
    script.TouchDown(1, {300, 600}).TouchDown(2, {400, 600});
    for (int f = 1; f <= 30; ++f) {
        // The gap starts at 100 pixels and grows by 10 a frame, so every frame counts as a
        // widening.
        script.TouchMove(1, {300.0f - 5.0f * f, 600}, f).TouchMove(2, {400.0f + 5.0f * f, 600}, f);
    }
    Step();
    EXPECT_TRUE(touch->isScaling);
    EXPECT_TRUE(animator->IsEnabled());
    Step(30);
    // Twenty widening frames reach 100; the remaining ones would lead to 150 without the bound.
    EXPECT_EQ(touch->pathRate, 100.0f);  // 0, 5, ..., 100 and no further
    const glm::vec3 near = camera->GetTransform()->LocalPosition();
    EXPECT_GT(glm::length(near - far), 1.0f);
    // Closing steps it down to 0 and no further.
    for (int f = 0; f < 30; ++f) {
        // The fingers start where the first loop left them, at 150 and 550, so there is no jump.
        // The gap then shrinks by 8 a frame, and 29 closing frames are more than the 20 needed to
        // get back to 0.
        script.TouchMove(1, {150.0f + 4.0f * f, 600}, f).TouchMove(2, {550.0f - 4.0f * f, 600}, f);
    }
    Step(30);
    EXPECT_NEAR(touch->pathRate, 0.0f, 1e-4f);
    script.TouchUp(1, {270, 600}).TouchUp(2, {430, 600});
    Step();
    EXPECT_FALSE(touch->isScaling);
    // With the fingers lifted the animator stops posing the camera, and the camera rests where it
    // began.
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_NEAR(glm::length(camera->GetTransform()->LocalPosition() - far), 0.0f, 1e-3f);
}

TEST_F(CameraTouchTest, TheWheelZoomsClampedAndAPressStopsTheZoomPose) {
    struct Case {
        float wheel;
        float rate;
    };
    // The cases build on one another: 0 + 3 = 3, then 503 is cut to 99, then 99 - 1000 is raised
    // to 0.1. The wheel's bounds are thus narrower than the pinch's 0 to 100.
    for (const Case& c : {Case{3, 3.0f}, Case{500, 99.0f}, Case{-1000, 0.1f}}) {
        script.Wheel({0, c.wheel});
        Step();
        EXPECT_NEAR(touch->pathRate, c.rate, 1e-4f) << c.wheel;
        EXPECT_TRUE(animator->IsEnabled());
    }
    script.MouseDown({10, 10});
    Step();
    EXPECT_FALSE(animator->IsEnabled());
}

TEST_F(CameraTouchTest, FocusNarrowsTheFieldOfViewAndTheResumeReturnsToThePoseBeforeTheFirst) {
    const float fov = camera->FieldOfView();
    const glm::vec3 pos = camera->GetTransform()->Position();
    const glm::quat rot = camera->GetTransform()->Rotation();
    // A negative fourth argument selects the standard narrowing of 5 degrees, while a positive
    // one, such as the 3 below, is used as it is.
    CameraUtil::LookAtTrans(camera, glm::vec3(5, 0, 5), 1.0f, -1.0f, engine::Ease::Linear);
    EXPECT_TRUE(ConstValue::ISCAMERA_FOCUS);
    Seconds(1.2f);
    EXPECT_NEAR(camera->FieldOfView(), fov - 5.0f, 1e-3f);
    rig->SetPosition(rig->Position() + glm::vec3(3, 0, 0));  // the rig moved on meanwhile
    CameraUtil::LookAtTrans(camera, glm::vec3(-5, 0, 5), 1.0f, 3.0f, engine::Ease::Linear);
    Seconds(1.2f);
    // The narrowing counts from the field of view before the first focus: fov - 3, and not fov - 5
    // - 3.
    EXPECT_NEAR(camera->FieldOfView(), fov - 3.0f, 1e-3f);

    int called = 0;
    CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear, [&called] { ++called; });
    Seconds(1.2f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    EXPECT_NEAR(camera->FieldOfView(), fov, 1e-3f);
    EXPECT_NEAR(glm::length(camera->GetTransform()->Position() - pos), 0.0f, 1e-3f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform()->Rotation(), rot)), 1.0f, 1e-4f);
    // The saved position is back at zero once the resume has finished.
    EXPECT_EQ(CameraUtil::camPosition, glm::vec3(0.0f));
}

TEST_F(CameraTouchTest, AResumeAtTheDefaultFieldOfViewMovesNothingButEndsTheFocusOnce) {
    ConstValue::ISCAMERA_FOCUS = true;
    const glm::vec3 pos = camera->GetTransform()->Position();
    int called = 0;
    CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear, [&called] { ++called; });
    // The flag falls within the call itself, before any frame has run.
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    Seconds(1.2f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(camera->GetTransform()->Position(), pos);
}

TEST_F(CameraTouchTest, AResumeWithoutAFocusKeepsAZoomedCameraWhereItIs) {
    // A pinch zoom changed the field of view; nothing was focused, so no pose was saved.
    camera->SetFieldOfView(CameraUtil::defaultFov - 2.0f);
    ConstValue::ISCAMERA_FOCUS = true;
    const glm::vec3 pos = camera->GetTransform()->Position();
    int called = 0;
    CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear, [&called] { ++called; });
    Seconds(1.2f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    // With no saved pose, a resume that moved the camera anyway would carry it away from its
    // place.
    EXPECT_EQ(camera->GetTransform()->Position(), pos);
    EXPECT_EQ(camera->FieldOfView(), CameraUtil::defaultFov - 2.0f);
}

TEST_F(CameraTouchTest, FocusDoesNothingInTheEventSceneAndTheImmediateResetRestoresTheStart) {
    BuildingManager::Instance().isEventScene = true;
    CameraUtil::LookAtTrans(camera, glm::vec3(5, 0, 5), 1.0f, -1.0f, engine::Ease::Linear);
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    // The switch must be off again, or the focus below would be ignored as well.
    BuildingManager::Instance().isEventScene = false;

    const glm::vec3 local = camera->GetTransform()->LocalPosition();
    const float fov = camera->FieldOfView();
    CameraUtil::LookAtTrans(camera, glm::vec3(5, 0, 5), 1.0f, -1.0f, engine::Ease::Linear);
    rig->SetPosition(glm::vec3(4, 0, 4));
    // Half of the one-second turn, so the reset meets a tween that is still running.
    Seconds(0.5f);
    CameraUtil::ResetCameraImmediate();
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    EXPECT_EQ(camera->FieldOfView(), fov);
    EXPECT_EQ(rig->Position(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(camera->GetTransform()->LocalPosition() - local), 0.0f, 1e-4f);
    Seconds(1.0f);  // the killed turn moves nothing more
    EXPECT_NEAR(glm::length(camera->GetTransform()->LocalPosition() - local), 0.0f, 1e-4f);
}

TEST_F(CameraTouchTest, DestroyingTheSurfaceClearsTheFlags) {
    ConstValue::ISCAMERA_FOCUS = true;
    ConstValue::TOUCHED_ANIMALS = true;
    // The flags are checked with no step in between, so the destruction has to clear them itself.
    engine::DestroyImmediate(touch->GetGameObject());
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    EXPECT_FALSE(ConstValue::TOUCHED_ANIMALS);
}

TEST(TouchUtilMath, ChangeDisIsTheChangeOfTheSquaredFingerDistance) {
    // The earlier finger pair comes first and the later one second: 3, 4 gives 25 and 6, 8 gives
    // 100, so the change is 75. No root is taken, and a positive result means the fingers moved
    // apart.
    EXPECT_EQ(TouchUtil::changeDis({0, 0, 0}, {3, 4, 0}, {0, 0, 0}, {6, 8, 0}), 100.0f - 25.0f);
    EXPECT_EQ(TouchUtil::changeDis({0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}), 0.0f);
    EXPECT_LT(TouchUtil::changeDis({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {5, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace hx::test
