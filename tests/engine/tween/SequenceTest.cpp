/*
 * Tests how a sequence lays tweens, callbacks and gaps on one timeline and plays them as a single
 * unit. A tween is made by the manager first and then handed to the sequence, after which only the
 * sequence counts as active and its children advance through it. Time is driven by hand through
 * Step, and the linear tweens let each expected value be read off as elapsed time over duration.
 * The later tests cover kills, dead targets, refused changes and nesting.
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::TweenManager;

constexpr float kFrame = 1.0f / 30.0f;

// Deriving from engine::Object lets a box serve as a tween's target, so that its tweens can end
// with it.
struct Box : engine::Object {
    float value = 0.0f;
    glm::vec3 position{0.0f};
};

class SequenceTest : public ::testing::Test {
  protected:
    // The lambdas keep a reference to the box, so it is also passed as the target: a box local to
    // a test dies before the manager does, and the tween must not outlive it.
    TweenHandle Value(Box& b, float end, float duration) {
        return tweens
            .Float([&b] { return b.value; }, [&b](float v) { b.value = v; }, end, duration, &b)
            .SetEase(Ease::Linear);
    }
    TweenHandle Move(Box& b, glm::vec3 end, float duration) {
        return tweens
            .Vector3([&b] { return b.position; }, [&b](const glm::vec3& p) { b.position = p; }, end,
                     duration, &b)
            .SetEase(Ease::Linear);
    }

    TweenManager tweens;
    Box box;
};

TEST_F(SequenceTest, MoveCallbackMoveKeepsTheTotalWithinOneFrameOfTheSum) {
    std::vector<std::string> events;
    bool done = false;
    auto seq = tweens.CreateSequence();
    seq.Append(Move(box, {1, 0, 0}, 0.5f))
        .AppendCallback([&] {
            events.push_back("callback");
            // The first move has finished when the callback runs.
            EXPECT_EQ(box.position, glm::vec3(1, 0, 0));
        })
        .Append(Move(box, {1, 2, 0}, 0.7f));
    seq.OnComplete([&] { done = true; });
    // 0.5 + 0.7: the callback between the moves takes no time.
    EXPECT_NEAR(seq.FullDuration(), 1.2, 1e-6);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the moves belong to the sequence now

    int frames = 0;
    // The frame limit turns a sequence that never completes into a failure instead of a hang.
    while (!done && frames < 1000) {
        tweens.Step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(done);
    const float total = static_cast<float>(frames) * kFrame;
    EXPECT_GE(total, 1.2f - 1e-4f);
    // 1.2 s is 36 frames of 1/30 s, but rounding in the added up time may call for a 37th.
    EXPECT_LE(total, 1.2f + kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    EXPECT_EQ(box.position, glm::vec3(1, 2, 0));
}

TEST_F(SequenceTest, LeftOverFrameTimeRunsTheNextTween) {
    Box a, b;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(a, 1.0f, 0.25f)).Append(Value(b, 1.0f, 0.25f));
    tweens.Step(0.1f);
    tweens.Step(0.1f);
    tweens.Step(0.1f);  // 0.3 s: the first ended at 0.25, the second ran 0.05 s of this frame
    EXPECT_EQ(a.value, 1.0f);
    // 0.05 s of a 0.25 s tween is a fifth of the way.
    EXPECT_NEAR(b.value, 0.2f, 1e-5f);
}

TEST_F(SequenceTest, JoinInsertAndIntervalPlaceItemsOnTheTimeline) {
    Box a, b, c;
    std::vector<float> calls;
    float clock = 0.0f;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(a, 1.0f, 1.0f))
        .Join(Value(b, 1.0f, 0.5f))  // starts with a
        .AppendInterval(0.5f)
        .InsertCallback(0.75f, [&] { calls.push_back(clock); })
        .Insert(0.25f, Value(c, 1.0f, 0.5f));
    // `a` fills 0 to 1 s and the interval runs on to 1.5 s. The joined `b` (0 to 0.5 s) and the
    // inserted `c` (0.25 to 0.75 s) lie inside that span, so they don't lengthen it.
    EXPECT_DOUBLE_EQ(seq.FullDuration(), 1.5);
    for (int i = 0; i < 6; ++i) {
        clock += 0.25f;
        tweens.Step(0.25f);
        if (i == 1) {  // 0.5 s
            EXPECT_FLOAT_EQ(a.value, 0.5f);
            EXPECT_FLOAT_EQ(b.value, 1.0f);
            // At 0.5 s `c` has run 0.25 s of its 0.5 s.
            EXPECT_FLOAT_EQ(c.value, 0.5f);
        }
    }
    // `clock` is raised before each Step, so the callback records the time at the end of its
    // frame. Quarters are exact in binary, which allows an exact comparison.
    EXPECT_EQ(calls, std::vector<float>{0.75f});  // the frame that reached 0.75 s
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, LaterTweenStartsFromWhereTheEarlierLeftTheValue) {
    auto seq = tweens.CreateSequence();
    // Both tweens are made while the value is 0. The second must read its start when its turn
    // comes; had it read it here, it would run from 0 to 0 and the value would be 0 at 1.5 s.
    seq.Append(Value(box, 4.0f, 1.0f)).Append(Value(box, 0.0f, 1.0f));
    tweens.Step(1.5f);
    EXPECT_FLOAT_EQ(box.value, 2.0f);  // half way from 4 back to 0
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    std::vector<std::string> events;
    auto seq = tweens.CreateSequence();
    seq.AppendCallback([&] { events.push_back("start"); })
        .Append(Value(box, 1.0f, 1.0f))
        .AppendCallback([&] { events.push_back("end"); });
    seq.SetLoops(2, LoopType::Yoyo);
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    tweens.Step(1.0f);  // 1.5 s: half way back
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    tweens.Step(1.0f);
    EXPECT_EQ(box.value, 0.0f);
    // "end" lies on the turning point, where both loops touch, yet it runs once. "start" runs
    // again because the second loop comes back to 0 s.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRepeatCallbacks) {
    int callbacks = 0;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(box, 1.0f, 1.0f)).AppendCallback([&] { ++callbacks; });
    seq.SetLoops(3, LoopType::Restart);
    tweens.Step(1.25f);
    // The 0.25 s beyond the first loop carry over into the second, which starts again from 0.
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    EXPECT_EQ(callbacks, 1);
    tweens.Step(5.0f);  // far past the end in one step: every loop's callback runs once
    // The total is now 6.25 s for a 3 s sequence, so the callbacks of loops two and three both
    // fall into this one step.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(box.value, 1.0f);
}

TEST_F(SequenceTest, ChildDelayCountsOnTheTimeline) {
    Box a, b;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(a, 1.0f, 0.5f)).Append(Value(b, 1.0f, 0.5f).SetDelay(0.5f));
    // The delay is part of the child's slot: `b` waits from 0.5 to 1.0 s and moves from 1.0 to 1.5
    // s. At 1.25 s it is therefore half way.
    EXPECT_DOUBLE_EQ(seq.FullDuration(), 1.5);
    tweens.Step(0.75f);
    EXPECT_EQ(b.value, 0.0f);
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsCallbackStopsIt) {
    Box a;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(box, 1.0f, 0.5f))
        .AppendCallback([&] { seq.Kill(); })
        .Append(Value(a, 1.0f, 0.5f));
    seq.SetId("chain");
    tweens.Step(0.75f);
    EXPECT_EQ(box.value, 1.0f);
    // The step had 0.25 s left after the callback, enough to bring `a` to 0.5 if the kill took
    // effect only at the next step.
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens.Count("chain"), 0);
}

TEST_F(SequenceTest, SequenceIsKilledByIdAsOne) {
    auto seq = tweens.CreateSequence();
    seq.Append(Value(box, 1.0f, 1.0f).SetId("inner"));
    seq.SetId("outer");
    EXPECT_EQ(tweens.Kill("inner"), 0);  // a child is not killed on its own
    EXPECT_EQ(tweens.Kill("outer"), 1);
    tweens.Step(1.0f);
    // Killing the parent takes the child with it; it isn't set free to run alone.
    EXPECT_EQ(box.value, 0.0f);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkipped) {
    auto gone = std::make_unique<Box>();
    Box* raw = gone.get();
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.Float([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f,
                            1.0f, raw))
        .Append(Value(box, 1.0f, 1.0f));
    tweens.Step(0.5f);
    // From here `raw` dangles, so neither the getter nor the setter of the first child may run
    // again.
    gone.reset();
    // This brings the total to 2.5 s, past the full 2 s, so the second tween ends whether the dead
    // child's slot is waited out or skipped.
    tweens.Step(2.0f);
    EXPECT_EQ(box.value, 1.0f);
}

TEST_F(SequenceTest, RefusesToChangeAfterItRan) {
    engine::LogCapture log;
    auto seq = tweens.CreateSequence();
    seq.Append(Value(box, 1.0f, 1.0f));
    tweens.Step(0.1f);
    Box other;
    auto late = Value(other, 1.0f, 1.0f);
    seq.Append(late).AppendCallback([] {});
    // One error for the refused tween and one for the refused callback.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Sequence]"), 2);
    EXPECT_EQ(seq.GetSequence()->ItemCount(), 1u);
    // The refused tween still runs on its own.
    tweens.Step(0.5f);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
}

TEST_F(SequenceTest, RefusesATweenThatAlreadyRunsOrBelongsElsewhere) {
    engine::LogCapture log;
    auto running = Value(box, 1.0f, 1.0f);
    // One step is enough to make the tween count as running, which bars it from any sequence.
    tweens.Step(0.1f);
    auto first = tweens.CreateSequence();
    auto second = tweens.CreateSequence();
    Box b;
    auto child = Value(b, 1.0f, 1.0f);
    first.Append(running).Append(child);
    // `child` already belongs to `first`, and a sequence can't hold itself, so only the middle
    // call succeeds. With the refusal of `running` above that makes three errors.
    second.Append(child).Append(first).Append(second);
    EXPECT_EQ(first.GetSequence()->ItemCount(), 1u);
    EXPECT_EQ(second.GetSequence()->ItemCount(), 1u);  // only `first`
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Sequence]"), 3);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    Box a, b;
    int inner = 0;
    auto child = tweens.CreateSequence();
    child.Append(Value(a, 1.0f, 0.5f)).AppendCallback([&] { ++inner; });
    auto parent = tweens.CreateSequence();
    parent.Append(child).Append(Value(b, 1.0f, 0.5f));
    // The child sequence has moved into its parent and is no longer counted on its own.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Step(0.75f);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(inner, 1);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    tweens.Step(0.25f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, EmptySequenceWithOnlyACallbackRunsItOnce) {
    int calls = 0;
    bool done = false;
    auto seq = tweens.CreateSequence();
    seq.AppendCallback([&] { ++calls; }).OnComplete([&] { done = true; });
    tweens.Step(kFrame);
    // The second step shows that a timeline of zero length does not run its callback again.
    tweens.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(done);
}

}  // namespace
