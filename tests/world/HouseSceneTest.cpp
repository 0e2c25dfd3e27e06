// Loading a house scene by id, its building or preview state, the registry of loaded houses and
// the house-finished sequence, over the shipped house templates.
#include <gtest/gtest.h>

#include <limits>

#include "data/save/EventDataInfo.h"
#include "economy/ShareBoxes.h"
#include "tasks/Workbench.h"
#include "tests/world/WorldFixture.h"
#include "world/BoxEffect.h"
#include "world/DogHouseController.h"

namespace hx::test {
namespace {

// The order matters: an unknown id falls back to the last row, which is 1110 here.
std::vector<EntityData_HouseCfg> ShippedHouses() {
    return {HouseRow(1001, "CampsitePrefab"),   HouseRow(1002, "FarmPrefab"),
            HouseRow(1003, "TreehousePrefab"),  HouseRow(1004, "MiniHarborPrefab"),
            HouseRow(1005, "BlacksmithPrefab"), HouseRow(1006, "BaseCampPrefab"),
            HouseRow(1007, "PoolVillaPrefab"),  HouseRow(1008, "ShipwreckPrefab"),
            HouseRow(1009, "CastlePrefab"),     HouseRow(1110, "UndergroundPrefab", 1)};
}

// Drives the real loading path through BuildingManager, where a house appears some frames after
// the request. Tests prepare the save data first, since the loaded house takes its state from it,
// and then call Load() or step the frames themselves.
class HouseSceneTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto houses = ShippedHouses();
        // A row whose template does not exist, for the failed load. It is appended last, so it
        // also becomes the fallback row of this table.
        houses.push_back(HouseRow(1050, "NoSuchHouse"));
        Tables()
            .Set<EntityData_HouseCfgMgr>(houses)
            .Set<EntityData_IslandCfgMgr>({Island(1001, 5), Island(1002, 4)})
            .Load();
    }
    // Creates the house and steps frames until the load finished (bounded).
    DogHouseController* Load(int id, bool* finished = nullptr) {
        // The current id is set before the request because the loaded house takes its HouseId from
        // there. The callback must not run inside the call, and the limit of ten frames turns a
        // load that hangs into a failed test instead of an endless loop.
        bool done = false;
        HouseController::currentHouseId = id;
        BuildingManager::Instance().CreateBuildingById(id, true, [&done] { done = true; });
        EXPECT_FALSE(done);
        for (int i = 0; i < 10 && !done; ++i) {
            Step();
        }
        // Optional output: a caller that passes nothing notices a failed load by the null house.
        if (finished != nullptr) {
            *finished = done;
        }
        return BuildingManager::Instance().houseController();
    }
    // Checks the whole parent chain, so an object under a disabled parent counts as inactive. A
    // path that is not found also gives false.
    static bool Active(DogHouseController& house, const char* path) {
        engine::Transform* t = house.GetTransform()->Find(path);
        return t != nullptr && t->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(HouseSceneTest, CreateBuildingByIdInstantiatesOnALaterFrame) {
    Data().playerInfo.MaxHouseId(1001);
    AddHouseRecord(1001, 0);
    bool done = false;
    HouseController::currentHouseId = 1001;
    BuildingManager::Instance().CreateBuildingById(1001, true, [&done] { done = true; });
    EXPECT_FALSE(done);
    // The request alone creates nothing, so code that needs the house has to wait for the
    // callback.
    EXPECT_EQ(BuildingManager::Instance().houseController(), nullptr);
    for (int i = 0; i < 10 && !done; ++i) {
        Step();
    }
    ASSERT_TRUE(done);
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), house);
    EXPECT_EQ(house->HouseId, 1001);
    EXPECT_EQ(house->BuildBlockCount(), 27);
    EXPECT_NE(house->HouseInfo, nullptr);
    EXPECT_EQ(house->Stage(), WorkStage::Build);
    EXPECT_EQ(Data().GetHouseBuildState(1001), HouseBuildState::building);
    EXPECT_TRUE(BuildingManager::IsSelf);
    EXPECT_GT(house->StepsTotalCount(), 0);
}

// A house opens for building when it is unfinished and its id is at least the highest house id,
// 1002 here. 1001 is an earlier house and opens as a preview even when its record is unfinished,
// while 1003 still builds.
TEST_F(HouseSceneTest, HouseUnderConstructionBuildsEarlierAndFinishedHousesPreview) {
    struct Case {
        int id;
        bool finished;
        bool building;
    };
    // The house under construction is 1002.
    const Case cases[] = {{1001, false, false},
                          {1001, true, false},
                          {1002, false, true},
                          {1002, true, false},
                          {1003, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.finished);
        // Dropped so that the record of the previous case cannot answer for this one.
        Data().islandInfo.houseInfoList.clear();
        Data().playerInfo.MaxHouseId(1002);
        HouseInfo& info = AddHouseRecord(c.id, 0);
        if (c.finished) {
            // Any index at or past the block count means finished, so 100 works without knowing
            // the size of each house.
            info.BuildIndex(100);
        }
        DogHouseController* house = Load(c.id);
        ASSERT_NE(house, nullptr);
        EXPECT_EQ(Active(*house, "CameraRig/Main Camera"), c.building);
        EXPECT_EQ(Active(*house, "CameraRig/End Camera"), !c.building);
        EXPECT_EQ(Active(*house, "scene/Sundries"), c.building);
        // This flag follows the record and not the view: unfinished 1001 is shown as a preview,
        // yet the flag stays false.
        EXPECT_EQ(Data().isFinishedBuild, c.finished);
    }
}

TEST_F(HouseSceneTest, UnknownIdLoadsTheLastHouseWithAnError) {
    Data().playerInfo.MaxHouseId(1001);
    engine::LogCapture capture;
    bool done = false;
    HouseController::currentHouseId = 1001;
    // The table's last row is the missing template; use a table whose last row exists.
    Tables().Set<EntityData_HouseCfgMgr>(ShippedHouses()).Load();
    // 4711 has no row, so the error names it and the last row, the underground house, is loaded
    // instead.
    BuildingManager::Instance().CreateBuildingById(4711, true, [&done] { done = true; });
    EXPECT_TRUE(capture.Contains("4711"));
    for (int i = 0; i < 10 && !done; ++i) {
        Step();
    }
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetGameObject()->Name(), "UndergroundPrefab");
    EXPECT_EQ(house->HouseId, 1001);  // the id comes from the loading sequence
}

// Unlike an unknown id, 1050 has a row and fails when its template is loaded. The callback must
// still run, or a caller waiting for it would be stuck; LastLoadFailed() tells it apart from a
// success.
TEST_F(HouseSceneTest, FailedTemplateFinishesTheLoadWithTheFailureKnown) {
    bool done = false;
    engine::LogCapture capture;
    BuildingManager::Instance().CreateBuildingById(1050, true, [&done] { done = true; });
    for (int i = 0; i < 10 && !done; ++i) {
        Step();
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(BuildingManager::Instance().LastLoadFailed());
    EXPECT_EQ(BuildingManager::Instance().houseController(), nullptr);
    EXPECT_TRUE(capture.Contains("NoSuchHouse"));
}

TEST_F(HouseSceneTest, OnFinishBuildActsOnlyOnAFinishedHouseAndOnce) {
    Data().playerInfo.MaxHouseId(1001);
    // 3 of 27 blocks are done, so the first OnFinishBuild() call below must leave the cameras and
    // flags as they are and raise no event.
    HouseInfo& info = AddHouseRecord(1001, 3);
    int finishedEvents = 0;
    int owner = 0;
    EventListenerManager::Instance().AddEventListener(
        "OnFinishBuilding", &owner,
        EventListenerManager::CallbackPrm([&](const EventArgs&) { ++finishedEvents; }));
    DogHouseController* house = Load(1001);
    ASSERT_NE(house, nullptr);
    house->OnFinishBuild();
    EXPECT_EQ(finishedEvents, 0);
    EXPECT_TRUE(Active(*house, "CameraRig/Main Camera"));
    EXPECT_FALSE(Data().isFinishedBuild);

    // Reaching the block count makes the house finished. Of the two calls that follow, the first
    // runs the sequence and clears bFirstFinish, and the second raises no further event.
    info.BuildIndex(house->BuildBlockCount());
    house->OnFinishBuild();
    house->OnFinishBuild();
    EXPECT_EQ(finishedEvents, 1);
    EXPECT_TRUE(Data().isFinishedBuild);
    EXPECT_TRUE(Active(*house, "CameraRig/End Camera"));
    EXPECT_FALSE(house->bFirstFinish);
    EventListenerManager::Instance().RemoveEventListener(&owner);
}

// Every shipped house's workbench carries the brick boxes its check sequence flies.
TEST_F(HouseSceneTest, EveryWorkbenchCarriesItsBrickBoxes) {
    for (const EntityData_HouseCfg& row : ShippedHouses()) {
        SCOPED_TRACE(row.SourceName);
        // Makes each house in turn the one under construction, so it opens for building and not as
        // a preview.
        Data().playerInfo.MaxHouseId(row.ID);
        AddHouseRecord(row.ID, 0);
        DogHouseController* house = Load(row.ID);
        ASSERT_NE(house, nullptr);
        Workbench* bench = house->WorkShop.Get();
        ASSERT_NE(bench, nullptr);
        BoxEffect* boxes = bench->effect.Get();
        ASSERT_NE(boxes, nullptr);
        ASSERT_NE(boxes->bxoLayer.Get(), nullptr);
        // The effect's num has to match the boxes present in the template.
        EXPECT_EQ(boxes->bxoLayer->GetTransform().ChildCount(),
                  static_cast<std::size_t>(boxes->num));
        EXPECT_NE(boxes->startPoint.Get(), nullptr);
        // The old house is unloaded and a frame stepped before the next one is requested, so the
        // houses do not pile up.
        BuildingManager::Instance().RecycleCache(false);
        Step();
    }
}

// The event house records its workbench's station markers for the current floor when it wakes
// and answers its station points from the event record.
TEST_F(HouseSceneTest, TheEventHouseRecordsAndAnswersItsStationPointsFromTheEventRecord) {
    // The event record, the key and the scene flag have to be in place before Load(), because the
    // house writes its station points into that record when it wakes.
    EventDataInfo record = OpenEvent("7_100");
    Data().playerInfo.EventDatas["7_100"] = record;
    BuildingManager::Instance().CurEventKey = "7_100";
    BuildingManager::Instance().isEventScene = true;
    Data().playerInfo.MaxHouseId(1110);
    AddHouseRecord(1110, 0);
    DogHouseController* house = Load(1110);
    ASSERT_NE(house, nullptr);
    // Read back from the player data, because the local record was copied into it before the house
    // woke and does not see the new points.
    const std::vector<ResourceStationPoint>& saved =
        Data().playerInfo.EventDatas["7_100"].UnlockResourcePoints();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Type, ResourceStationType::STONE);
    EXPECT_EQ(saved[1].Type, ResourceStationType::WOOD);
    EXPECT_EQ(saved[0].Points.size(), 2u);
    const std::vector<ResourceStationPoint> answered = house->GetResourceStationPoints();
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].Points, saved[0].Points);
    // The building manager is a shared instance, so the event state is put back to keep it out of
    // later tests.
    BuildingManager::Instance().isEventScene = false;
    BuildingManager::Instance().CurEventKey.clear();
}

// The share boxes on the island go when the house is finished and when its scene is unloaded.
TEST_F(HouseSceneTest, ShareBoxesAreReleasedAtTheFinishAndAtTheTeardown) {
    Data().playerInfo.MaxHouseId(1001);
    HouseInfo& info = AddHouseRecord(1001, 3);
    DogHouseController* house = Load(1001);
    ASSERT_NE(house, nullptr);
    // Registers a box and returns a handle, which turns null when the object is destroyed; a plain
    // pointer could not show that.
    auto addBox = [&] {
        engine::GameObject* box = Scene().CreateObject("ShareBox");
        ShareBoxes::Instance().Add(box);
        return engine::Handle<engine::GameObject>(box);
    };
    engine::Handle<engine::GameObject> first = addBox();
    info.BuildIndex(house->BuildBlockCount());
    house->OnFinishBuild();
    // The finish releases the box within the call, with no frame stepped in between.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(ShareBoxes::Instance().Boxes().empty());

    engine::Handle<engine::GameObject> second = addBox();
    BuildingManager::Instance().RecycleCache(false);
    // The unloaded scene is gone after the next frame, so the registry and the box are checked
    // after this step.
    Step();
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_TRUE(ShareBoxes::Instance().Boxes().empty());
}

TEST_F(HouseSceneTest, RegistryResolvesTheHouseUnderConstructionAndForgetsDestroyedScenes) {
    Data().playerInfo.MaxHouseId(1002);
    engine::LogCapture capture;
    // With nothing loaded the registry returns null, but it still resolves the id of the house
    // under construction and names it in the log.
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), nullptr);
    EXPECT_EQ(WorldHouseController::Instance().curHouseId, 1002);
    EXPECT_TRUE(capture.Contains("House not exist!!(HouseId:1002)"));

    AddHouseRecord(1002, 0);
    DogHouseController* house = Load(1002);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(WorldHouseController::Instance().GetDogHouseByKey(1002), house);
    BuildingManager::Instance().RecycleCache(false);
    Step();
    // The registry must drop a destroyed house; otherwise it would hand out a pointer to an object
    // that no longer exists.
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), nullptr);
}

TEST_F(HouseSceneTest, HinderBlocksComeIntoForceWithTheBuild) {
    Data().playerInfo.MaxHouseId(1001);
    HouseInfo& info = AddHouseRecord(1001, 5);
    DogHouseController* house = Load(1001);
    ASSERT_NE(house, nullptr);
    // Each entry is a polygon index and the build index from which it applies. At build index 5,
    // "0:3" and "1:5" are in force and "1:9" is not yet. "7:0" is due but has no polygon, so it is
    // logged and skipped, and "bad" is ignored. That leaves 2.
    house->Data->NoWalkZone = "0:3;1:5;1:9;7:0;bad";
    engine::LogCapture capture;
    EXPECT_EQ(house->GetCurrentHinderBlocks().size(), 2u);
    EXPECT_TRUE(capture.Contains("no obstacle polygon 7"));
    // At build index 2 neither 3, 5 nor 9 has been reached, and polygon 7 still does not exist, so
    // nothing blocks the way.
    info.BuildIndex(2);
    EXPECT_EQ(house->GetCurrentHinderBlocks().size(), 0u);
}

}  // namespace
}  // namespace hx::test
