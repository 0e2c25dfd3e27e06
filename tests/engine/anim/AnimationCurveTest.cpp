/*
 * Checks keyframe curves first on their own and then as component fields filled from a template.
 * The plain tests build curves in code and read them back through Evaluate and the key list. The
 * template test registers a small component, parses JSON text, instantiates it in the fixture's
 * scene and evaluates the curves that arrived through Reflect. It then repeats this with malformed
 * fields, which must leave the defaults in place.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "AnimFixture.h"
#include "engine/base/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEndsOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // Ease in and out: flat tangents at both keys.
    const AnimationCurve ease({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
    // A step: an infinite out tangent holds the first value up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    // The four values are time, value, in tangent and out tangent. The curve stays at 1 even at
    // 0.99 and jumps to 5 exactly at 1.
    const AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}});
    const struct {
        const char* name;
        const AnimationCurve* curve;
        float time;
        float expected;
    } cases[] = {
        {"line start", &line, 0.0f, 0.0f},      {"line middle", &line, 1.0f, 2.0f},
        {"line quarter", &line, 0.5f, 1.0f},    {"line before", &line, -3.0f, 0.0f},
        {"line after", &line, 9.0f, 4.0f},      {"ease middle", &ease, 0.5f, 0.5f},
        {"ease early", &ease, 0.25f, 0.15625f}, {"step before next", &step, 0.99f, 1.0f},
        {"step at next", &step, 1.0f, 5.0f},
    };
    // With flat tangents the ease follows 3t² - 2t³, so "ease early" at 0.25 is 0.1875 - 0.03125 =
    // 0.15625.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f);
    }
    // A curve without keys gives 0, and one with a single key gives that key's value even before
    // its time.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{3, 7, 0, 0}}).Evaluate(-1.0f), 7.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // AddKey returns the index the key lands on: time 0 goes in front of time 1, so it is 0 again.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 9.0f), -1);  // a second key at one time is refused
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 3.0f);
    curve.RemoveKey(1);
    // An index past the end is ignored, so the two calls remove one key of three.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 2);
}

// A component with curves set from a template.
class Curved : public Component {
  public:
    AnimationCurve fade;
    std::map<std::string, AnimationCurve> named;
    std::map<std::string, float> weights;
    template <class V>
    void Reflect(V& v) {
        v.Field("fade", fade);
        v.Field("named", named);
        v.Field("weights", weights);
    }
};

class CurveTemplateTest : public testing::AnimFixture {};

TEST_F(CurveTemplateTest, CurvesAndDictionariesAreTemplateFields) {
    // The registry is a single instance that outlives the test, so a repeated run in one process
    // finds the type already there.
    if (ComponentRegistry::Instance().Find("test.Curved") == nullptr) {
        ComponentRegistry::Instance().Register<Curved>("test.Curved");
    }
    // A curve may be a bare array of keys, as in "fade", or an object with "keys", as in "rise".
    const char* text = R"({"name": "Fader", "components": [{"type": "test.Curved", "fields": {
        "fade": [{"time": 0, "value": 1}, {"time": 2, "value": 0}],
        "named": {"rise": {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                                    {"time": 1, "value": 1, "inTangent": 1}]}},
        "weights": {"a": 1.5, "b": 2}}}]})";
    std::string error;
    auto tpl = Template::Parse(text, &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    GameObject* o = Instantiate(*tpl, scene);
    auto* c = o->GetComponent<Curved>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->fade.Length(), 2);
    EXPECT_NEAR(c->fade.Evaluate(1.0f), 0.5f, 1e-5f);
    ASSERT_EQ(c->named.count("rise"), 1u);
    EXPECT_NEAR(c->named["rise"].Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_EQ(c->weights, (std::map<std::string, float>{{"a", 1.5f}, {"b", 2.0f}}));

    // Values of another form are reported and the defaults kept.
    const char* bad = R"({"name": "Bad", "components": [{"type": "test.Curved", "fields": {
        "fade": [{"time": 0}], "named": {"x": 3}, "weights": [1, 2]}}]})";
    auto badTpl = Template::Parse(bad, &error);
    ASSERT_TRUE(badTpl.has_value()) << error;
    // The malformed text still parses; the warnings come from Instantiate, one for each of the
    // three fields.
    LogCapture log;
    GameObject* b = Instantiate(*badTpl, scene);
    EXPECT_EQ(log.Count(LogLevel::Warning, "wrong type"), 3);
    EXPECT_EQ(b->GetComponent<Curved>()->fade.Length(), 0);
    EXPECT_TRUE(b->GetComponent<Curved>()->named.empty());
}

}  // namespace
}  // namespace engine
