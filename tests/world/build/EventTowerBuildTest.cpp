// The builder lays a generated floor of the event tower brick by brick over the shipped event
// house and its shipped build steps, and the floor's end moves the cover down.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "data/config/ConfigManager.h"
#include "data/save/EventDataInfo.h"
#include "spots/FarmBlock.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "tests/world/build/BuildFixture.h"

namespace hx::test {
namespace {

class EventTowerBuildTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        LoadShippedConfig();
    }
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BuildingManager::Instance().CurEventKey.clear();
        BuildFixture::TearDown();
    }
    // The shipped event house in the event scene, its record (the event record's own house
    // record) at the build index.
    DogHouseController* LoadEventHouse(int iBuildIndex) {
        EventDataInfo record = OpenEvent(kKey);
        record.GetHouseInfo().HouseId(1110);
        record.GetHouseInfo().BuildIndex(iBuildIndex);
        Data().playerInfo.EventDatas[kKey] = record;
        BuildingManager::Instance().CurEventKey = kKey;
        BuildingManager::Instance().isEventScene = true;
        DogHouseController* house = LoadHouseScene(1110);
        EXPECT_NE(house, nullptr);
        if (house != nullptr) {
            EXPECT_EQ(house->BuildBlockCount(), 360);
            EXPECT_EQ(house->HouseInfo, &Data().playerInfo.EventDatas[kKey].GetHouseInfo());
        }
        return house;
    }
    static constexpr const char* kKey = "1_100";
};

// The passed floors' last blocks unlock the event farm land and fishery place by place, each at
// its build block: one farm land for farmland0 and farmland1, one fishery for fishingspot0.
TEST_F(EventTowerBuildTest, PassedFloorsBuildTheEventFarmLandAndFisheryAtTheirBlocks) {
    DogHouseController* house = LoadEventHouse(40);
    ASSERT_NE(house, nullptr);
    FarmLand* farm = FarmLand::Instance();
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->HouseId, 1110);
    struct Place {
        int index;
        int block;
    };
    for (const Place& p : {Place{0, 9}, Place{1, 39}}) {
        SCOPED_TRACE(p.index);
        FarmBlock* block = farm->GetFarmBlockByIndex(p.index);
        ASSERT_NE(block, nullptr);
        const glm::vec3 at =
            house->Blocks[static_cast<std::size_t>(p.block)]->GetTransform().Position();
        EXPECT_LT(glm::length(block->GetTransform()->Position() - at), 1e-3f);
    }
    EXPECT_EQ(farm->GetFarmBlockByIndex(2), nullptr);  // floor 6 is not built
    Fishery* fishery = Fishery::Instance();
    ASSERT_NE(fishery, nullptr);
    ASSERT_NE(fishery->GetFishPoint(0), nullptr);
    EXPECT_EQ(fishery->GetFishPoint(1), nullptr);
    EXPECT_EQ(fishery->PointRowIds().at(0), 1101);
    EXPECT_FALSE(house->Blocks[19]->ActiveSelf());  // the fishing block gives way to its point
}

TEST_F(EventTowerBuildTest, ABlockOfFloorTwentyIsLaidBrickByBrick) {
    DogHouseController* house = LoadEventHouse(195);
    ASSERT_NE(house, nullptr);
    HouseInfo& info = *house->HouseInfo;
    // Blocks 195 to 199 end floor 19 and 200 to 204 begin floor 20: the saved progress shows the
    // bricks below the build index only.
    EXPECT_EQ(Shown(*house, 194),
              static_cast<int>(house->Blocks[194]->GetTransform().ChildCount()));
    EXPECT_EQ(Shown(*house, 195), 0);
    StartBuilder();
    engine::Transform* cover = house->GetTransform()->Find("scene/Sundries");
    ASSERT_NE(cover, nullptr);
    const float coverBefore = cover->Position().y;
    int floorEvents = 0;
    int owner = 0;
    EventListenerManager::Instance().AddEventListener("OnEventOneFloorFinished", &owner,
                                                      [&floorEvents] { ++floorEvents; });
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const int first = info.BuildIndex();
        const int last = first + HouseController::GetCurrentBuildingIndex() - 1;
        int total = 0;
        for (int b = first; b <= last; ++b) {
            total += static_cast<int>(
                house->Blocks[static_cast<std::size_t>(b)]->GetTransform().ChildCount());
        }
        ASSERT_GT(total, 0);
        Claim();
        int lastShown = 0;
        int largestJump = 0;
        bool done = false;
        for (int frame = 0; frame < 30 * 600 && !done; ++frame) {
            Step();
            int shown = 0;
            for (int b = first; b <= last; ++b) {
                shown += Shown(*house, b);
            }
            ASSERT_GE(shown, lastShown) << "frame " << frame;
            largestJump = std::max(largestJump, shown - lastShown);
            lastShown = shown;
            done = shown == total && !WorkersFactory::Instance().GetPlayerBuilding();
        }
        ASSERT_TRUE(done) << lastShown << " of " << total;
        // One brick after another, never a block at once.
        EXPECT_LE(largestJump, 2);
    }
    EXPECT_EQ(info.BuildIndex(), 205);
    EXPECT_EQ(house->GetEventCurrentFloor(), 20);
    // Floor 19 was finished on the way: its plate shows and the cover went one floor down.
    EXPECT_EQ(floorEvents, 1);
    EXPECT_NEAR(cover->Position().y, 16.3f - 5.0f * 20.0f, 1e-4f);
    EXPECT_NE(cover->Position().y, coverBefore);
    EXPECT_TRUE(house->EventFloorList[19]
                    ->GetTransform()
                    .Find("Floor/Event_Number")
                    ->GetGameObject()
                    .ActiveSelf());
    EventListenerManager::Instance().RemoveEventListener(&owner);
}

}  // namespace
}  // namespace hx::test
