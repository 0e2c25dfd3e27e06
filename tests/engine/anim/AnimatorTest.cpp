/*
 * Drives a two-layer state machine through an Animator and checks the state of its layers, the
 * animation events it sends and the warnings it logs. Walker sits on the same object and writes
 * the events it receives into a list, which the tests compare in order. Time moves in two ways:
 * Frame and Frames step the scene, while Advance moves one animator by an exact amount when the
 * position within a clip matters. LogCapture counts the messages written after it is created.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Walk's events lie inside its 0.8 s, Hit's on both edges of its 0.5 s. Fast plays the Walk clip
// at double speed and has no transition of its own, so it stays put whatever Speed is. Walk falls
// back to Idle while Speed is under 0.1, so a test that wants to remain there must raise Speed
// first. The second layer names no default state and starts in its single one.
constexpr const char* kMachine = R"({
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 0.8, "loop": true,
     "events": [{"time": 0.2, "function": "OnFootStep", "int": 0},
                {"time": 0.6, "function": "OnFootStep", "int": 1}]},
    {"name": "Hit", "length": 0.5,
     "events": [{"time": 0.0, "function": "OnHitStart"}, {"time": 0.5, "function": "OnFinished"}]},
    {"name": "CameraMap", "length": 4.0}
  ],
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Attack", "type": "trigger"}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                {"name": "Hit", "clip": "Hit"}, {"name": "Fast", "clip": "Walk", "speed": 2.0}],
     "transitions": [
       {"from": "Idle", "to": "Walk",
        "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
       {"from": "Walk", "to": "Idle",
        "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
       {"from": "*", "to": "Hit", "trigger": "Attack"},
       {"from": "Hit", "to": "Idle", "exitTime": 1.0}
     ]},
    {"name": "Camera", "states": [{"name": "CameraMap", "clip": "CameraMap"}]}
  ]
})";

// Records the animation events it receives as "<name>:<int>@<state>".
class Walker : public Component, public AnimationEventReceiver {
  public:
    // In order of arrival; tests clear it between phases to look at one step alone.
    std::vector<std::string> received;
    // Lets a test act from inside the OnFinished handler, while the animator is still in the
    // middle of its step.
    std::function<void()> onFinished;

  protected:
    void Awake() override {
        // The int tells Walk's two steps apart, and the state name shows which state sent the
        // event, as Walk and Fast share a clip.
        RegisterEvent("OnFootStep", [this](const AnimationEvent& e) {
            received.push_back(e.functionName + ":" + std::to_string(e.intParameter) + "@" +
                               e.stateName);
        });
        RegisterEvent("OnHitStart",
                      [this](const AnimationEvent& e) { received.push_back(e.functionName); });
        RegisterEvent("OnFinished", [this](const AnimationEvent& e) {
            received.push_back(e.functionName);
            // Most tests leave it unset, and calling an empty std::function throws
            // std::bad_function_call. The event is recorded first, so the list is complete
            // whatever the callback does.
            if (onFinished) {
                onFinished();
            }
        });
    }
};

class AnimatorTest : public engine::testing::AnimFixture {
  protected:
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Walker* walker = nullptr;

    void SetUp() override {
        std::string error;
        auto controller = AnimatorController::Parse(kMachine, &error);
        // Ends SetUp and skips the test body on a bad machine, so the tests need not check their
        // pointers.
        ASSERT_NE(controller, nullptr) << error;
        object = scene.CreateObject("Worker");
        walker = object->AddComponent<Walker>();
        animator = object->AddComponent<Animator>(controller);
    }

    // Walk, with the speed that keeps the machine walking.
    void Walking() {
        // 0.5 fails the "less than 0.1" condition that would take Walk back to Idle on a step.
        animator->SetFloat("Speed", 0.5f);
        animator->Play("Walk", 0, 0.0f);
    }

    std::string State(int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).name;
    }
};

TEST_F(AnimatorTest, ATriggerMovesTheMachineToItsTargetStateAndIsConsumed) {
    Frame();
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Attack");
    EXPECT_EQ(State(), "Idle");  // taken by the next step
    Frame();
    EXPECT_EQ(State(), "Hit");
    // A trigger left set could send the "*" transition into Hit again; taking the transition has
    // to clear it.
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // The exit-time transition brings it back once the clip has played (0.5 s).
    Frames(14);
    // The frame counts bracket the clip's end: still in Hit 14 frames after entering, gone after
    // 16.
    EXPECT_EQ(State(), "Hit");
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    // OnFinished lies at 0.5, the very moment the exit transition becomes due, and must still be
    // sent before the state is left.
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnHitStart", "OnFinished"}));
}

TEST_F(AnimatorTest, FloatConditionsDriveTransitions) {
    animator->SetFloat("Speed", 0.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
    Frame();
    EXPECT_EQ(State(), "Walk");
    animator->SetFloat("Speed", 0.0f);
    Frame();
    EXPECT_EQ(State(), "Idle");
    // The other layer keeps its own state.
    EXPECT_EQ(State(1), "CameraMap");
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreRefusedWithAWarning) {
    LogCapture log;
    animator->SetTrigger("Speed");  // a float, not a trigger
    animator->SetFloat("Nope", 1.0f);
    animator->Play("Nope");
    animator->Play("Walk", 5);
    // One warning for each call: a parameter of the wrong type, an unknown parameter, an unknown
    // state, and layer 5 of a machine that has layers 0 and 1.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    // "Walk" does exist on layer 0, but a bad layer number is refused rather than replaced by a
    // layer that would fit.
    EXPECT_EQ(State(), "Idle");
}

// A model's missing clip or state is said once, however often it is asked for and by however
// many objects of that model; another clip, state or model is said once as well.
TEST_F(AnimatorTest, AMissingPieceIsReportedOncePerModelAndName) {
    // The twin has the same name and the same controller as the first object, so the two count as
    // one model in the reports.
    GameObject* twin = scene.CreateObject(object->Name());
    Animator* second = twin->AddComponent<Animator>(animator->Controller());
    GameObject* bare = scene.CreateObject("Bare");
    Animator* none = bare->AddComponent<Animator>();
    LogCapture log;
    for (int i = 0; i < 50; ++i) {
        // "Run" and "Swim" are each asked for 100 times, 50 rounds by two animators, and each must
        // be reported once.
        for (Animator* a : {animator, second}) {
            a->GetClipLength("Run");
            a->Play("Swim");
        }
        // The machine above has a state "Walk", but this animator has no controller, so the name
        // is missing here.
        none->Play("Walk");
        none->Play("Walk");
    }
    // A new name is still reported after the earlier ones have gone quiet: the memory is per name,
    // not one flag per object.
    animator->GetClipLength("Jump");
    none->Play("Hit");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Run\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Swim\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Jump\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Walk\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Hit\""), 1);
    // Run, Swim, Jump, Walk and Hit; the total shows that nothing else was logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST_F(AnimatorTest, ClipLengthByName) {
    EXPECT_FLOAT_EQ(animator->GetClipLength("Walk"), 0.8f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("CameraMap"), 4.0f);
    EXPECT_TRUE(animator->HasClip("Hit"));
    LogCapture log;
    // An unknown clip gives 0 along with the warning, so callers must not take 0 for a real
    // length.
    EXPECT_EQ(animator->GetClipLength("Run"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Run\""), 1);
}

TEST_F(AnimatorTest, EventsCallTheirMethodAtTheirTimeOncePerPass) {
    Walking();
    // 0.125 s steps: the event at 0.2 fires in the second step, the one at 0.6 in the fifth.
    for (int step = 1; step <= 5; ++step) {
        animator->Advance(0.125f);
        // The second step reaches 0.25 and passes 0.2; the fourth stands at 0.5; the fifth reaches
        // 0.625 and passes 0.6.
        const std::size_t expected = step < 2 ? 0 : (step < 5 ? 1 : 2);
        ASSERT_EQ(walker->received.size(), expected) << "after step " << step;
    }
    EXPECT_EQ(walker->received[0], "OnFootStep:0@Walk");
    EXPECT_EQ(walker->received[1], "OnFootStep:1@Walk");
    // Two more passes through frames: each event once per pass.
    walker->received.clear();
    // The clip stands at 0.625, so these frames run on to 2.225. In that span the events fall at
    // 1.0, 1.4, 1.8 and 2.2, each 0.025 s clear of a frame's end, which keeps rounding out of the
    // result.
    Frames(8, 0.2);  // 1.6 s = two passes of 0.8 s
    EXPECT_EQ(walker->received,
              (std::vector<std::string>{"OnFootStep:0@Walk", "OnFootStep:1@Walk",
                                        "OnFootStep:0@Walk", "OnFootStep:1@Walk"}));
}

TEST_F(AnimatorTest, AStepThatJumpsOverEventsStillSendsEachPassInOrder) {
    Walking();
    animator->Advance(0.5f);  // passes 0.2
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnFootStep:0@Walk"}));
    walker->received.clear();
    animator->Advance(2.0f);  // 0.5 -> 2.5: 0.6, 1.0, 1.4, 1.8, 2.2
    // Each pass shifts the events by 0.8: 0.2 and 0.6 become 1.0 and 1.4, then 1.8 and 2.2. The
    // pass begun at 2.4 has nothing to send by 2.5.
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnFootStep:1@Walk", "OnFootStep:0@Walk",
                                                          "OnFootStep:1@Walk", "OnFootStep:0@Walk",
                                                          "OnFootStep:1@Walk"}));
}

TEST_F(AnimatorTest, AnEventAtTheStartFiresOnEnteringAndOneAtTheEndWhenReached) {
    animator->Play("Hit", 0, 0.0f);
    // A step of no length is enough to send the event at 0, and the later steps do not send it
    // again.
    animator->Advance(0.0f);
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnHitStart"}));
    animator->Advance(0.49f);
    EXPECT_EQ(walker->received.size(), 1u);
    // 0.49 + 0.01 lands on the end of the clip, and an event exactly at the reached time counts as
    // passed.
    animator->Advance(0.01f);
    EXPECT_EQ(walker->received.back(), "OnFinished");
    animator->Advance(1.0f);  // a clip that does not loop sends nothing more
    EXPECT_EQ(walker->received.size(), 2u);
}

TEST_F(AnimatorTest, PlayingAtHalfNormalisedTimeStartsMidClip) {
    animator->SetFloat("Speed", 0.5f);  // keeps it walking
    animator->Play("Walk", 0, 0.5f);    // 0.4 s into a 0.8 s clip
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    animator->Advance(0.1f);
    EXPECT_TRUE(walker->received.empty());  // the event at 0.2 lies before the start
    // 0.4 + 0.1 + 0.15 = 0.65 s, just past the event at 0.6, and 0.65 of 0.8 is 0.8125 normalised.
    animator->Advance(0.15f);
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnFootStep:1@Walk"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.65f / 0.8f, 1e-5f);

    // A zoom state driven by a rate: playing it each frame sets the time, nothing else.
    animator->Play("CameraMap", 1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.25f);
    // The layer is found by the state's name too.
    animator->Play("CameraMap", -1, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, PlayWithoutATimeLeavesAPlayingStateAlone) {
    animator->SetFloat("Speed", 0.5f);
    animator->Play("Walk");
    animator->Advance(0.3f);
    // Play without a time differs from Play with 0: the state is already running, so it stays at
    // 0.3 s.
    animator->Play("Walk");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f / 0.8f, 1e-5f);
    animator->Play("Walk", 0, 0.0f);  // an explicit time restarts it
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, SpeedsScaleTheTime) {
    animator->SetSpeed(2.0f);
    animator->Play("Fast", 0, 0.0f);  // state speed 2 on the 0.8 s clip
    animator->Advance(0.1f);
    // Animator speed and state speed multiply: 0.1 s * 2 * 2 = 0.4 s of the clip, half of its 0.8
    // s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f / 0.8f, 1e-5f);
    EXPECT_EQ(walker->received.size(), 1u);  // passed 0.2
    animator->SetSpeed(-3.0f);
    // The animator's own speed is held at 0 from below, so a negative value stops it and does not
    // play backwards.
    EXPECT_EQ(animator->Speed(), 0.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    Walking();
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetEnabled(true);
    Frames(3);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, AHandlerThatChangesStateStopsTheOldStatesEvents) {
    Walking();
    // Registering the name again replaces the handler from Awake; otherwise the list would hold
    // "OnFootStep:0@Walk" as well.
    walker->RegisterEvent("OnFootStep", [this](const AnimationEvent& e) {
        walker->received.push_back("step" + std::to_string(e.intParameter));
        animator->Play("Idle", 0, 0.0f);
    });
    animator->Advance(0.7f);  // would pass 0.2 and 0.6
    // Both events lie within the step, but after the first the layer is no longer in Walk, so the
    // one at 0.6 is dropped.
    EXPECT_EQ(walker->received, (std::vector<std::string>{"step0"}));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectEndsTheStep) {
    walker->onFinished = [this] { scene.DestroyImmediate(object); };
    animator->Play("Hit", 0, 0.0f);
    // One step covers the whole 0.5 s clip, so both events come from this call, and the second
    // destroys the animator whose Advance is still running.
    animator->Advance(1.0f);
    EXPECT_FALSE(Handle<Animator>(animator));
    EXPECT_EQ(walker->received, (std::vector<std::string>{"OnHitStart", "OnFinished"}));
    Frame();
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsReportedOnce) {
    walker->UnregisterEvent("OnFootStep");
    LogCapture log;
    Walking();
    // 2 s pass five events, at 0.2, 0.6, 1.0, 1.4 and 1.8, yet the missing receiver is reported
    // once.
    animator->Advance(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"OnFootStep\""), 1);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    GameObject* other = scene.CreateObject("Bare");
    Animator* bare = other->AddComponent<Animator>();
    LogCapture log;
    bare->Play("Walk");
    bare->Advance(1.0f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_EQ(bare->LayerCount(), 0);
    // The warning comes from Play; stepping and the two queries stay silent without a controller.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
