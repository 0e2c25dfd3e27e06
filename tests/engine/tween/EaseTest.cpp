/*
 * Tests the easing curves through one table of expected values at a quarter and at half time. Both
 * tests walk that table, so a row added to it is also checked for exact ends, clamping, NaN and a
 * steady rise.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    float quarter;  // value at t = 0.25
    float half;     // value at t = 0.5
};

// For example OutQuad is 1 - (1 - t)^2, so t = 0.25 gives 1 - 0.5625 = 0.4375.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
};

TEST(Ease, EndPointsAreExactAndInnerValuesFollowTheCurve) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        // Out of range times clamp instead of overshooting.
        EXPECT_EQ(engine::EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::EaseValue(c.ease, 1.5f), 1.0f);
        // A plain clamp lets NaN through, because its comparisons are false; here it must count as
        // the start.
        EXPECT_EQ(engine::EaseValue(c.ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, EveryCurveRisesMonotonically) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = engine::EaseValue(c.ease, static_cast<float>(i) / 100.0f);
            // An ease that overshoots or bounces would fail here, so it can't simply be added to
            // the table.
            EXPECT_GE(v, previous);
            previous = v;
        }
    }
}

}  // namespace
