// The crops' growth model: each stage time counts from the begin time, friends' waterings bring
// the crop forward, and the model's height and scale follow the stage (and its progress with
// automatic growth).
#include <gtest/gtest.h>

#include <vector>

#include "spots/Crop.h"

namespace hx {
namespace {

// The three times rise strictly and no two stages share a scale or an offset, so a result taken
// from the wrong stage shows in the checks.
EntityData_CropsCfg Corn() {
    EntityData_CropsCfg r;
    r.ID = 301;
    r.ProduceType = 2;
    r.GrowthTime = 60;
    r.MaturityTime = 300;
    r.RipeningTime = 900;
    r.GrowthScale = 0.5f;
    r.GrowthOffsetY = 0.1f;
    r.MaturityScale = 1.0f;
    r.MaturityOffsetY = 0.2f;
    r.RipeningScale = 1.5f;
    r.RipeningOffsetY = 0.4f;
    return r;
}

TEST(CropTest, TheStageFollowsTheTimeSinceTheBeginAndFriendsWaterings) {
    const EntityData_CropsCfg corn = Corn();
    struct Case {
        std::int64_t elapsed;
        int waterings;
        GrowthStage stage;
    };
    // Pairs sit on both sides of a threshold (59 and 60, 299 and 300): a stage starts at its exact
    // second.
    const std::vector<Case> cases = {
        {59, 0, GrowthStage::None},      {60, 0, GrowthStage::Growth},
        {299, 0, GrowthStage::Growth},   {300, 0, GrowthStage::Maturity},
        {900, 0, GrowthStage::Ripening}, {1, 2, GrowthStage::Ripening},
        {0, 0, GrowthStage::None},
    };
    const std::int64_t now = 1'800'000'000;
    for (const Case& c : cases) {
        std::int64_t elapsed = 0;
        EXPECT_EQ(Crop::GetCropGrowthStage(&corn, now - c.elapsed, c.waterings, now, elapsed),
                  c.stage)
            << c.elapsed << " s, " << c.waterings << " waterings";
        // The elapsed time handed back includes the waterings, 600 s each: 1 s with 2 waterings
        // gives 1201, past the 900 of ripening.
        EXPECT_EQ(elapsed, c.elapsed + c.waterings * 600);
    }
}

TEST(CropTest, DisplayValuesFollowTheStageAndWithAutomaticGrowthItsProgress) {
    const EntityData_CropsCfg corn = Corn();
    // Still fits a 32-bit int, which the casts to BeginTime below rely on.
    const std::int64_t now = 1'800'000'000;
    UFarmBlockData block;
    // Neither start value is an expected result, so the checks for 0 and 1 prove that the call
    // writes both even when nothing grows.
    float offset = -1.0f;
    float scale = -1.0f;
    // No harvest record, or no begin time: nothing grows.
    EXPECT_EQ(Crop::GetCropGrowthStage(&corn, &block, offset, scale, false, now),
              GrowthStage::None);
    EXPECT_EQ(offset, 0.0f);
    EXPECT_EQ(scale, 1.0f);
    block.HarvestInfo = std::make_shared<HarvestPointUnit>();
    // Zero means not begun; taken as a real time, it would make the crop long ripe.
    block.HarvestInfo->BeginTime = 0;
    EXPECT_EQ(Crop::GetCropGrowthStage(&corn, &block, offset, scale, true, now), GrowthStage::None);
    EXPECT_EQ(Crop::GetCropGrowthStage(&corn, nullptr, offset, scale, true, now),
              GrowthStage::None);

    block.HarvestInfo->BeginTime = static_cast<int>(now - 180);
    EXPECT_EQ(Crop::GetCropGrowthStage(&corn, &block, offset, scale, false, now),
              GrowthStage::Growth);
    EXPECT_FLOAT_EQ(offset, 0.1f);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    // Progress (180 - 60) / 300 = 0.4 of the way to the maturity values.
    Crop::GetCropGrowthStage(&corn, &block, offset, scale, true, now);
    // The offset comes to 0.14 and the scale to 0.7. The divisor is the whole MaturityTime, not
    // the 240 s between the two stages.
    EXPECT_FLOAT_EQ(offset, 0.1f + 0.4f * 0.1f);
    EXPECT_FLOAT_EQ(scale, 0.5f + 0.4f * 0.5f);

    block.HarvestInfo->BeginTime = static_cast<int>(now - 1000);
    EXPECT_EQ(Crop::GetCropGrowthStage(&corn, &block, offset, scale, true, now),
              GrowthStage::Ripening);
    // Ripening is the last stage, so even with automatic growth its own values apply unblended.
    EXPECT_FLOAT_EQ(offset, 0.4f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

}  // namespace
}  // namespace hx
