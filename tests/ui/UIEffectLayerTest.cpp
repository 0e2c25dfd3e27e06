// The burst-and-gather effect in the booted game, with the draws fixed: the burst angles by
// image and image count (whole-number steps), the distances within the range, the flight
// schedule, the end moveTime after the last flight with one OnUIEffectOver, a count of 0 or
// less ending at once, and the top bar opening it from its materials icon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "tests/ui/OverlayBootFixture.h"
#include "ui/UIEffectLayer.h"
#include "ui/UITopLayer.h"

namespace hx::testing {
namespace {

// Checks the burst-and-gather effect by replacing its random source and comparing the burst
// points, delays and end notice with values worked out by hand. A test installs RandomRange before
// Open(), because the panel has already made its draws by the time Open() returns. Changing num
// and calling ShowAnim() restarts the effect on the same panel with a new image count. The fixture
// counts OnUIEffectOver in overs, which is how the tests tell an effect that ended once from one
// that never ended or ended twice.
class UIEffectLayerTest : public OverlayBootFixture {
  protected:
    void SetUp() override {
        OverlayBootFixture::SetUp();
        EventListenerManager::Instance().AddEventListener(ListenerType::OnUIEffectOver, this,
                                                          [this] { ++overs; });
    }
    // RandomRange is static and outlives the test, while one of the installed lambdas refers to a
    // generator local to its test body. It is cleared here so that no later draw calls into it.
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        UIEffectLayer::RandomRange = nullptr;
        OverlayBootFixture::TearDown();
    }
    UIEffectLayer* Open(glm::vec3 iStart, glm::vec3 iEnd) {
        auto data = std::make_shared<UIEffectLayerData>();
        data->startWorldPoint = iStart;
        data->endWorldPoint = iEnd;
        UIMgr::OpenPanel(UIEffectLayer::NAME, data, PanelLevel::AnimationUnderPage);
        return Opened<UIEffectLayer>();
    }
    // The burst angle of image i in degrees (0 = to the left of the start), in 0..360.
    static float AngleOf(UIEffectLayer& iLayer, std::size_t i) {
        // Both points are taken into the layer's local space before subtracting, so the layer's
        // own position and scale drop out of the angle.
        const glm::vec3 d = iLayer.GetTransform()->InverseTransformPoint(iLayer.BurstPoints()[i]) -
                            iLayer.GetTransform()->InverseTransformPoint(iLayer.startWorldPoint);
        // Both components are negated to put 0 degrees on the left: an image straight below, d =
        // (0, -1), gives atan2(1, 0) = 90, and one straight above gives -90, returned as 270.
        float a = std::atan2(-d.y, -d.x) * 180.0f / 3.14159265f;
        return a < 0.0f ? a + 360.0f : a;
    }
    static float Radius(UIEffectLayer& iLayer, std::size_t i) {
        return glm::length(iLayer.GetTransform()->InverseTransformPoint(iLayer.BurstPoints()[i]) -
                           iLayer.GetTransform()->InverseTransformPoint(iLayer.startWorldPoint));
    }
    // The shorter way round the circle: 350 and 10 differ by 340, which becomes 20.
    static float AngularGap(float a, float b) {
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return d > 180.0f ? 360.0f - d : d;
    }
    int overs = 0;
};

TEST_F(UIEffectLayerTest, EightImagesBurstWithinTheirSectorAndDistance) {
    std::mt19937 random(20261231u);
    // An empty range answers its lower bound, since the standard distribution requires lo not to
    // exceed hi. The fixed seed repeats the same draws on each run.
    UIEffectLayer::RandomRange = [&random](float lo, float hi) {
        return hi > lo ? std::uniform_real_distribution<float>(lo, hi)(random) : lo;
    };
    UIEffectLayer* layer = Open({10.0f, 20.0f, 0.0f}, {300.0f, 500.0f, 0.0f});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->num, 8);
    ASSERT_EQ(layer->layers.size(), 8u);
    ASSERT_GT(layer->radiusDuration.max, layer->radiusDuration.min);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Image i points along 45 * i degrees with a jitter of up to 160 either way, so image 2
        // may lie up to 160 from 90. The extra hundredth absorbs float rounding.
        EXPECT_LE(AngularGap(AngleOf(*layer, i), 45.0f * static_cast<float>(i)), 160.01f);
        EXPECT_GE(Radius(*layer, i), layer->radiusDuration.min - 0.01f);
        EXPECT_LE(Radius(*layer, i), layer->radiusDuration.max + 0.01f);
        EXPECT_GE(layer->BurstDelays()[i], layer->openIntervalDuration.min);
        EXPECT_LE(layer->BurstDelays()[i], layer->openIntervalDuration.max);
    }
    // Every image starts at the start point, hidden.
    engine::GameObject* first = layer->layers[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(glm::length(first->GetTransform().Position() - layer->startWorldPoint), 0.01f);
}

TEST_F(UIEffectLayerTest, TheAngleStepIsTheWholeNumberShareOfTheCircle) {
    // Every draw at its range's middle: no jitter, the middle distance.
    UIEffectLayer::RandomRange = [](float lo, float hi) { return (lo + hi) / 2.0f; };
    UIEffectLayer* layer = Open({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    ASSERT_NE(layer, nullptr);
    struct Case {
        int num;
        float step;
    };
    // The step is 360 / num in whole numbers: seven images get 51 degrees, not 51.43, so the last
    // one sits at 306. With a single image the step is only ever multiplied by 0.
    for (const Case& c : {Case{8, 45.0f}, Case{3, 120.0f}, Case{7, 51.0f}, Case{1, 0.0f}}) {
        SCOPED_TRACE(c.num);
        layer->num = c.num;
        // Starts over on the open panel. The size check that follows shows that the images of the
        // previous case were replaced, not added to.
        layer->ShowAnim();
        ASSERT_EQ(layer->layers.size(), static_cast<std::size_t>(c.num));
        for (int i = 0; i < c.num; ++i) {
            EXPECT_NEAR(AngularGap(AngleOf(*layer, static_cast<std::size_t>(i)),
                                   c.step * static_cast<float>(i)),
                        0.0f, 0.05f)
                << i;
            EXPECT_NEAR(Radius(*layer, static_cast<std::size_t>(i)),
                        (layer->radiusDuration.min + layer->radiusDuration.max) / 2.0f, 0.05f);
        }
    }
    // The jitter's ends: 160 degrees either way of the image's own direction.
    UIEffectLayer::RandomRange = [](float, float hi) { return hi; };
    layer->num = 8;
    layer->ShowAnim();
    // Image 2 has its own direction at 2 * 45 = 90, and the upper end of the jitter takes it to
    // 250.
    EXPECT_NEAR(AngularGap(AngleOf(*layer, 2), 90.0f + 160.0f), 0.0f, 0.05f);
    EXPECT_EQ(overs, 0);  // restarting ends nothing
}

TEST_F(UIEffectLayerTest, ItClosesMoveTimeAfterTheLastFlightWithOneEndNotice) {
    UIEffectLayer::RandomRange = [](float, float hi) { return hi; };
    const glm::vec3 end(200.0f, -300.0f, 0.0f);
    UIEffectLayer* layer = Open({0.0f, 0.0f, 0.0f}, end);
    ASSERT_NE(layer, nullptr);
    const float longestOpen = layer->openIntervalDuration.max;
    const float spread = layer->moveIntervalDuration.max - layer->moveIntervalDuration.min;
    ASSERT_EQ(layer->FlightDelays().size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        // Flights start after the wait, the opening and the longest burst delay, then follow each
        // other by an eighth of the spread, so the last leaves seven eighths of it after the
        // first.
        EXPECT_NEAR(
            layer->FlightDelays()[k],
            layer->waitTime + layer->openTime + longestOpen + static_cast<float>(k) * spread / 8.0f,
            1e-4f);
    }
    const float last = layer->FlightDelays().back();
    const double closesAt = last + layer->moveTime;
    // A copy of the handles, because the panel and its own list are gone when the images are
    // checked at the end.
    const auto images = layer->layers;
    // Opened a frame ago: step to just before the end, then past it.
    const int before = static_cast<int>((closesAt - 0.1) * 30.0);
    Step(before);
    EXPECT_TRUE(IsOpen(UIEffectLayer::NAME));
    EXPECT_EQ(overs, 0);
    // The first image has landed, shrunk and faded.
    engine::GameObject* landed = images[0].Get();
    ASSERT_NE(landed, nullptr);
    EXPECT_LT(glm::length(landed->GetTransform().Position() - end), 0.5f);
    EXPECT_NEAR(landed->GetTransform().LocalScale().x, layer->moveScaleDuration.min, 0.01f);
    // The step count was cut to a whole frame at 30 per second, about three or four frames short
    // of the end, so six more pass it.
    Step(6);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(IsOpen(UIEffectLayer::NAME));
    for (const auto& image : images) {
        EXPECT_FALSE(image) << "an image outlived the effect";
    }
    // Another second of frames would reveal a repeated end notice.
    Step(30);
    EXPECT_EQ(overs, 1);
}

TEST_F(UIEffectLayerTest, NoImagesEndTheEffectAtOnce) {
    for (int num : {0, -3}) {
        SCOPED_TRACE(num);
        // The count is shared by both rounds of the loop, so each starts from 0.
        overs = 0;
        UIEffectLayer* layer = Open({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
        ASSERT_NE(layer, nullptr);
        layer->num = num;
        layer->ShowAnim();
        // The notice comes from within ShowAnim(), before any frame is stepped; the panel itself
        // is given two frames to close.
        EXPECT_EQ(overs, 1);
        EXPECT_TRUE(layer->layers.empty());
        Step(2);
        EXPECT_FALSE(IsOpen(UIEffectLayer::NAME));
    }
}

TEST_F(UIEffectLayerTest, TheTopBarSendsTheMaterialsFromItsIcon) {
    auto* top = UIMgr::GetPanel<UITopLayer>();
    ASSERT_NE(top, nullptr);
    engine::Transform* icon = top->GetTransform()->Find(
        "layer_state/layer_houseBG/layer_buildingMaterials/"
        "img_buildingMaterials");
    ASSERT_NE(icon, nullptr);
    EventListenerManager::Instance().Trigger(ListenerType::OnUseBrickResourcesEffect);
    UIEffectLayer* layer = Opened<UIEffectLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_LT(glm::length(layer->startWorldPoint - icon->Position()), 0.01f);
    EXPECT_EQ(layer->layers.size(), 8u);
    // No RandomRange is installed here, so the test checks only what does not depend on the draws
    // and waits for the close instead of computing its time.
    ASSERT_TRUE(StepUntil([] { return !IsOpen(UIEffectLayer::NAME); }, 10.0));
    EXPECT_EQ(overs, 1);
}

}  // namespace
}  // namespace hx::testing
