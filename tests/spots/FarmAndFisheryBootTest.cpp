// The booted game from a saved game with a farmer and a fisher at work on the farm house
// (tests/data/saves/farm-and-fishery-at-work.json: house 1002 built past its second farm block
// and second fishing point, farmer 5001 saved at block 0 and fisher 6001 at point 0, both records
// long ripe). Both come back to their places without a new save, the farmer plants the block's
// fields, the ripe places show their harvest marks, the free block and point invite a worker, and
// the start camera sees the worked farm block and fishing point.
#include <gtest/gtest.h>

#include <string>

#include "core/UIMgr.h"
#include "engine/camera/SceneCamera.h"
#include "spots/FarmBlock.h"
#include "spots/FarmField.h"
#include "spots/FarmLand.h"
#include "spots/FishPoint.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tests/core/BootFixture.h"
#include "workers/SpecialWorker.h"

namespace hx::testing {
namespace {

class FarmAndFisheryBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("farm-and-fishery-at-work.json");
    }
    void TearDown() override {
        // The farm, the fishery and the tour spots outlive a house scene in their statics.
        FarmLand::Release();
        Fishery::Release();
        TourSpotController::ResetInstance();
        BootFixture::TearDown();
    }

    // Whether the world point lies inside the main camera's picture, in front of it.
    static bool InStartView(const glm::vec3& iWorld) {
        engine::SceneCamera* camera = engine::SceneCamera::Main();
        if (camera == nullptr) {
            return false;
        }
        const glm::vec3 at = camera->WorldToViewportPoint(iWorld);
        return at.z > 0.0f && at.x > 0.05f && at.x < 0.95f && at.y > 0.05f && at.y < 0.95f;
    }
};

int PlantedFields(const FarmBlock& iBlock) {
    int planted = 0;
    for (FarmField* field : iBlock.Fields()) {
        planted += field != nullptr && field->Crop() != nullptr ? 1 : 0;
    }
    return planted;
}

TEST_F(FarmAndFisheryBootTest, TheSavedFarmerAndFisherComeBackToWorkInTheStartView) {
    FarmLand* farm = FarmLand::Instance();
    Fishery* fishery = Fishery::Instance();
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(fishery, nullptr);
    FarmBlock* worked = farm->GetFarmBlockByIndex(0);
    FarmBlock* freeBlock = farm->GetFarmBlockByIndex(1);
    FishPoint* fishing = fishery->GetFishPoint(0);
    FishPoint* freePoint = fishery->GetFishPoint(1);
    ASSERT_NE(worked, nullptr);
    ASSERT_NE(freeBlock, nullptr);
    ASSERT_NE(fishing, nullptr);
    ASSERT_NE(freePoint, nullptr);
    // Built past both second places, not yet past the third fishing point.
    EXPECT_EQ(fishery->GetFishPoint(2), nullptr);

    ASSERT_TRUE(StepUntil([&] { return fishing->IsStartFishing; }, 20.0));
    ASSERT_TRUE(StepUntil([&] { return PlantedFields(*worked) > 0; }, 20.0));
    ASSERT_NE(worked->Worker(), nullptr);
    EXPECT_EQ(worked->Worker()->ID(), 5001);
    ASSERT_NE(fishing->Fisher(), nullptr);
    EXPECT_EQ(fishing->Fisher()->ID(), 6001);

    // The saved records began long ago: both places are ripe and offer their harvest; the free
    // block and point offer a worker instead.
    ASSERT_TRUE(StepUntil([&] { return worked->HarvestMarkVisible(); }, 5.0));
    EXPECT_TRUE(fishing->HarvestMarkVisible());
    EXPECT_FALSE(worked->PlantMarkVisible());
    EXPECT_FALSE(fishing->FishMarkVisible());
    EXPECT_TRUE(freeBlock->PlantMarkVisible());
    EXPECT_TRUE(freePoint->FishMarkVisible());

    // The worked places stand where the start camera looks.
    EXPECT_TRUE(InStartView(worked->GetTransform()->Position()));
    EXPECT_TRUE(InStartView(fishing->GetTransform()->Position()));
}

}  // namespace
}  // namespace hx::testing
