// The house scene's small effects: the smoke and soil pools, footprints from walk-clip events,
// the mask with a hole that opens after its intro, and the row of flying boxes.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "tests/world/WorldFixture.h"
#include "workers/WorkersFactory.h"
#include "world/AnimationEventCall.h"
#include "world/AnimationFitHole.h"
#include "world/BoxEffect.h"
#include "world/EffectManager.h"
#include "world/FootStepManager.h"

namespace hx::test {
namespace {

// Builds small scenes by hand, advances them by whole frames with Seconds and checks which objects
// are active and where they stand. The fixtures for footprints, the hole and the boxes derive from
// EffectsTest, which supplies a root object and resets the singletons and static hooks that
// outlive a single test. Timing checks therefore depend on frame counts at 30 steps a second, not
// on real time. An idle pooled effect is expected at the position below.
constexpr glm::vec3 kParked(-1000.0f, 0.0f, 0.0f);

class EffectsTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::TweenManager::Instance().KillAll();
        StepTweens();
        root = Scene().CreateObject("HouseRoot");
    }
    // Tweens are killed first, while the objects they move still exist, and the scene goes last.
    // RandomRange is static, so the stub set by BoxEffectTest would otherwise leak into later
    // tests.
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        EffectManager::ResetInstance();
        FootStepManager::ResetInstance();
        WorkersFactory::ResetInstance();
        BoxEffect::RandomRange = nullptr;
        AppFixture::TearDown();
    }
    // The cast truncates, so 0.5 is added to round to the nearest frame: 0.7 s becomes 21 steps
    // even if the float product falls just below 21.
    void Seconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }

    engine::GameObject* root = nullptr;
};

TEST_F(EffectsTest, FreshPoolsHoldFiveParkedInactiveEffectsEach) {
    EffectManager& effects = EffectManager::Instance();
    // The transform passed to Init becomes the parent of the pooled effects, which the loop below
    // checks.
    effects.Init(&root->GetTransform());
    effects.HideAllEffect();
    for (GameObjectPool* pool : {&effects.effectPoolSmoke, &effects.effectPoolSoil}) {
        ASSERT_EQ(pool->Count(), 5);
        for (engine::GameObject* go : pool->Objects()) {
            EXPECT_FALSE(go->ActiveSelf());
            EXPECT_EQ(go->GetTransform().Position(), kParked);
            EXPECT_EQ(go->GetTransform().Parent(), &root->GetTransform());
        }
    }
}

TEST_F(EffectsTest, ASixthSmokeIsMadeAndAllSixReturn) {
    EffectManager& effects = EffectManager::Instance();
    effects.Init(&root->GetTransform());
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 6; ++i) {
        // A different x per effect shows that each call returns its own object at the requested
        // place. The first five empty the pool and the sixth has to be created.
        engine::GameObject* go = effects.GetSmokeGameObject(glm::vec3(i, 1, 2));
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->ActiveInHierarchy());
        EXPECT_EQ(go->GetTransform().Position(), glm::vec3(i, 1, 2));
        out.push_back(go);
    }
    // Count covers idle effects only, so it is 0 with six handed out, not -1.
    EXPECT_EQ(effects.effectPoolSmoke.Count(), 0);
    EXPECT_EQ(effects.effectPoolSoil.Count(), 5);  // the other pool is untouched
    for (engine::GameObject* go : out) {
        effects.RecycleSmoke(go);
        EXPECT_FALSE(go->ActiveSelf());
    }
    // The extra effect is kept, so the pool has grown from 5 to 6.
    EXPECT_EQ(effects.effectPoolSmoke.Count(), 6);
    // HideAllEffect leaves handed-out effects alone.
    engine::GameObject* shown = effects.GetSoilGameObject(glm::vec3(1, 0, 1));
    effects.HideAllEffect();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(shown->GetTransform().Position(), glm::vec3(1, 0, 1));
}

TEST_F(EffectsTest, APuffPlaysFromItsStartEachTimeItIsShown) {
    EffectManager& effects = EffectManager::Instance();
    effects.Init(&root->GetTransform());
    engine::GameObject* go = effects.GetSmokeGameObject(glm::vec3(0.0f));
    engine::Transform* puff = go->GetTransform().Find("puff0");
    ASSERT_NE(puff, nullptr);
    Seconds(0.5f);
    const glm::vec3 risen = puff->LocalPosition();
    EXPECT_GT(risen.y, 0.5f);
    effects.RecycleSmoke(go);
    engine::GameObject* again = effects.GetSmokeGameObject(glm::vec3(0.0f));
    ASSERT_EQ(again, go);  // the stack gives the last one back
    // No frame is stepped between the recycle and this check, so the rewind has to happen within
    // those calls. The puff pointer is still good because the same object came back.
    EXPECT_NEAR(puff->LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(EffectsTest, MissingTemplatesGiveNoEffectAndOneErrorEach) {
    // The app is started again on a folder without assets. The parent is then made in the current
    // scene instead of using root, which SetUp created before this restart.
    Start(std::filesystem::temp_directory_path() / "hx_no_assets_here");
    engine::GameObject* parent = Scene().CreateObject("HouseRoot");
    // The capture has to exist before Init, or errors logged while the pools are filled would be
    // missed.
    engine::LogCapture log;
    EffectManager& effects = EffectManager::Instance();
    effects.Init(&parent->GetTransform());
    EXPECT_EQ(effects.effectPoolSmoke.Count(), 0);
    EXPECT_EQ(effects.GetSmokeGameObject(glm::vec3(1.0f)), nullptr);
    EXPECT_EQ(effects.GetSoilGameObject(glm::vec3(1.0f)), nullptr);
    // At least one error per template name is required; repeats from the later Get calls are
    // accepted.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Effect_Smoke"), 1);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Effect_Soil"), 1);
    effects.RecycleSmoke(nullptr);  // accepted and ignored
    effects.HideAllEffect();
}

// A walking body: the animator with a walk clip whose events mark the feet, and foot bones.
class FootStepTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        std::string error;
        // Idle has no clip, so no event fires until a test plays a state. Walk marks foot 0 at 0.2
        // s and foot 1 at 0.6 s of its 0.8 s loop; Done does not loop and fires at its very end.
        auto controller = engine::AnimatorController::Parse(R"({
          "clips": [{"name": "Walk", "length": 0.8, "loop": true,
                     "events": [{"time": 0.2, "function": "OnFootStep", "int": 0},
                                {"time": 0.6, "function": "OnFootStep", "int": 1}]},
                    {"name": "Done", "length": 0.1,
                     "events": [{"time": 0.1, "function": "OnFinished"}]}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle",
                      "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"},
                                 {"name": "Done", "clip": "Done"}]}]})",
                                                            &error);
        ASSERT_NE(controller, nullptr) << error;
        body = Scene().CreateObject("body");
        left = &Scene().CreateObject("foot_l", &body->GetTransform())->GetTransform();
        right = &Scene().CreateObject("foot_r", &body->GetTransform())->GetTransform();
        // The feet stand 0.6 apart, so the position of a print tells which foot left it.
        left->SetLocalPosition({-0.3f, 0, 0});
        right->SetLocalPosition({0.3f, 0, 0});
        animator = body->AddComponent<engine::Animator>(controller);
        // Maps the animator's bone names to child object names. It has to be filled before the
        // Step below, in which the bones are read.
        animator->humanBones = {{"LeftFoot", "foot_l"}, {"RightFoot", "foot_r"}};
        call = body->AddComponent<AnimationEventCall>();
        Step();  // Start reads the bones
    }
    engine::GameObject* body = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Animator* animator = nullptr;
    AnimationEventCall* call = nullptr;
};

TEST_F(FootStepTest, EachFootLeavesAPrintThatGoesBackOneSecondLaterOldestFirst) {
    call->OnFootStep(1);
    // tmpFoot holds the latest print, so it must be read before the next step replaces it.
    engine::GameObject* first = call->tmpFoot.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Position(), right->Position());
    Seconds(0.5f);
    call->OnFootStep(0);
    engine::GameObject* second = call->tmpFoot.Get();
    ASSERT_NE(second, nullptr);
    // The first print is only 0.5 s old and still on the ground, so the second step may not reuse
    // it.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetTransform().Position(), left->Position());
    EXPECT_TRUE(first->ActiveSelf());
    Seconds(0.6f);  // 1.1 s after the first
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    // The second print is now 1.1 s old and gone as well. With both back, the queue of shown
    // prints is empty and the pool holds two.
    Seconds(0.5f);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(call->footQue.empty());
    EXPECT_EQ(FootStepManager::Instance().FootPool.size(), 2u);
}

TEST_F(FootStepTest, TheWalkClipsEventsLeavePrintsAndWithoutABoneNothingHappens) {
    animator->Play("Walk", 0, 0.0f);
    // At 0.7 s the loop has not restarted and the print from 0.2 s is only 0.5 s old, so exactly
    // two are queued.
    Seconds(0.7f);  // both events passed
    EXPECT_EQ(call->footQue.size(), 2u);

    // Both the mapping and the bone already found are cleared, so it cannot be looked up again. No
    // frame passes between the two size checks, so an expiring print cannot hide a new one.
    animator->humanBones.erase("LeftFoot");
    call->leftFoot = nullptr;
    const std::size_t before = call->footQue.size();
    call->OnFootStep(1);
    EXPECT_EQ(call->footQue.size(), before);
}

TEST_F(FootStepTest, TheFinishedEventCarriesMinusOneAndDestroyingReturnsThePrints) {
    std::vector<int> ids;
    EventListenerManager::Instance().AddEventListener(
        "OnAnimationFinished", this, [&ids](const EventArgs& args) {
            // A missing argument or one that is not an int is recorded as 0, which fails the
            // comparison with -1.
            ids.push_back(args.empty() || !args[0].Is<int>() ? 0 : args[0].Get<int>());
        });
    animator->Play("Done", 0, 0.0f);
    Seconds(0.2f);
    // The listener writes to the local ids, so it must be removed before the test returns.
    EventListenerManager::Instance().RemoveEventListener(this);
    EXPECT_EQ(ids, std::vector<int>{-1});

    call->OnFootStep(0);
    call->OnFootStep(1);
    engine::GameObject* print = call->tmpFoot.Get();
    // The prints are still inside their one second, so only the destruction of the body can send
    // them back. print is read afterwards, which requires that prints do not die with the body.
    engine::DestroyImmediate(body);
    EXPECT_FALSE(print->ActiveSelf());
    EXPECT_EQ(FootStepManager::Instance().FootPool.size(), 2u);
}

TEST_F(FootStepTest, AFootprintDestroyedWhileIdleIsMadeAgain) {
    call->OnFootStep(0);
    Seconds(1.1f);
    ASSERT_EQ(FootStepManager::Instance().FootPool.size(), 1u);
    // Leaves the pool with a handle whose object is gone; the next step has to notice this and
    // create a new print.
    engine::DestroyImmediate(FootStepManager::Instance().FootPool.front().Get());
    call->OnFootStep(0);
    ASSERT_NE(call->tmpFoot.Get(), nullptr);
    EXPECT_TRUE(call->tmpFoot.Get()->ActiveInHierarchy());
}

class FitHoleTest : public EffectsTest {
  protected:
    // A 200 x 200 hole in the middle of a 750 x 1334 screen, with or without an intro clip.
    AnimationFitHole* MakeHole(bool withAnimation) {
        engine::Screen::Instance().SetSize(750, 1334);
        // The text starts with a comma because it is appended after the AnimationFitHole entry of
        // the component array; the empty string leaves that array valid.
        const std::string animator = withAnimation
                                         ? R"(, {"type": "Animator", "fields": {"controller": {
                "clips": [{"name": "Intro", "length": 0.5}],
                "layers": [{"name": "L", "defaultState": "Intro",
                            "states": [{"name": "Intro", "clip": "Intro"}]}]}}})"
                                         : "";
        const std::string text = R"({"name": "Guide", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"name": "hole", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
            {"type": "AnimationFitHole"})" +
                                 animator + "]}]}";
        std::string error;
        auto tpl = engine::Template::Parse(text, &error);
        EXPECT_TRUE(tpl) << error;
        engine::GameObject* go = engine::Instantiate(*tpl, Scene());
        return go->GetTransform().Find("hole")->GetGameObject().GetComponent<AnimationFitHole>();
    }
};

TEST_F(FitHoleTest, WithoutAnAnimationPressesInsidePassFromTheStart) {
    AnimationFitHole* hole = MakeHole(false);
    Step();
    // False means the press goes through, true means the mask catches it. The centred 200 x 200
    // hole spans x 275 to 475 and y 567 to 767, so (375, 667) is its middle.
    EXPECT_FALSE(hole->IsRaycastLocationValid({375, 667}));  // inside: passes through
    EXPECT_TRUE(hole->IsRaycastLocationValid({20, 20}));     // around: caught
    // A disabled component no longer opens the hole, so even the middle is caught.
    hole->SetEnabled(false);
    EXPECT_TRUE(hole->IsRaycastLocationValid({375, 667}));
}

TEST_F(FitHoleTest, WithAnAnimationEveryPressIsCaughtUntilTheClipHasPlayed) {
    AnimationFitHole* hole = MakeHole(true);
    Step();
    EXPECT_TRUE(hole->isAnimationFitHole);
    EXPECT_FLOAT_EQ(hole->clipLength, 0.5f);
    EXPECT_TRUE(hole->IsRaycastLocationValid({375, 667}));
    // Ten frames have now run, about 0.33 s of the 0.5 s clip; the next wait brings it to 22
    // frames, about 0.73 s, past its end.
    Seconds(0.3f);
    EXPECT_TRUE(hole->IsRaycastLocationValid({375, 667}));
    Seconds(0.4f);
    EXPECT_FALSE(hole->IsRaycastLocationValid({375, 667}));
    EXPECT_TRUE(hole->IsRaycastLocationValid({20, 20}));
}

class BoxEffectTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        engine::GameObject* builder = Scene().CreateObject("Player");
        player = builder->AddComponent<hx::Player>();
        ASSERT_NE(player, nullptr);
        WorkersFactory::Instance().Player = player;
        engine::GameObject* end = Scene().CreateObject("BoxEndPos", &builder->GetTransform());
        end->GetTransform().SetPosition({10, 0, 0});
        engine::GameObject* bench = Scene().CreateObject("Workbench");
        box = bench->AddComponent<BoxEffect>();
        engine::GameObject* start = Scene().CreateObject("start", &bench->GetTransform());
        box->startPoint = start;
        engine::GameObject* layer = Scene().CreateObject("boxes", &bench->GetTransform());
        box->bxoLayer = layer;
        for (int i = 0; i < 8; ++i) {
            engine::GameObject* b = Scene().CreateObject("box", &layer->GetTransform());
            b->SetActive(false);
            boxes.push_back(b);
        }
        // The curve is 0 at both ends, so the boxes fly without any lift unless a test replaces
        // it.
        box->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
        // Ignores the requested range and returns 0.2, which makes the start times predictable.
        BoxEffect::RandomRange = [](float, float) { return 0.2f; };
    }
    hx::Player* player = nullptr;
    BoxEffect* box = nullptr;
    std::vector<engine::GameObject*> boxes;
};

TEST_F(BoxEffectTest, EightBoxesAtAStepOf0Point2StartOneAfterAnotherTheLastAt1Point4) {
    // Box k starts at 0.2 * k seconds, so box 6 starts at 1.2 s and box 7 at 1.4 s. The first two
    // waits end at frame 40, about 1.33 s, and frame 43, about 1.43 s, on either side of the last
    // start.
    box->MoveAnim();
    Step();
    EXPECT_TRUE(boxes[0]->ActiveSelf());
    EXPECT_FALSE(boxes[1]->ActiveSelf());
    Seconds(1.3f);
    EXPECT_TRUE(boxes[6]->ActiveSelf());
    EXPECT_FALSE(boxes[7]->ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(boxes[7]->ActiveSelf());
    // 95 % of 1.5 s is 1.425 s, which frame 43 has just passed; one frame earlier the box would
    // still be showing.
    EXPECT_FALSE(boxes[0]->ActiveSelf());  // 1.4 s into a 1.5 s flight: past 95 %
    // The last box starts at 1.4 s and flies 1.5 s, so all are done by 2.9 s; this wait ends at
    // about 3.03 s.
    Seconds(1.6f);
    for (engine::GameObject* b : boxes) {
        EXPECT_FALSE(b->ActiveSelf());
    }
}

TEST_F(BoxEffectTest, TooFewBoxesStopTheRowWithAnErrorAndTheScheduledOnesStillFly) {
    box->num = 10;
    engine::LogCapture log;
    box->MoveAnim();
    // Checked before any frame is stepped, so the shortage has to be reported within MoveAnim
    // itself, and once, although two boxes are lacking.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "没有足够的实例"), 1);
    Seconds(1.5f);
    EXPECT_TRUE(boxes[7]->ActiveSelf());
}

TEST_F(BoxEffectTest, TheArcLiftsEachBoxByTheCurveTimesTheHeight) {
    // A constant 1 makes the lift equal to the full height of 5 at whatever point of the flight it
    // is sampled. x is only checked to lie between the ends, so the test does not depend on the
    // easing.
    box->curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    engine::TweenHandle t = box->Move(boxes[0], {0, 0, 0}, {10, 0, 0}, 1.0f);
    // Move is called directly here, without MoveAnim, and the test switches the box on itself.
    boxes[0]->SetActive(true);
    Seconds(0.5f);
    const glm::vec3 p = boxes[0]->GetTransform().Position();
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 10.0f);
}

}  // namespace
}  // namespace hx::test
