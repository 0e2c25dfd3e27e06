/*
 * Tests the tween manager on plain values, without a scene: getters and setters connect each tween
 * to a box or a local variable, and Step moves the time by hand. The tests cover the life of a
 * tween from its delayed start through pause, loops and completion to a kill by id, target or
 * handle. They also fix what must hold while a step is running, when callbacks may add or kill
 * tweens. Most value checks use linear easing, so the expected number is the elapsed share of the
 * duration.
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 30.0f;

// The object base lets a box be a tween's target, which both KillTarget and the end of a tween
// with its target rely on.
struct Box : engine::Object {
    float value = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class TweenTest : public ::testing::Test {
  protected:
    // A linear float tween of box.value to `end`.
    TweenHandle Value(Box& b, float end, float duration) {
        return tweens
            .Float([&b] { return b.value; }, [&b](float v) { b.value = v; }, end, duration, &b)
            .SetEase(Ease::Linear);
    }
    void Run(float seconds, float dt = kFrame) {
        // Rounded, not cut off: a quotient that comes out just under a whole number would
        // otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            tweens.Step(dt);
        }
    }

    TweenManager tweens;
    Box box;
};

TEST_F(TweenTest, FloatTweenUsesOutQuadByDefaultAndLandsOnItsEnd) {
    int completed = 0;
    tweens.Float([&] { return box.value; }, [&](float v) { box.value = v; }, 10.0f, 1.0f)
        .OnComplete([&] { ++completed; });
    tweens.Step(0.5f);
    // 1 - (1 - 0.5)^2 = 0.75, times the end value 10.
    EXPECT_FLOAT_EQ(box.value, 7.5f);  // OutQuad at half time
    tweens.Step(0.5f);
    // Compared exactly: the last step has to land on the end value itself.
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // A further step shows that the finished tween is gone and doesn't report completion twice.
    tweens.Step(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByIdStopsEveryTweenOfThatId) {
    Box camera, fov, other;
    int completed = 0;
    Value(camera, 10.0f, 1.0f).SetId("reset_camera").OnComplete([&] { ++completed; });
    Value(fov, 10.0f, 1.0f).SetId("reset_camera").OnComplete([&] { ++completed; });
    Value(other, 10.0f, 1.0f).SetId("camera_look");
    tweens.Step(0.25f);
    EXPECT_EQ(tweens.Count("reset_camera"), 2);

    EXPECT_EQ(tweens.Kill("reset_camera"), 2);
    // The count falls to 0 at once, without waiting for the next step.
    EXPECT_EQ(tweens.Count("reset_camera"), 0);
    tweens.Step(0.25f);
    tweens.Step(1.0f);
    // A quarter of the way to 10. The 1.25 s stepped since the kill changed nothing.
    EXPECT_FLOAT_EQ(camera.value, 2.5f);  // stopped where it was
    EXPECT_FLOAT_EQ(fov.value, 2.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(other.value, 10.0f);  // another id runs on
    EXPECT_EQ(tweens.Kill("reset_camera"), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    auto t = Value(box, 4.0f, 1.0f).SetId("x").OnComplete([&] { ++completed; });
    tweens.Step(0.1f);
    // With `true` the kill writes the end value and runs OnComplete before it returns; a plain
    // kill does neither.
    EXPECT_EQ(tweens.Kill("x", true), 1);
    EXPECT_EQ(box.value, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Box a, b;
    Value(a, 1.0f, 1.0f);
    tweens.Vector3([&a] { return a.position; }, [&a](const glm::vec3& p) { a.position = p; },
                   glm::vec3(1.0f), 1.0f, &a);
    Value(b, 1.0f, 1.0f);
    // Both tweens of `a` go in one call, though one drives a float and the other a vector.
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    tweens.Step(1.0f);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(a.position, glm::vec3(0.0f));
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutTouchingIt) {
    auto owned = std::make_unique<Box>();
    int updates = 0;
    int completed = 0;
    // The setter writes through a raw pointer: the sanitizer build fails if it runs after the
    // box is gone.
    Box* raw = owned.get();
    auto t = tweens
                 .Float([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f,
                        1.0f, raw)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completed; });
    tweens.Step(0.1f);
    EXPECT_EQ(updates, 1);
    owned.reset();
    // The handle knows of the target's death right away, before any step has had a chance to clear
    // the tween out.
    EXPECT_FALSE(t.IsActive());
    tweens.Step(0.1f);
    tweens.Step(1.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    Value(box, 10.0f, 1.0f).SetDelay(0.5f);
    tweens.Step(0.25f);
    EXPECT_EQ(box.value, 0.0f);
    box.value = 6.0f;  // changed during the delay: the tween starts from here
    tweens.Step(0.25f);
    // The delay has just run out, so the tween stands at its start, which is the 6 read now and
    // not the 0 from when it was made.
    EXPECT_EQ(box.value, 6.0f);
    tweens.Step(0.5f);
    // Half way from 6 to 10.
    EXPECT_FLOAT_EQ(box.value, 8.0f);
    tweens.Step(0.5f);
    EXPECT_EQ(box.value, 10.0f);
}

TEST_F(TweenTest, PauseHoldsThePlaceAndPlayGoesOn) {
    auto t = Value(box, 1.0f, 1.0f);
    tweens.Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    t.Play();
    tweens.Step(0.5f);
    // The 0.5 s spent paused don't count: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(box.value, 0.75f);
}

TEST_F(TweenTest, PausedAtOnceNeverStarts) {
    box.value = 3.0f;
    auto t = Value(box, 1.0f, 1.0f).Pause();
    Run(2.0f);
    EXPECT_EQ(box.value, 3.0f);
    // A paused tween stays with the manager however long it waits, so whoever pauses it must
    // resume or kill it.
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// One row: a tween from 0 to 1 with loops of 1 s each is advanced by `at` seconds in a single step
// and should then stand at `expected`.
struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float expected;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    // Yoyo with 2 loops at 1.25 s is 0.25 s into the way back: 1 - 0.25 = 0.75. After its last
    // loop a yoyo rests at the start if the count is even (0) and at the end if it is odd (1).
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 0.25f, 0.25f}, {LoopType::Restart, 2, 1.25f, 0.25f},
        {LoopType::Restart, 2, 2.5f, 1.0f},   {LoopType::Yoyo, 2, 1.25f, 0.75f},
        {LoopType::Yoyo, 2, 2.5f, 0.0f},      {LoopType::Yoyo, 3, 2.25f, 0.25f},
        {LoopType::Yoyo, 3, 5.0f, 1.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " at " << c.at);
        // Rows that stop before their last loop leave a tween behind whose lambdas refer to
        // variables of the previous pass, so it is dropped before the next step.
        tweens.Reset();
        Box b;
        int completed = 0;
        Value(b, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        tweens.Step(c.at);
        EXPECT_NEAR(b.value, c.expected, 1e-5f);
        // Each loop lasts 1 s, so the loop count is also the total time in seconds.
        EXPECT_EQ(completed, c.at >= static_cast<float>(c.loops) ? 1 : 0);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int completed = 0;
    auto t = Value(box, 1.0f, 0.5f).SetLoops(engine::Tween::kEndless, LoopType::Yoyo);
    t.OnComplete([&] { ++completed; });
    Run(100.0f);
    EXPECT_TRUE(t.IsActive());
    // Infinity, not a large number: code that adds up durations has to be ready for it.
    EXPECT_TRUE(std::isinf(t.FullDuration()));
    EXPECT_EQ(completed, 0);
    EXPECT_GE(box.value, 0.0f);
    // After 200 loops back and forth the value must still lie between the two ends.
    EXPECT_LE(box.value, 1.0f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    const glm::quat end = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0));
    tweens
        .Rotation([&] { return box.rotation; }, [&](const glm::quat& q) { box.rotation = q; }, end,
                  1.0f, &box)
        .SetEase(Ease::Linear);
    tweens.Step(0.5f);
    // 270 degrees one way is 90 the other: half way is -45 degrees about Y.
    const glm::quat expected = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));
    // The sign of a quaternion doesn't change its rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(box.rotation, expected)), 1.0f, 1e-5f);
    tweens.Step(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(box.rotation, end)), 1.0f, 1e-6f);
}

TEST_F(TweenTest, PathThroughFourPointsEndsExactlyOnTheLastAtItsDuration) {
    const std::vector<glm::vec3> points = {
        {0, 0, 0}, {2.5f, 1.0f, 0.3f}, {4.0f, -1.0f, 2.0f}, {7.3f, 0.7f, -1.1f}};
    // The tween takes its start from the box, so this puts it on the first way point.
    box.position = points[0];
    bool done = false;
    int frames = 0;
    tweens
        .Path([&] { return box.position; }, [&](const glm::vec3& p) { box.position = p; }, points,
              2.0f, {}, {}, &box)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    while (!done && frames < 1000) {
        tweens.Step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(box.position, points.back());
    EXPECT_GE(frames * kFrame, 2.0f - 1e-4f);
    // 2 s is 60 frames; one more is allowed for rounding in the added up time.
    EXPECT_LE(frames * kFrame, 2.0f + kFrame);
}

TEST_F(TweenTest, PathStartsFromTheCurrentPositionAndLooksAhead) {
    box.position = {0, 0, -5};
    glm::vec3 heading(0.0f);
    engine::PathOptions options;
    options.lookAhead = 0.01f;
    tweens
        .Path([&] { return box.position; }, [&](const glm::vec3& p) { box.position = p; },
              {{0, 0, 0}, {0, 0, 5}}, 1.0f, options,
              [&](const glm::vec3& d) { heading = glm::normalize(d); }, &box)
        .SetEase(Ease::Linear);
    tweens.Step(0.25f);
    // Three points on the z axis: 10 units long, a quarter is z = -2.5, heading +z.
    EXPECT_NEAR(box.position.z, -2.5f, 0.05f);
    EXPECT_NEAR(heading.z, 1.0f, 1e-3f);
    tweens.Step(0.75f);
    EXPECT_EQ(box.position, glm::vec3(0, 0, 5));
    // At the end there is no path left to look ahead on, yet the heading must still be usable:
    // normalizing a zero vector would not give +z.
    EXPECT_NEAR(heading.z, 1.0f, 1e-3f);
}

TEST_F(TweenTest, Vector4TweenInterpolatesEveryComponent) {
    glm::vec4 colour(0.0f);
    tweens
        .Vector4([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
                 glm::vec4(1, 2, 3, 4), 1.0f)
        .SetEase(Ease::Linear);
    tweens.Step(0.5f);
    // Halves of small whole numbers are exact in binary, so no tolerance is needed.
    EXPECT_EQ(colour, glm::vec4(0.5f, 1.0f, 1.5f, 2.0f));
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextStep) {
    Box second;
    Value(box, 1.0f, 0.1f).OnComplete([&] { Value(second, 1.0f, 1.0f); });
    tweens.Step(0.1f);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(second.value, 0.0f);
    tweens.Step(0.5f);
    // 0.5 s of 1 s. Had the new tween also taken part in the step that created it, it would be at
    // 0.6.
    EXPECT_FLOAT_EQ(second.value, 0.5f);
}

TEST_F(TweenTest, CallbackMayKillItsOwnIdAndOthersDuringAStep) {
    Box a, b;
    // `a` is made first and updated first, so its callback removes `b` in the middle of the step,
    // before `b` has had its turn. That is why `b` must still be 0 below.
    Value(a, 1.0f, 1.0f).SetId("a").OnUpdate([&] { tweens.Kill("b"); });
    Value(b, 1.0f, 1.0f).SetId("b");
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(b.value, 0.0f);
    EXPECT_EQ(tweens.Count("b"), 0);
}

TEST_F(TweenTest, HandleOfAFinishedTweenDoesNothing) {
    auto t = Value(box, 1.0f, 0.1f);
    tweens.Step(0.2f);
    EXPECT_FALSE(t.IsActive());
    // Each call on a dead handle does nothing but still returns a handle, so a chain needs no
    // check in between.
    t.SetId("late").Pause().Play().Kill();
    EXPECT_EQ(t.Get(), nullptr);
    EXPECT_EQ(t.FullDuration(), 0.0);
}

TEST_F(TweenTest, BadTimeStepsDoNotMoveTweens) {
    Value(box, 1.0f, 1.0f);
    tweens.Step(-1.0f);
    // NaN is the worse of the two: added once to the elapsed time, it would stay there through
    // every later step.
    tweens.Step(std::nanf(""));
    EXPECT_EQ(box.value, 0.0f);
}

}  // namespace
