// The small UI behaviours: frame animations, the rotation animation, the fade, toggles and
// rotations.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "WidgetFixture.h"
#include "core/AutoRotation.h"
#include "core/FloatRangeSliderAttribute.h"
#include "core/FrameAnimation.h"
#include "core/GradualChange.h"
#include "core/MeshRenderAlpha.h"
#include "core/ToggleScaler.h"
#include "core/ToggleTabeItem.h"
#include "core/UIRotation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/view/MeshRenderer.h"

namespace hx::testing {
namespace {

// Builds small UI components, from JSON or by adding them one at a time, drives them by direct
// calls or whole frames, and reads back what they changed: sprite names, playing flags, rotation,
// alpha, scale, triggers or colour. Wrong settings are checked by declaring a log capture first
// and counting the expected error afterwards. Within a case the order matters, since later steps
// often reuse the same object, its callbacks and its counters.
class SmallBehavioursTest : public WidgetFixture {};

TEST_F(SmallBehavioursTest, FrameAnimationsStepLoopAndStop) {
    auto make = [&](std::vector<std::string> frames, bool loop) {
        auto* o = Make(R"({"name": "Anim", "components": [{"type": "RectTransform"},
                           {"type": "Image"}, {"type": "FrameAnimation"}]})");
        auto* a = o->GetComponent<FrameAnimation>();
        a->SpriteFrames = std::move(frames);
        // At 10 frames a second a sprite lasts 0.1 s, so a single Step(0.11f) is enough to advance
        // once.
        a->FPS = 10.0f;
        a->Loop = loop;
        return a;
    };
    // One frame with Loop shows it on every step; without, it stops after the first step.
    FrameAnimation* looping = make({"f0"}, true);
    looping->Play();
    for (int i = 0; i < 5; ++i) {
        looping->Step(0.11f);
        EXPECT_TRUE(looping->IsPlaying);
        EXPECT_EQ(looping->ImageSource->SpriteName(), "f0");
    }
    FrameAnimation* once = make({"f0"}, false);
    once->Play();
    once->Step(0.11f);
    EXPECT_FALSE(once->IsPlaying);
    // Three frames in reverse, looping: 0 -> 2 -> 1 -> 0 -> 2.
    FrameAnimation* back = make({"a", "b", "c"}, true);
    back->PlayReverse();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        back->Step(0.05f);  // under 1 / FPS: no step
        // Together with the 0.05 s before it this makes 0.11 s, so each pass shows exactly one new
        // sprite. Even if the extra 0.01 s carried over, four passes could not gather enough for a
        // second step.
        back->Step(0.06f);
        shown.push_back(back->ImageSource->SpriteName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"c", "b", "a", "c"}));
    // The last sprite shown was "c", so reading "a" afterwards proves that Stop itself puts the
    // first frame back.
    back->Stop();
    EXPECT_FALSE(back->IsPlaying);
    EXPECT_EQ(back->ImageSource->SpriteName(), "a");
    // FPS of 0 leaves it idle with one error.
    engine::LogCapture log;
    FrameAnimation* idle = make({"a", "b"}, true);
    idle->FPS = 0.0f;
    idle->Play();
    idle->Step(1.0f);
    // The second call shows that the error is logged once and not on every step.
    idle->Step(1.0f);
    EXPECT_EQ(idle->mCurFrame, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FPS must be above 0"), 1);
}

TEST_F(SmallBehavioursTest, UIRotationTurnsATenthEachFrameAndFinishesNearlyThere) {
    auto* o = Make(R"({"name": "Dial", "components": [{"type": "RectTransform"},
                       {"type": "UIRotation", "fields": {"Target": {"ref": ""}}}]})");
    auto* rotation = o->GetComponent<UIRotation>();
    int starts = 0;
    int finishes = 0;
    auto data = std::make_shared<UIRotationData>();
    data->DestRotation = {0.0f, 0.0f, 90.0f};
    // The final true starts playback inside this call, which is why the loop further down can run
    // without calling Play.
    rotation->InitByData(
        data, [&](const auto&) { ++starts; }, [&](const auto&) { ++finishes; }, true);
    rotation->Play();  // already playing: no second start
    EXPECT_EQ(starts, 1);
    // A rotation about the forward axis does not turn it: finished on the first frame.
    Frame();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(rotation->IsPlaying());
    // A real turn approaches in tenths and ends once within 0.01 degrees.
    data->DestRotation = {0.0f, 120.0f, 0.0f};
    rotation->InitByData(data, nullptr, nullptr, true);
    int frames = 0;
    // The cap of 500 keeps a rotation that never finishes from hanging the test; the upper bound
    // below then fails instead.
    while (rotation->IsPlaying() && frames < 500) {
        Frame();
        ++frames;
    }
    // The second InitByData passed null callbacks, yet the count rises from 1 to 2: null leaves
    // the earlier finish callback in place.
    EXPECT_EQ(finishes, 2);
    // Covering a tenth of the remaining angle per frame, 120 * 0.9^n drops below 0.01 at about n =
    // 90. The bounds leave room around that without fixing the exact count.
    EXPECT_GT(frames, 50);
    EXPECT_LT(frames, 200);
    const glm::vec3 forward = o->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    const glm::vec3 dest = glm::quat(glm::radians(glm::vec3(0, 120, 0))) * glm::vec3(0, 0, 1);
    // atan2 of the cross and dot products stays precise for tiny angles, where acos of a float
    // close to 1 would lose the digits this limit needs.
    EXPECT_LT(
        glm::degrees(std::atan2(glm::length(glm::cross(forward, dest)), glm::dot(forward, dest))),
        0.01f);
    // Without a target it never finishes and says so.
    engine::LogCapture log;
    rotation->Target = nullptr;
    rotation->InitByData(data, nullptr, nullptr, true);
    Frame();
    EXPECT_TRUE(rotation->IsPlaying());
    // A lower bound, so the test does not fix how often the message repeats while the rotation
    // keeps playing.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "IsAnimationFinished():目标对象未指定"), 1);
}

TEST_F(SmallBehavioursTest, TheFadeStepsByItsIntervalAndIdlesWithoutOne) {
    auto* o = Make(R"({"name": "Fade", "components": [{"type": "RectTransform"},
                       {"type": "GradualChange"}]})");
    Frame();  // started: alpha 0, then 1 after 0.5 s, then 1 again after 1 s
    auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    // The JSON lists no CanvasGroup, so finding one shows that the fade brings its own.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);
    // At 30 frames a second 16 frames are about 0.53 s, just past the first 0.5 s interval.
    Frames(16);
    EXPECT_EQ(group->Alpha(), 1.0f);
    engine::LogCapture log;
    auto* bad = Make(R"({"name": "Bad", "components": [{"type": "RectTransform"},
                         {"type": "GradualChange", "fields": {"updateInterval": 0}}]})");
    // Three frames give the fade several chances to step or to log again; alpha must stay at its
    // starting 0 and the error must appear once.
    Frames(3);
    EXPECT_EQ(bad->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "updateInterval must be above 0"), 1);
}

TEST_F(SmallBehavioursTest, TogglesScaleAndTabsFireTheirAnimatorTriggersOnChanges) {
    auto* o = Make(R"({"name": "Tab", "components": [{"type": "RectTransform"}, {"type": "Image"},
                       {"type": "ToggleScaler", "fields": {"Scaler": 1.5}}]})");
    auto* toggle = o->GetComponent<ToggleScaler>();
    toggle->SetIsOn(true);
    EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1.5f));
    toggle->SetIsOn(false);
    EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1.0f));

    // The animator comes first so the tab finds it at creation.
    auto* tabObject = frames.scene.CreateObject("Tab2", &root->GetTransform());
    tabObject->AddComponent<engine::ui::RectTransform>();
    tabObject->AddComponent<engine::ui::Image>();
    // The controller has one state and no transitions, so nothing consumes a trigger: once set it
    // stays set until ResetTrigger, and the checks below can read it.
    auto* animator = tabObject->AddComponent<engine::Animator>(engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "IsOnSelected", "type": "trigger"},
                           {"name": "IsOnUnSelected", "type": "trigger"}],
            "states": [{"name": "Idle"}], "defaultState": "Idle"})"));
    auto* toggleOfTab = tabObject->AddComponent<engine::ui::Toggle>();
    auto* tab = tabObject->AddComponent<ToggleTabeItem>();
    Frame();
    EXPECT_FALSE(tab->toggleSelected);
    // Clears anything set during startup, so the next check sees only what SetIsOn(true) fires.
    animator->ResetTrigger("IsOnSelected");
    toggleOfTab->SetIsOn(true);
    EXPECT_TRUE(tab->toggleSelected);
    EXPECT_TRUE(animator->IsTriggerSet("IsOnSelected"));
    // Without this reset the trigger left from the real change would hide whether the repeated
    // call fired again.
    animator->ResetTrigger("IsOnSelected");
    toggleOfTab->SetIsOn(true);  // no change: nothing fired
    EXPECT_FALSE(animator->IsTriggerSet("IsOnSelected"));
    toggleOfTab->SetIsOn(false);
    EXPECT_FALSE(tab->toggleSelected);
    EXPECT_TRUE(animator->IsTriggerSet("IsOnUnSelected"));
}

TEST_F(SmallBehavioursTest, RotationsColoursAndRanges) {
    auto* o = frames.scene.CreateObject("Spinner");
    auto* spin = o->AddComponent<AutoRotation>();
    spin->angularVelocity = {0.0f, 90.0f, 0.0f};
    // At 90 degrees a second about y this is a quarter turn, which carries forward from (0, 0, 1)
    // to (1, 0, 0).
    frames.Steps(10, 0.1);  // one second
    const glm::vec3 forward = o->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);

    auto* meshObject = frames.scene.CreateObject("Glow");
    auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
    mesh->SetColour({1, 0, 0, 1});
    auto* alpha = meshObject->AddComponent<MeshRenderAlpha>();
    alpha->mColor = {1, 1, 1, 0.25f};
    Frame();
    EXPECT_EQ(mesh->Colour(), glm::vec4(1, 0, 0, 1));  // not started yet
    // init copies the mesh's current red into the property block at once; mColor reaches the mesh
    // only on the following frame.
    alpha->init(mesh);
    EXPECT_EQ(alpha->propertyBlock.color, glm::vec4(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(mesh->Colour(), glm::vec4(1, 1, 1, 0.25f));

    // A maximum below the minimum is raised to it: (3, 1) becomes 3 to 3, and the two values are
    // not swapped.
    const FloatRangeSliderAttribute range(3.0f, 1.0f);
    EXPECT_EQ(range.Min, 3.0f);
    EXPECT_EQ(range.Max, 3.0f);
}

}  // namespace
}  // namespace hx::testing
