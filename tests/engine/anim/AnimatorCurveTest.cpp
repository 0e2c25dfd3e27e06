// Clips with curves pose their objects while the animator is enabled; the humanoid bone map
// finds bones by path; a controller can be written inline in a template.
#include <gtest/gtest.h>

#include <string>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/json/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// A curve's path leads down from the animator's object, and a curve without one drives that object
// itself. CameraMap and Missing do not loop, Puff does. The keys are spaced so that values are
// easy to work out: in CameraMap z moves 2 units per second, from -20 to -12 over 4 s.
constexpr const char* kMachine = R"({
  "clips": [
    {"name": "CameraMap", "length": 4.0, "curves": [
      {"property": "localPosition.z", "keys": [{"time": 0, "value": -20}, {"time": 4, "value": -12}]},
      {"property": "fieldOfView", "keys": [{"time": 0, "value": 40}, {"time": 4, "value": 30}]},
      {"path": "Arm/Hand", "property": "localEulerAngles.y",
       "keys": [{"time": 0, "value": 0}, {"time": 4, "value": 90}]}
    ]},
    {"name": "Puff", "length": 1.0, "loop": true, "curves": [
      {"path": "Arm", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}
    ]},
    {"name": "Missing", "length": 1.0, "curves": [
      {"path": "NoSuchChild", "property": "localPosition.x", "keys": [{"time": 0, "value": 5}]}
    ]}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "CameraMap", "states": [
    {"name": "CameraMap", "clip": "CameraMap"}, {"name": "Puff", "clip": "Puff"},
    {"name": "Missing", "clip": "Missing"}]}]
})";

// Builds Main Camera > Arm > Hand, the names that the curve paths in kMachine rely on. The
// pointers refer to objects created in the fixture's scene; the test does not delete them itself.
class AnimatorCurveTest : public engine::testing::AnimFixture {
  protected:
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    SceneCamera* camera = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;

    void SetUp() override {
        std::string error;
        auto controller = AnimatorController::Parse(kMachine, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // pointers below without checking them.
        ASSERT_NE(controller, nullptr) << error;
        object = scene.CreateObject("Main Camera");
        camera = object->AddComponent<SceneCamera>();
        // 60 lies outside the curve's 40 to 30, so a curve that is not applied shows up in the
        // field of view.
        camera->SetFieldOfView(60.0f);
        arm = &scene.CreateObject("Arm", &object->GetTransform())->GetTransform();
        hand = &scene.CreateObject("Hand", arm)->GetTransform();
        animator = object->AddComponent<Animator>(controller);
    }
};

TEST_F(AnimatorCurveTest, PlayingAtANormalisedTimePosesTheObjectItsChildAndTheFieldOfView) {
    struct Case {
        float normalised;
        float z;
        float fov;
        float handYaw;
    };
    // Halfway through the 4 s clip the values lie midway between the keys: z = -20 + 0.5 * 8 =
    // -16, field of view 40 - 5 = 35, yaw 45. The outer cases hit the first and last key exactly.
    for (const Case& c : {Case{0.0f, -20.0f, 40.0f, 0.0f}, Case{0.5f, -16.0f, 35.0f, 45.0f},
                          Case{1.0f, -12.0f, 30.0f, 90.0f}}) {
        animator->Play("CameraMap", 0, c.normalised);
        // No time passes between Play and this call, so the pose belongs exactly to the normalised
        // time asked for.
        animator->ApplyCurves();
        EXPECT_NEAR(object->GetTransform().LocalPosition().z, c.z, 1e-3f) << c.normalised;
        EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3f) << c.normalised;
        EXPECT_NEAR(hand->LocalEulerAngles().y, c.handYaw, 1e-2f) << c.normalised;
    }
    // Properties no curve names are left alone.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(AnimatorCurveTest, AnEnabledAnimatorPosesEachStepAndADisabledOneLeavesThePose) {
    animator->Play("CameraMap", 0, 0.5f);
    Frame();
    const float posed = object->GetTransform().LocalPosition().z;
    // The frame itself moves the clip on a little. At 2 units per second the tolerance of 0.1
    // allows for 0.05 s of play.
    EXPECT_NEAR(posed, -16.0f, 0.1f);
    animator->SetEnabled(false);
    // 3 is outside the curve's range of -20 to -12, so one write by the disabled animator would be
    // noticed.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    Frames(5);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(AnimatorCurveTest, LoopingClipsWrapAndOthersHoldTheirLastPose) {
    animator->Play("Puff", 0, 0.0f);
    // 1.5 s wraps to 0.5 s in the 1 s clip, which gives y = 0.5 * 2 = 1.
    animator->Advance(1.5f);  // halfway into the second loop
    EXPECT_NEAR(arm->LocalPosition().y, 1.0f, 1e-3f);

    animator->Play("CameraMap", 0, 0.0f);
    // 10 s is far past the 4 s clip, which does not loop, so the last key's -12 is held.
    animator->Advance(10.0f);
    EXPECT_NEAR(object->GetTransform().LocalPosition().z, -12.0f, 1e-3f);
}

TEST_F(AnimatorCurveTest, ACurveOnAMissingObjectIsSkipped) {
    animator->Play("Missing", 0, 0.0f);
    animator->Advance(0.1f);
    // The curve's value is 5. It must not land on the animator's own object when the path finds no
    // child.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 0.0f);
}

TEST(AnimatorCurveParse, MalformedCurvesAreRefusedNamingTheCurve) {
    struct Case {
        const char* curve;
        const char* message;
    };
    // One unknown property, then "keys" absent, empty and of the wrong type; these last three are
    // answered with a message naming "keys".
    const Case cases[] = {
        {R"({"property": "colour", "keys": [{"time": 0, "value": 1}]})", "unknown property"},
        {R"({"property": "localPosition.x"})", "\"keys\""},
        {R"({"property": "localPosition.x", "keys": []})", "\"keys\""},
        {R"({"property": "localPosition.x", "keys": 3})", "\"keys\""},
    };
    for (const Case& c : cases) {
        // The case is spliced in as the sole curve of the sole clip, so the message has to point
        // at curves[0]. The rest of the text is well formed and cannot cause the refusal.
        const std::string text =
            std::string(R"({"clips": [{"name": "A", "length": 1, "curves": [)") + c.curve +
            R"(]}], "layers": [{"name": "L", "states": [{"name": "A", "clip": "A"}]}]})";
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(text, &error), nullptr) << c.curve;
        EXPECT_NE(error.find("curves[0]"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AnimatorCurveTest, TheBoneMapFindsBonesByPathAndNothingForUnmappedOrMissingOnes) {
    // LeftFoot has an entry whose path leads nowhere and RightLowerArm has none yet; a caller gets
    // null for both.
    animator->humanBones = {{"RightFoot", "Arm/Hand"}, {"LeftFoot", "Arm/Nowhere"}};
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightFoot), hand);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftFoot), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightLowerArm), nullptr);
    animator->humanBones["RightLowerArm"] = "";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightLowerArm), &object->GetTransform());
}

TEST(AnimatorControllerRef, AnInlineControllerIsReadAndABadOneReportedOnce) {
    json::Document good;
    ASSERT_TRUE(json::JsonText::Parse(kMachine, good));
    AnimatorControllerRef ref;
    // Works on JSON that is already parsed and puts the finished controller into the reference.
    EXPECT_TRUE(ReadTemplateValue(good, ref));
    ASSERT_NE(ref.controller, nullptr);
    EXPECT_NE(ref.controller->FindClip("CameraMap"), nullptr);

    LogCapture log;
    json::Document bad;
    // This is valid JSON, so the text parser accepts it; the refusal comes later, when the
    // controller finds a number where "clips" should be.
    ASSERT_TRUE(json::JsonText::Parse(R"({"clips": 1})", bad));
    AnimatorControllerRef none;
    EXPECT_FALSE(ReadTemplateValue(bad, none));
    EXPECT_EQ(none.controller, nullptr);
    // A failed read leaves the reference without a controller and logs one error, not one per
    // layer of the reading.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

// A state's speed parameter multiplies its speed; a negative one plays it back to its start.
class AnimatorSpeedParameterTest : public engine::testing::AnimFixture {};

TEST_F(AnimatorSpeedParameterTest, ANegativeSpeedParameterPlaysTheStateBackwardsToItsStart) {
    std::string error;
    auto controller = AnimatorController::Parse(R"({
      "clips": [{"name": "Appear", "length": 1.0, "curves": [
        {"property": "localPosition.y", "keys": [{"time": 0, "value": -10}, {"time": 1, "value": 0}]}]}],
      "parameters": [{"name": "speed", "type": "float", "default": 1}],
      "states": [{"name": "Appear", "clip": "Appear", "speedParameter": "speed"}]
    })",
                                                &error);
    ASSERT_NE(controller, nullptr) << error;
    GameObject* object = scene.CreateObject("Board");
    auto* animator = object->AddComponent<Animator>(controller);
    // 0.25 s at a multiplier of 2 is 0.5 s of the 1 s clip, so the normalised time is 0.5.
    animator->SetFloat("speed", 2.0f);
    animator->Advance(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Backward play needs room behind it, so the state is put at its end first. 0.5 s at -1 then
    // leads back to 0.5, where y = -10 + 0.5 * 10 = -5.
    animator->Play("Appear", 0, 1.0f);
    animator->SetFloat("speed", -1.0f);
    animator->Advance(0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, -5.0f, 1e-4f);
    // 0.5 - 2 would be -1.5. The time is held at 0 instead, and the pose at the first key.
    animator->Advance(2.0f);  // stops at the start
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, -10.0f, 1e-4f);
    // A multiplier that names no float parameter is refused.
    EXPECT_EQ(AnimatorController::Parse(R"({"clips": [{"name": "A", "length": 1}],
      "states": [{"name": "A", "clip": "A", "speedParameter": "nope"}]})"),
              nullptr);
}
