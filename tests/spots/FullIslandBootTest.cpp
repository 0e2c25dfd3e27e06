// The booted game from the four-station full-island save
// (tests/data/saves/full-island-four-stations.json, the save the full-island benchmark boots): ten
// board workers, two farmers, three fishers, the builder and four stations all come back to work
// on the farm house.
#include <gtest/gtest.h>

#include <map>

#include "spots/FarmLand.h"
#include "spots/FishPoint.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tasks/ResourceStationManager.h"
#include "tests/core/BootFixture.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"

namespace hx::testing {
namespace {

class FullIslandBootTest : public BootFixture {
  protected:
    void TearDown() override {
        FarmLand::Release();
        Fishery::Release();
        TourSpotController::ResetInstance();
        BootFixture::TearDown();
    }
};

TEST_F(FullIslandBootTest, EveryWorkerAndStationOfTheSaveComesBack) {
    BootFromSave("full-island-four-stations.json");
    ASSERT_TRUE(StepUntil(
        [] {
            Fishery* fishery = Fishery::Instance();
            if (fishery == nullptr) {
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                FishPoint* point = fishery->GetFishPoint(i);
                if (point == nullptr || !point->IsStartFishing) {
                    return false;
                }
            }
            return true;
        },
        30.0))
        << "the three fishers did not sit down at their points";
    // The board's workers come back one every half second.
    std::map<WorkerType, int> kinds;
    StepUntil(
        [&kinds] {
            kinds.clear();
            for (IWorker* worker : WorkersFactory::Instance().Workers()) {
                ++kinds[worker->Type()];
            }
            return kinds[WorkerType::Normal] >= 10;
        },
        30.0);
    EXPECT_EQ(kinds[WorkerType::Normal], 10);
    EXPECT_EQ(kinds[WorkerType::Farmer], 2);
    EXPECT_EQ(kinds[WorkerType::Fisher], 3);
    EXPECT_NE(WorkersFactory::Instance().Player.Get(), nullptr);
    EXPECT_EQ(ResourceStationManager::Instance().GetActiveStationCount(), 4);
    FarmLand* farm = FarmLand::Instance();
    ASSERT_NE(farm, nullptr);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(farm->GetFarmBlockByIndex(i), nullptr);
        ASSERT_NE(farm->GetFarmBlockByIndex(i)->Worker(), nullptr) << "farm block " << i;
    }
}

}  // namespace
}  // namespace hx::testing
