/*
 * Plays scripted events into Input and checks what it reports frame by frame for the mouse, keys,
 * text, wheel and touches. A test queues events on a ScriptedInputSource under a frame number, and
 * BeginFrame then takes in one frame's worth, so it must run before the expectations about that
 * frame. Screen is a singleton shared by the whole process, so the fixture sets its size before a
 * test and resets it afterwards. The last tests cover which Input is current, a refused screen
 * size, and an App whose Step begins the input frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    // Emulated second touches are mirrored through the screen centre, so their expected positions
    // hold only for this size.
    void SetUp() override { Screen::Instance().SetSize(800, 600); }
    void TearDown() override { Screen::Instance().Reset(); }

    // Declared before input, which is built with a pointer to it. Members are destroyed in reverse
    // order, so the source outlives its reader.
    ScriptedInputSource script;
    Input input{&script};
};

TEST_F(InputTest, MouseButtonIsPressedHeldAndReleasedInTheRightFrames) {
    // The last argument counts frames from the next BeginFrame: 0 is the coming frame, and leaving
    // it out means the same.
    script.MouseDown({10, 20}, 0).MouseMove({15, 25}, 1).MouseUp({30, 40}, 2);
    struct Expect {
        bool down, held, up;
        glm::vec2 position;
    };
    // The fourth frame has no events: the up flag of the third is gone by then, while the position
    // stays where the button was released.
    const Expect frames[] = {{true, true, false, {10, 20}},
                             {false, true, false, {15, 25}},
                             {false, false, true, {30, 40}},
                             {false, false, false, {30, 40}}};
    for (const auto& f : frames) {
        input.BeginFrame();
        EXPECT_EQ(input.GetMouseButtonDown(MouseButton::Left), f.down);
        // Asked by index, while the checks around it use the enumerator: index 0 and
        // MouseButton::Left must name the same button.
        EXPECT_EQ(input.GetMouseButton(0), f.held);
        EXPECT_EQ(input.GetMouseButtonUp(MouseButton::Left), f.up);
        EXPECT_EQ(input.MousePosition(), f.position);
        EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
    }
    EXPECT_FALSE(input.GetMouseButton(7));  // out of range reads as not held
    EXPECT_EQ(script.PendingFrames(), 0u);
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportBoth) {
    // Neither call gives a frame, so both events fall into the next one. Down and up are noted as
    // they happen, whereas the held state is what remains after the last event.
    script.MouseDown({1, 1}).MouseUp({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(InputTest, KeysWheelAndTextLastOneFrame) {
    // Within one frame the wheel steps add up, 1 + 2 = 3, and the pieces of text are joined in the
    // order they came.
    script.KeyDown(KeyCode::A).Wheel({0, 1}).Wheel({0, 2}).Text("h").Text("é");
    script.KeyUp(KeyCode::A, 2);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 3));
    EXPECT_EQ(input.InputString(), "hé");
    // Nothing is queued for this frame. The key stays held because its release comes one frame
    // later, but the down flag, wheel and text start afresh.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKey(KeyCode::A));
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input.InputString(), "");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.AnyKey());
}

TEST_F(InputTest, FocusLossReleasesEverythingHeld) {
    script.KeyDown(KeyCode::LeftControl).MouseDown({5, 5}).TouchDown(7, {1, 1});
    // No release is scripted for the key, the button or the finger, so the ones seen in the second
    // frame can come only from the focus loss.
    script.Queue(InputEvent::FocusLost(), 1);
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftControl));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.AnyKey());
    // An ended touch is still counted in the frame that reports its end and is gone in the next
    // one.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, RealTouchesGoThroughEveryPhase) {
    script.TouchDown(1, {100, 100}, 0)
        .TouchMove(1, {110, 100}, 1)
        .TouchDown(2, {300, 300}, 1)
        .TouchUp(1, {120, 100}, 3)
        .TouchUp(2, {300, 300}, 4);
    struct Expect {
        int count;
        TouchPhase first;
        TouchPhase second;
    };
    // The phases are compared only as far as count reaches, so the spare entries in rows with one
    // touch or none are fillers. In the fourth row finger 1 has ended but still holds index 0; in
    // the fifth it is gone and finger 2 has moved down to that index.
    const Expect frames[] = {
        {1, TouchPhase::Began, TouchPhase::Began},
        {2, TouchPhase::Moved, TouchPhase::Began},
        {2, TouchPhase::Stationary, TouchPhase::Stationary},
        {2, TouchPhase::Ended, TouchPhase::Stationary},
        {1, TouchPhase::Ended, TouchPhase::Ended},
        {0, TouchPhase::Began, TouchPhase::Began},
    };
    int frame = 0;
    for (const auto& f : frames) {
        // Names the row in a failure message, since all rows fail at the same source lines.
        SCOPED_TRACE(frame++);
        input.BeginFrame();
        ASSERT_EQ(input.TouchCount(), f.count);
        if (f.count > 0) {
            EXPECT_EQ(input.GetTouch(0).phase, f.first);
        }
        if (f.count > 1) {
            EXPECT_EQ(input.GetTouch(1).phase, f.second);
        }
    }
}

TEST_F(InputTest, TouchMovedReportsItsDelta) {
    script.TouchDown(1, {100, 100}).TouchMove(1, {110, 95}, 1);
    input.BeginFrame();
    input.BeginFrame();
    // The delta is the new position minus the one before: (110 - 100, 95 - 100) = (10, -5).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, TapWithinOneFrameBeginsThenEnds) {
    // Both events belong to one frame, but a touch has a single phase per frame. The end is
    // therefore reported one frame later, so that a reader polling once a frame still sees the
    // touch begin.
    script.TouchDown(3, {50, 50}).TouchUp(3, {50, 50});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, MouseEmulatesOneFingerAndCtrlAMirroredSecond) {
    // Screen 800 x 600: the centre is (400, 300).
    script.MouseDown({300, 200}, 0)
        .KeyDown(KeyCode::LeftControl, 1)
        .MouseMove({250, 150}, 2)
        .KeyUp(KeyCode::LeftControl, 3)
        .MouseUp({250, 150}, 4);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(300, 200));

    input.BeginFrame();
    // The second finger is the first one reflected through the centre: (2 * 400 - 300, 2 * 300 -
    // 200) = (500, 400).
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(500, 400));

    // Moving the mouse away from the centre spreads both fingers: a pinch outwards.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(550, 450));
    // The fingers were 200 apart on each axis, about 283 in all, and are now 300 apart on each,
    // about 424.
    const float distance = glm::length(input.GetTouch(1).position - input.GetTouch(0).position);
    EXPECT_GT(distance, glm::length(glm::vec2(500, 400) - glm::vec2(300, 200)));

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Letting go of Ctrl ends only the mirrored finger. The mouse button is still down, so the
    // first finger stays until the button is released a frame later.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, EmulationOffOrRealTouchesMakeNoMouseTouches) {
    input.SetTouchEmulation(false);
    script.MouseDown({10, 10});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    input.SetTouchEmulation(true);
    script.TouchDown(9, {70, 70});
    input.BeginFrame();  // mouse still held, but a real finger is down
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, TouchSupportIsReportedUnderEmulationOrOnceARealTouchArrived) {
    EXPECT_TRUE(input.TouchSupported());  // emulation is on by default
    input.SetTouchEmulation(false);
    EXPECT_FALSE(input.TouchSupported());
    script.MouseDown({10, 10});
    input.BeginFrame();
    EXPECT_FALSE(input.TouchSupported());  // a mouse is no touch screen
    script.TouchDown(3, {20, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.TouchSupported());
    script.TouchUp(3, {20, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.TouchSupported());  // a device that sent a touch keeps reporting it
}

TEST_F(InputTest, ScriptRefusesFramesInThePast) {
    // Must exist before the call below so that it catches the message.
    LogCapture log;
    script.MouseDown({1, 1}, -1);
    EXPECT_EQ(script.PendingFrames(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "ScriptedInputSource"), 1);
}

TEST(InputCurrentTest, CurrentIsTheNewestLiveInputOrAnIdleOne) {
    // No Input made by this test is alive yet. The address is kept to show at the end that the
    // same idle object comes back.
    Input* idle = &Input::Current();
    {
        Input a;
        EXPECT_EQ(&Input::Current(), &a);
        {
            Input b;
            EXPECT_EQ(&Input::Current(), &b);
        }
        EXPECT_EQ(&Input::Current(), &a);
    }
    EXPECT_EQ(&Input::Current(), idle);
    idle->BeginFrame();  // no source: nothing happens
    EXPECT_EQ(idle->TouchCount(), 0);
}

TEST(ScreenTest, RefusesEmptySizes) {
    LogCapture log;
    Screen::Instance().SetSize(0, 10);
    // The refused call must leave the old size, which is the default only because the tests that
    // change the size reset it when they finish.
    EXPECT_EQ(Screen::Instance().Width(), Screen::kDefaultWidth);
    Screen::Instance().SetSize(1080, 1920);
    EXPECT_EQ(Screen::Instance().Size(), glm::vec2(1080, 1920));
    Screen::Instance().Reset();
}

}  // namespace
}  // namespace engine

#include <filesystem>

#include "engine/app/App.h"
#include "engine/input/InputPhase.h"

namespace engine {
namespace {

TEST(InputPhaseTest, AppFramesBeginTheInputFrame) {
    AppOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::path(HALVORNIX_BIN_DIR) / "input-phase-test").string();
    App app(options);
    ASSERT_TRUE(app.Ok()) << app.Error();
    ScriptedInputSource script;
    Input input(&script);
    InputPhase::Attach(app, input);
    // Due in the second input frame. The two checks below hold only if each Step begins exactly
    // one frame: with two, the key would already be down after the first Step, and with none it
    // would never arrive.
    script.KeyDown(KeyCode::Space, 1);
    app.Step(1.0 / 30.0);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    app.Step(1.0 / 30.0);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace engine
