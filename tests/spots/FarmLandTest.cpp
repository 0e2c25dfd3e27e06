// The farm on the shipped farm house (1002, two blocks of 2 x 3 fields), headless with the
// shipped configuration: a dispatched farmer sows and plants every field in grid order and then
// tends, the plant mark, the harvest that pays once, the recall, the choice of a free block and a
// restart that brings the farmers back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/EarningController.h"
#include "spots/FarmField.h"
#include "spots/FarmLand.h"
#include "tasks/FarmTasks.h"
#include "tests/world/WorldFixture.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

constexpr int kHouse = 1002;
constexpr int kFarmer = 5001;       // grows crop 201: 60 / 180 / 360 s
constexpr int kOtherFarmer = 5002;  // crop 202
// A ripe harvest of the farmer's block pays 15 bricks: block 0 of house 1002 is farm row 1002,
// 0.25 bricks a second, and guest 5001 at star 0 adds none; a brick grower's harvest counts at
// most its crop's MaterialTime (30 s) and anything under a minute as one minute: 0.25 x 60.

class FarmLandTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) +
                                  "/streaming/Config/Config.data");
        EarningController::Instance().SetClock([this] { return now_; });
        Load();
    }
    void TearDown() override {
        FarmLand::Release();
        WorkersFactory::Instance().ReleaseAll();
        EarningController::Instance().SetClock(nullptr);
        AppFixture::TearDown();
    }
    // The farm house with both farm blocks built (its last block still to come).
    void Load() {
        Data().playerInfo.MaxHouseId(kHouse);
        if (HouseController::GetHouseInfo(kHouse, true) == nullptr) {
            AddHouseRecord(kHouse, 28);
        }
        HouseController::currentHouseId = kHouse;
        bool done = false;
        BuildingManager::Instance().CreateBuildingById(kHouse, true, [&done] { done = true; });
        for (int i = 0; i < 20 && !done; ++i) {
            Step();
        }
        ASSERT_TRUE(done);
        WorkersFactory::Instance().Init();
        for (int id : {kFarmer, kOtherFarmer}) {
            if (GuestInfo* g = SpecialGuestInfo::GetDataById(id)) {
                g->Lock(false);
            }
        }
    }
    FarmLand& Farm() { return *FarmLand::Instance(); }
    FarmBlock& Block(int i) { return *Farm().GetFarmBlockByIndex(i); }
    SpecialWorker* Dispatch(int iGuest, int iBlock) {
        SpecialWorker* w = WorkersFactory::Instance().CreateSpecialWorkerById(
            iGuest, Block(0).BornPos, iBlock, true);
        if (w == nullptr) {
            return nullptr;
        }
        dispatched_ = Farm().StartAssignment(w, iBlock, true);
        if (GuestInfo* g = SpecialGuestInfo::GetDataById(iGuest)) {
            g->WorkType(WorkerType::Farmer);
            g->WorkIndex(dispatched_);
        }
        return w;
    }
    bool StepUntil(const std::function<bool()>& iDone, int iFrames) {
        for (int i = 0; i < iFrames; ++i) {
            if (iDone()) {
                return true;
            }
            Step();
        }
        return iDone();
    }
    // The field indexes in the order their crops appeared, while stepping until all are planted.
    std::vector<int> PlantingOrder(FarmBlock& iBlock, int iFrames) {
        std::vector<int> order;
        for (int i = 0; i < iFrames && order.size() < iBlock.Fields().size(); ++i) {
            for (FarmField* f : iBlock.Fields()) {
                if (f->Crop() != nullptr &&
                    std::find(order.begin(), order.end(), f->FieldIndex) == order.end()) {
                    order.push_back(f->FieldIndex);
                }
            }
            Step();
        }
        return order;
    }
    std::string Gold() { return Data().playerInfo.GetGold(); }
    std::string Bricks() { return Data().playerInfo.CurrentBrickResources(); }
    HarvestPointsInfo& Harvest() {
        return HouseController::GetHouseInfo(kHouse, true)->GetHarvestPointsInfo();
    }

    std::int64_t now_ = 1'800'000'000;
    int dispatched_ = -2;
};

TEST_F(FarmLandTest, TheFarmHousesBlocksAreBuiltWithTheirFieldsInGridOrder) {
    ASSERT_NE(FarmLand::Instance(), nullptr);
    EXPECT_EQ(Farm().PlaceIndexes(), (std::vector<int>{0, 1}));
    for (int b : {0, 1}) {
        FarmBlock& block = Block(b);
        ASSERT_EQ(block.Width(), 2);
        ASSERT_EQ(block.Length(), 3);
        const std::vector<FarmField*> fields = block.Fields();
        ASSERT_EQ(fields.size(), 6u);
        for (int l = 0; l < 3; ++l) {
            for (int w = 0; w < 2; ++w) {
                FarmField* f = block.GetFiled(w, l);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->FieldIndex, w + 2 * l);
                EXPECT_EQ(f->WIndex, w);
                EXPECT_EQ(f->LIndex, l);
            }
        }
        // The grid starts at the block's own origin and grows along x and z.
        EXPECT_LT(fields[0]->CenterPos().x, fields[1]->CenterPos().x);
        EXPECT_LT(fields[0]->CenterPos().z, fields[2]->CenterPos().z);
    }
    // The plant mark shows on the first free block only.
    EXPECT_TRUE(Block(0).PlantMarkVisible());
    EXPECT_FALSE(Block(1).PlantMarkVisible());
}

TEST_F(FarmLandTest, ADispatchedFarmerSowsAndPlantsEveryFieldInGridOrderThenTends) {
    std::vector<int> draws;
    Farm().Draw = [&draws] {
        draws.push_back(draws.size() % 2 == 0 ? 140 : 41);  // 40: water, 41: weed
        return draws.back();
    };
    SpecialWorker* farmer = Dispatch(kFarmer, 0);
    ASSERT_NE(farmer, nullptr);
    EXPECT_EQ(dispatched_, 0);
    ASSERT_NE(Harvest().GetFarmBlockInfo(0), nullptr);
    EXPECT_EQ(Harvest().GetFarmBlockInfo(0)->WorkerId, kFarmer);
    // The mark moves to the next free block once the first has its farmer.
    Step(2);
    EXPECT_FALSE(Block(0).PlantMarkVisible());
    EXPECT_TRUE(Block(1).PlantMarkVisible());

    EXPECT_EQ(PlantingOrder(Block(0), 3000), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Block(0).IsAllFieldPlanted());
    for (FarmField* f : Block(0).Fields()) {
        EXPECT_EQ(f->Crop()->ID(), 201);
        EXPECT_EQ(f->FarmerId, kFarmer);
    }
    // Then it tends: walks to a field and waters (draw 140) or weeds (draw 41) it, on and on.
    std::vector<WorkTaskType> tending;
    for (int i = 0; i < 3000 && tending.size() < 6; ++i) {
        if (farmer->CurTask() != nullptr &&
            (tending.empty() || tending.back() != farmer->CurTask()->Type())) {
            tending.push_back(farmer->CurTask()->Type());
        }
        Step();
    }
    ASSERT_GE(tending.size(), 4u);
    EXPECT_TRUE(farmer->Maintaining);
    std::size_t watered = 0;
    std::size_t weeded = 0;
    for (WorkTaskType t : tending) {
        EXPECT_TRUE(t == WorkTaskType::SetOut || t == WorkTaskType::WateringField ||
                    t == WorkTaskType::Plough || t == WorkTaskType::Plant)
            << WorkTaskTypeName(t);
        watered += t == WorkTaskType::WateringField ? 1 : 0;
        weeded += t == WorkTaskType::Plough ? 1 : 0;
    }
    EXPECT_GE(watered, 1u);
    EXPECT_GE(weeded, 1u);
    // Tending changes no saved data: the record still begins when the farmer was dispatched.
    EXPECT_EQ(Harvest().GetFarmBlockInfo(0)->BeginTime, now_);
}

TEST_F(FarmLandTest, TheHarvestMarkShowsFromMaturityAndATapPaysOnceWhateverTheSpam) {
    SpecialWorker* farmer = Dispatch(kFarmer, 0);
    ASSERT_NE(farmer, nullptr);
    ASSERT_EQ(PlantingOrder(Block(0), 3000).size(), 6u);
    int harvests = 0;
    EventListenerManager::Instance().AddEventListener("OnHarvestFarm", this,
                                                      [&harvests] { ++harvests; });
    // Growth only: nothing to harvest, the mark stays hidden and a tap does nothing.
    now_ += 100;
    Step(2);
    EXPECT_EQ(Block(0).GrowthStage, GrowthStage::Growth);
    EXPECT_FALSE(Block(0).HarvestMarkVisible());
    Block(0).Harvest();
    Step(10);
    EXPECT_EQ(harvests, 0);
    // Ripe: the mark shows; a burst of taps harvests once.
    now_ += 400;
    Step(2);
    EXPECT_EQ(Block(0).GrowthStage, GrowthStage::Ripening);
    EXPECT_TRUE(Block(0).HarvestMarkVisible());
    Data().playerInfo.CurrentBrickResources("50");
    const std::string goldBefore = Gold();
    for (int i = 0; i < 5; ++i) {
        Block(0).HarvestMark()->OnTouched();
    }
    ASSERT_TRUE(StepUntil([this] { return !Block(0).IsHarvesting(); }, 60));
    Step(3);
    EXPECT_EQ(harvests, 1);
    // The block's harvest, once: guest 5001 grows bricks, no gold (15 bricks, see the note at
    // kFarmer).
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(Bricks(), "65");
    EXPECT_FALSE(Block(0).HarvestMarkVisible());
    // A new accrual from now; the farmer plants the fields again.
    EXPECT_EQ(Harvest().GetFarmBlockInfo(0)->BeginTime, now_);
    EXPECT_EQ(PlantingOrder(Block(0), 3000).size(), 6u);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(FarmLandTest, ARecallPaysOnceAndFreesTheBlockForItsPlantMark) {
    SpecialWorker* farmer = Dispatch(kFarmer, 0);
    ASSERT_NE(farmer, nullptr);
    ASSERT_EQ(PlantingOrder(Block(0), 3000).size(), 6u);
    now_ += 1000;
    Step(2);
    int harvests = 0;
    EventListenerManager::Instance().AddEventListener("OnHarvestFarm", this,
                                                      [&harvests] { ++harvests; });
    int handled = 0;
    int handedBack = -1;  // the guest id of the worker handed back
    Data().playerInfo.CurrentBrickResources("50");
    const std::string goldBefore = Gold();
    Farm().StartRecall(kFarmer, [&](SpecialWorker* w, int index) {
        ++handled;
        handedBack = w != nullptr ? w->ID() : 0;
        EXPECT_EQ(index, -1);
    });
    Farm().StartRecall(kFarmer, [&](SpecialWorker*, int) { ++handled; });
    ASSERT_TRUE(StepUntil([&handled] { return handled > 0; }, 60));
    Step(3);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(handedBack, kFarmer);
    EXPECT_EQ(harvests, 1);
    // The recall pays the final harvest once, the same 15 bricks (15 bricks, see the note at
    // kFarmer).
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(Bricks(), "65");
    EXPECT_EQ(Block(0).Worker(), nullptr);
    EXPECT_FALSE(Block(0).IsCropExist());
    const HarvestPointUnit* point = Harvest().FindPoint(HarvestType::Farm, 0);
    EXPECT_TRUE(point == nullptr || point->WorkerId <= 0);
    EXPECT_TRUE(Block(0).PlantMarkVisible());
    EventListenerManager::Instance().RemoveEventListener(this);
}

// A recall is final: called within a few frames of a harvest tap, while the harvest's fields
// are still being cleared, it leaves no record behind that would go on accruing.
TEST_F(FarmLandTest, ARecallRightAfterAHarvestTapLeavesNoRecordThatGoesOnPaying) {
    for (int gap : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE("recalled " + std::to_string(gap) + " frames after the tap");
        ASSERT_NE(Dispatch(kFarmer, 0), nullptr);
        ASSERT_EQ(PlantingOrder(Block(0), 3000).size(), 6u);
        now_ += 1000;
        Step(2);
        ASSERT_TRUE(Block(0).HarvestMarkVisible());
        const std::string before = Bricks();
        Block(0).HarvestMark()->OnTouched();
        Step(gap);
        int handled = 0;
        Farm().StartRecall(kFarmer, [&handled](SpecialWorker*, int) { ++handled; });
        ASSERT_TRUE(StepUntil([&] { return handled > 0 && !Block(0).IsHarvesting(); }, 120));
        Step(30);
        EXPECT_NE(Bricks(), before);  // the harvest tapped before the recall paid its bricks
        const HarvestPointUnit* point = Harvest().FindPoint(HarvestType::Farm, 0);
        EXPECT_TRUE(point == nullptr || point->WorkerId <= 0)
            << "the block still holds farmer " << point->WorkerId;
        EXPECT_EQ(Block(0).Worker(), nullptr);
        // Ten minutes later the house has nothing waiting for the recalled farmer.
        now_ += 600;
        HarvestPointsInfo waiting = Harvest();
        int material = 0;
        EXPECT_EQ(waiting.HarvestHouse(material), "0");
        EXPECT_EQ(material, 0);
        WorkersFactory::Instance().ReleaseSpecialWorkersById(kFarmer);
        Step(2);
    }
}

TEST_F(FarmLandTest, ARecallOfAYoungCropPaysNothingAndRaisesNothing) {
    ASSERT_NE(Dispatch(kFarmer, 0), nullptr);
    Step(5);
    int harvests = 0;
    EventListenerManager::Instance().AddEventListener("OnHarvestFarm", this,
                                                      [&harvests] { ++harvests; });
    int handled = 0;
    Farm().StartRecall(kFarmer, [&handled](SpecialWorker*, int) { ++handled; });
    ASSERT_TRUE(StepUntil([&handled] { return handled > 0; }, 60));
    EXPECT_EQ(harvests, 0);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(FarmLandTest, AnOccupiedBlockSendsTheFarmerToTheFirstFreeOneElseNone) {
    ASSERT_NE(Dispatch(kFarmer, 0), nullptr);
    SpecialWorker* second = Dispatch(kOtherFarmer, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dispatched_, 1);
    EXPECT_EQ(Block(1).Worker(), second);
    EXPECT_EQ(second->GetTransform()->Position(), Block(1).BornPos);
    // Both taken: none for a third farmer.
    SpecialWorker* third =
        WorkersFactory::Instance().CreateSpecialWorkerById(5003, Block(0).BornPos, 0, false);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Farm().StartAssignment(third, 0, true), -1);
    EXPECT_EQ(Block(0).Worker()->ID(), kFarmer);
    EXPECT_EQ(Block(1).Worker(), second);
}

TEST_F(FarmLandTest, ARestartKeepsEveryWorkedBlockAndTheFarmersComeBackAndAccrueOn) {
    ASSERT_NE(Dispatch(kFarmer, 0), nullptr);
    ASSERT_NE(Dispatch(kOtherFarmer, 1), nullptr);
    ASSERT_EQ(PlantingOrder(Block(0), 3000).size(), 6u);
    const std::int64_t begun = now_;
    // The house goes and comes back (the saved records stay as they are).
    FarmLand::Release();
    WorkersFactory::Instance().ReleaseAll();
    BuildingManager::Instance().RecycleCache(true);
    Step(2);
    now_ += 400;
    Load();
    ASSERT_NE(FarmLand::Instance(), nullptr);
    ASSERT_TRUE(StepUntil(
        [this] { return Block(0).Worker() != nullptr && Block(1).Worker() != nullptr; }, 60));
    EXPECT_EQ(Block(0).Worker()->ID(), kFarmer);
    EXPECT_EQ(Block(1).Worker()->ID(), kOtherFarmer);
    // The crops come back from the saved record at their stage, and the accrual goes on.
    EXPECT_EQ(Harvest().GetFarmBlockInfo(0)->BeginTime, begun);
    EXPECT_EQ(Harvest().GetFarmBlockInfo(1)->BeginTime, begun);
    EXPECT_TRUE(Block(0).IsAllFieldPlanted());
    Step(2);
    EXPECT_EQ(Block(0).GrowthStage, GrowthStage::Ripening);
    EXPECT_TRUE(Block(0).HarvestMarkVisible());
}

TEST_F(FarmLandTest, AFriendsFarmGrowsFromTheSharedRecordsAndWritesNothingOfThePlayers) {
    SnsOperatedRecord worked;
    worked.specialWorkerId = kOtherFarmer;
    worked.startWorkingTime = static_cast<int>(now_ - 1000);
    worked.haveStolenCount = 2;
    worked.haveWateringCount = 1;
    SnsOperatedRecord idle;  // no guest: the block grows nothing
    GuestInfo& guest = *SpecialGuestInfo::GetDataById(kOtherFarmer);
    const int houseBefore = guest.WorkHouseId();
    const int indexBefore = guest.WorkIndex();
    FarmLand* farm = FarmLand::LoadFriend(kHouse, {1002, 1003}, "friend-uid", {worked, idle});
    ASSERT_NE(farm, nullptr);
    ASSERT_EQ(FarmLand::Instance(), farm);
    EXPECT_FALSE(farm->IsSelf);
    Step(30);
    // Block 0 shows the friend's crops at their real stage, worked by the friend's guest.
    ASSERT_NE(Block(0).UData->HarvestInfo, nullptr);
    EXPECT_EQ(Block(0).UData->HarvestInfo->WorkerId, kOtherFarmer);
    EXPECT_EQ(Block(0).UData->StolenCount, 2);
    EXPECT_TRUE(Block(0).IsAllFieldPlanted());
    EXPECT_EQ(Block(0).GrowthStage, GrowthStage::Ripening);
    ASSERT_NE(Block(0).Worker(), nullptr);
    EXPECT_EQ(Block(0).Worker()->ID(), kOtherFarmer);
    // Block 1 has no record: no crop, no farmer.
    EXPECT_EQ(Block(1).UData->HarvestInfo, nullptr);
    EXPECT_FALSE(Block(1).IsCropExist());
    EXPECT_EQ(Block(1).Worker(), nullptr);
    // No plant mark on a friend's farm, and none of the player's records changed.
    EXPECT_FALSE(Block(0).PlantMarkVisible());
    EXPECT_FALSE(Block(1).PlantMarkVisible());
    EXPECT_EQ(Harvest().FindPoint(HarvestType::Farm, 0), nullptr);
    EXPECT_EQ(guest.WorkHouseId(), houseBefore);
    EXPECT_EQ(guest.WorkIndex(), indexBefore);
    // The friend's farmer tends its block.
    EXPECT_NE(Block(0).Worker()->CurTask(), nullptr);
}

}  // namespace
}  // namespace hx::test
