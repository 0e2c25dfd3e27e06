// The auto-player's finger on a headless app: its taps and drags reach the UI through the input
// and the event system (the button under the point is clicked, the drag handler follows the
// finger from the press to the release), one gesture after the other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/AutoPlayFinger.h"

namespace hx::testing {
namespace {

// Records the drag it is given.
class DragRecorder : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  public:
    // Keeps the press position rather than the current one, so the test can compare it with the
    // exact point where the finger went down.
    void OnBeginDrag(engine::ui::PointerEventData& data) override { begin = data.pressPosition; }
    void OnDrag(engine::ui::PointerEventData& data) override { path.push_back(data.position); }
    void OnEndDrag(engine::ui::PointerEventData& data) override {
        end = data.position;
        ++ends;
    }
    // The value -1 in both coordinates means no drag was seen; the points used by the tests are
    // positive.
    glm::vec2 begin{-1.0f};
    glm::vec2 end{-1.0f};
    std::vector<glm::vec2> path;
    // A count rather than a flag, so that a second end of the same drag would show.
    int ends = 0;
};

// A 750 x 1334 screen with a button and a draggable token that don't overlap, and a finger
// attached to the app. The scene holds both objects, so the raw pointers to them are good only
// while the app lives.
class AutoPlayFingerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the app is created, and matched by the centre (375, 667) that Screen() adds.
        // The instance is shared by the whole process, hence the Reset in TearDown.
        engine::Screen::Instance().SetSize(750, 1334);
        engine::AppOptions options;
        options.headless = true;
        app = std::make_unique<engine::App>(options);
        engine::Scene& scene = app->GetScene();
        scene.CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        button = Rect("button", root, {-200.0f, 300.0f})->AddComponent<engine::ui::Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        drag = Rect("token", root, {100.0f, -300.0f})->AddComponent<DragRecorder>();
        finger = AutoPlayFinger::Attach(*app, true);
    }
    void TearDown() override {
        // The finger is let go while the app it was attached to still exists.
        finger.reset();
        app.reset();
        engine::Screen::Instance().Reset();
    }
    // A 200 x 200 image centred at the offset from the screen's centre.
    engine::GameObject* Rect(const char* name, engine::GameObject* parent, glm::vec2 centre) {
        engine::GameObject* o = app->GetScene().CreateObject(name, &parent->GetTransform());
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchoredPosition(centre);
        rect->SetSizeDelta({200.0f, 200.0f});
        o->AddComponent<engine::ui::Image>();
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    // Adds the offset unscaled, so one canvas unit must equal one pixel at this screen size. The
    // button's centre (-200, 300) becomes (175, 967).
    static glm::vec2 Screen(glm::vec2 fromCentre) { return glm::vec2(375.0f, 667.0f) + fromCentre; }

    std::unique_ptr<engine::App> app;
    std::shared_ptr<AutoPlayFinger> finger;
    engine::ui::Button* button = nullptr;
    DragRecorder* drag = nullptr;
    int clicks = 0;
};

TEST_F(AutoPlayFingerTest, ATapClicksTheButtonUnderItAndAMissClicksNothing) {
    finger->Tap(Screen({-200.0f, 300.0f}));
    // Tap only queues the gesture: the finger is busy before any frame has run, and the click
    // comes while the frames are stepped.
    EXPECT_TRUE(finger->Busy());
    Frames(5);
    EXPECT_FALSE(finger->Busy());
    EXPECT_EQ(clicks, 1);
    // The button reaches from 200 to 400 above the centre, so a tap at height 0 misses it by 200
    // pixels, and it misses the token as well.
    finger->Tap(Screen({-200.0f, 0.0f}));
    Frames(5);
    EXPECT_EQ(clicks, 1);
    // The press must be released even when it hit nothing, or the next gesture would start with
    // the button held.
    EXPECT_FALSE(engine::Input::Current().GetMouseButton(0));
}

TEST_F(AutoPlayFingerTest, ADragFollowsTheFingerFromThePressToTheRelease) {
    const glm::vec2 from = Screen({100.0f, -300.0f});
    const glm::vec2 to = Screen({100.0f, 200.0f});
    finger->Drag(from, to);
    // A tap queued behind the drag waits for it.
    finger->Tap(Screen({-200.0f, 300.0f}));
    // Enough frames to finish the drag but not the queued tap: the drag has ended while clicks is
    // still 0. The five frames after it let the tap through.
    Frames(AutoPlayFinger::kDragSteps + 2);
    EXPECT_EQ(drag->ends, 1);
    EXPECT_EQ(drag->begin, from);
    EXPECT_EQ(drag->end, to);
    // Must stop the test when empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(drag->path.empty());
    EXPECT_EQ(drag->path.back(), to);
    EXPECT_EQ(clicks, 0);
    Frames(5);
    EXPECT_EQ(clicks, 1);
    // The later tap must not end the token's drag a second time.
    EXPECT_EQ(drag->ends, 1);
}

}  // namespace
}  // namespace hx::testing
