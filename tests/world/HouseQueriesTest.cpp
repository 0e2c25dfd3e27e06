// House queries (build-step rows, ornament steps, the current house, the finished-house photo
// step, the build fraction) and the scene controller's queries on a shipped house.
#include <gtest/gtest.h>

#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/template/Template.h"
#include "tests/world/WorldFixture.h"
#include "world/BrickResourceManager.h"
#include "world/DogHouseController.h"

namespace hx::test {
namespace {

// Takes the fixture's Step() row and sets its build-index range and its ornament. Both ends of the
// range are inclusive, so {6, 6} covers just build index 6. An ornament of 0 means that the row
// unlocks none.
EntityData_BuildingResStepReqCfg StepRow(int id, int house, int first, int last, int ornament) {
    EntityData_BuildingResStepReqCfg r = Step(id, house);
    r.StepRange = {first, last};
    r.OrnamentID = ornament;
    return r;
}

// Supplies small tables that the static HouseController queries can read without a scene. A test
// that needs a live house calls Open() first, and the queries then also see that house and its
// save record.
class HouseQueriesTest : public AppFixture {
  protected:
    // The base fixture is set up first and the tables are filled after it. The step rows are given
    // out of key order on purpose, so a lookup that relied on insertion order would fail. Row 13
    // belongs to house 1002 and spans 0 to 9, so it would wrongly match most indexes if the house
    // filter were lost.
    void SetUp() override {
        AppFixture::SetUp();
        EntityData_SceneWaterInfoCfg water;
        water.ID = 1;
        water.Name = "MiniHarborPrefab";
        water.WaterInfo = {-1.5f, 0.0f};
        // These 20 bricks are what the water block of house 1004 adds to the brick total in the
        // build-fraction test. The row carries the same name as that house's row.
        water.BrickNum = 20;
        Tables()
            .Set<EntityData_HouseCfgMgr>(
                {HouseRow(1001, "CampsitePrefab"), HouseRow(1004, "MiniHarborPrefab")})
            .Set<EntityData_BuildingResStepReqCfgMgr>(
                {StepRow(12, 1001, 6, 6, 0), StepRow(10, 1001, 0, 2, 0), StepRow(11, 1001, 3, 5, 7),
                 StepRow(13, 1002, 0, 9, 0), StepRow(14, 1001, 7, 8, 9)})
            .Set<EntityData_SceneWaterInfoCfgMgr>({water})
            .Load();
    }
    void TearDown() override {
        // The screen is a shared instance, so a size set by one test would otherwise carry over
        // into the next. The reset sits in TearDown() so that it also runs after a failed
        // assertion.
        engine::Screen::Instance().SetSize(750, 1334);
        AppFixture::TearDown();
    }
    // Instantiates a shipped house as the loading sequence would, registered as the active one.
    DogHouseController* Open(int id, const std::string& name, int buildIndex) {
        // The highest house id, the save record and the current id are in place before the
        // template is instantiated, and InitManager() runs last, on the finished object tree.
        Data().playerInfo.MaxHouseId(id);
        AddHouseRecord(id, buildIndex);
        HouseController::currentHouseId = id;
        std::string error;
        auto tpl =
            engine::Template::LoadFile(std::string(HALVORNIX_ASSETS_DIR) +
                                           "/bundles/doghouse4_prefab/" + Lower(name) + ".json",
                                       &error);
        EXPECT_TRUE(tpl.has_value()) << error;
        engine::GameObject* root = engine::Instantiate(*tpl, Scene());
        auto* house = root->GetComponent<DogHouseController>();
        house->InitManager(true);
        return house;
    }
    // Table names are in mixed case but the bundle files are in lower case: "CampsitePrefab" is
    // stored as campsiteprefab.json. The cast to unsigned char is needed because std::tolower is
    // undefined for negative char values.
    static std::string Lower(std::string s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return s;
    }
};

// The house is opened at build index 4, and -1 asks for that stored index. Case{-1, 11} therefore
// lands in row 11, whose range is [3,5], just as Case{4, 11} does.
TEST_F(HouseQueriesTest, StepRowsByBuildIndex) {
    DogHouseController* house = Open(1001, "CampsitePrefab", 4);
    ASSERT_NE(house, nullptr);
    struct Case {
        int buildIndex;
        int rowId;
    };
    // Rows in key order: 10 [0,2], 11 [3,5], 12 [6,6], 14 [7,8]; past the end: the first row.
    for (const Case& c :
         {Case{0, 10}, Case{4, 11}, Case{6, 12}, Case{8, 14}, Case{9, 10}, Case{-1, 11}}) {
        SCOPED_TRACE(c.buildIndex);
        auto row = HouseController::GetBuildingResStepReqCfgByHouseId(1001, c.buildIndex);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ID, c.rowId);
    }
    // Build index 4 falls into row 11, and the 3 expected here equals the start of that row's
    // range, not the build index itself.
    EXPECT_EQ(HouseController::GetCurrentBuildingIndex(), 3);
    // The list holds 1-based positions among the house's own rows in key order 10, 11, 12, 14.
    // Rows 11 and 14 carry ornaments 7 and 9, which gives positions 2 and 4.
    EXPECT_EQ(HouseController::GetOrnamentUnlockStepList(-1), (std::vector<int>{2, 4}));
    engine::LogCapture capture;
    // House 1004 has a house row but no step rows, so the lookup logs an error and returns null
    // instead of falling back to a first row.
    EXPECT_EQ(HouseController::GetBuildingResStepReqCfgByHouseId(1004, 0), nullptr);
    EXPECT_TRUE(capture.Contains("数据有问题， houseId 不存在 ： 1004"));
}

// No scene is loaded here, so the counts come from the house row and the saved state. The row
// lists three fisheries, two farm lands and two tours, hence 3, 2 and 2 once the house is
// completed.
TEST_F(HouseQueriesTest, UnlockedPlacesOfAHouseThatIsNotLoaded) {
    EntityData_HouseCfg farm = HouseRow(1002, "FarmPrefab");
    farm.FisheryIDs = "1001;1002;1003";
    farm.FarmLandIDs = "1002;1003";
    farm.TourIDs = "1001;1002";
    Tables().Set<EntityData_HouseCfgMgr>({HouseRow(1001, "CampsitePrefab"), farm}).Load();
    AddHouseRecord(1002, 0);
    struct Case {
        HouseBuildState state;
        int fish, farm, tour;
    };
    // Only a finished house counts its places; the shown house (-1) answers for itself.
    for (const Case& c :
         {Case{HouseBuildState::building, 0, 0, 0}, Case{HouseBuildState::completed, 3, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Data().SaveHouseState(1002, c.state);
        // Showing house 1001 makes 1002 a house that is not the current one. Below, 1002 itself
        // becomes current and is asked for through -1; both ways must agree.
        HouseController::currentHouseId = 1001;
        EXPECT_EQ(HouseController::GetUnlockedFishPoints(1002), c.fish);
        EXPECT_EQ(HouseController::GetUnlockedFarmPoints(1002), c.farm);
        EXPECT_EQ(HouseController::GetUnlockedTourPoints(1002), c.tour);
        HouseController::currentHouseId = 1002;
        EXPECT_EQ(HouseController::GetUnlockedFishPoints(-1), c.fish);
        EXPECT_EQ(HouseController::GetUnlockedFarmPoints(-1), c.farm);
        EXPECT_EQ(HouseController::GetUnlockedTourPoints(-1), c.tour);
    }
    EXPECT_EQ(HouseController::GetUnlockedFishPoints(1003), 0) << "no record, no row";
}

// Until currentHouseId is set, the highest house id answers. Once set, it wins even when it is
// lower, as 1001 is against 1004.
TEST_F(HouseQueriesTest, CurrentHouseBeforeAnyLoadIsTheHouseUnderConstruction) {
    Data().playerInfo.MaxHouseId(1004);
    EXPECT_EQ(HouseController::GetCurrentHouseId(), 1004);
    HouseController::currentHouseId = 1001;
    EXPECT_EQ(HouseController::GetCurrentHouseId(), 1001);
    engine::LogCapture capture;
    // House 1001 does have a row for index 0, so the null result comes from no house being loaded,
    // as the log shows.
    EXPECT_EQ(HouseController::GetBuildingResStepReqCfgByHouseId(1001, 0), nullptr);
    EXPECT_TRUE(capture.Contains("GetNewestHouse Failed!!"));
}

TEST_F(HouseQueriesTest, PhotographStampsTheFirstHarvestPeriodExceptOnTheLastHouse) {
    Data().playerInfo.MaxHouseId(1001);
    HouseInfo& info = AddHouseRecord(1001, 0);
    // 5 is a marker value: whatever photograph() writes is far from it, so a change and a missing
    // change are both easy to tell.
    info.LastEarnedTime(5);
    HouseController::photograph();
    const int now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    // The stamp lies four hours (4 * 3600 seconds) in the past. The tolerance of 2 covers the
    // clock moving on between the call and this reading.
    EXPECT_NEAR(info.LastEarnedTime(), now - 4 * 3600, 2);
    // Stops the test here when nothing was logged, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(QelSdk::LoggedEvents().empty());
    EXPECT_EQ(QelSdk::LoggedEvents().back().first, "building_finish");
    EXPECT_EQ(QelSdk::LoggedEvents().back().second.type, "1001");

    Data().playerInfo.MaxHouseId(ConstValue::MAX_HOUSE_ID);
    info.LastEarnedTime(5);
    HouseController::photograph();
    EXPECT_EQ(info.LastEarnedTime(), 5);
}

TEST_F(HouseQueriesTest, BuildFractionCountsWaterBlocksByTheirRowAndIsOneWhenFinished) {
    DogHouseController* house = Open(1004, "MiniHarborPrefab", 0);
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->waterList.size(), 1u);
    const int blocks = house->BuildBlockCount();
    int bricks = 0;
    int waterBlocks = 0;
    for (const auto& block : house->Blocks) {
        bricks += static_cast<int>(block->GetTransform().ChildCount());
        waterBlocks += block->CompareTag("Watering") ? 1 : 0;
    }
    EXPECT_EQ(waterBlocks, 1);
    // The second argument counts finished blocks, so passing the block count gives the brick total
    // of the whole house. The children of the blocks are summed and the water row's 20 are added
    // on top.
    EXPECT_EQ(BrickResourceManager::GetCurrentBuildCountByIndex(*house, blocks), bricks + 20);
    EXPECT_FLOAT_EQ(BrickResourceManager::GetCurrentBuildPercent(1004), 0.0f);
    house->HouseInfo->BuildIndex(2);
    // With build index 2, blocks 0 and 1 are done. The 20 water bricks appear in the divisor but
    // not in this sum, as the water block comes later.
    const int firstTwo = static_cast<int>(house->Blocks[0]->GetTransform().ChildCount() +
                                          house->Blocks[1]->GetTransform().ChildCount());
    EXPECT_FLOAT_EQ(BrickResourceManager::GetCurrentBuildPercent(1004),
                    static_cast<float>(firstTwo) / static_cast<float>(bricks + 20));
    house->HouseInfo->BuildIndex(blocks);
    // The build index is already past the last block, so a leftover step index has no block to
    // count in. The fraction must still be exactly 1 and not exceed it.
    house->HouseInfo->StepIndex(7);
    EXPECT_FLOAT_EQ(BrickResourceManager::GetCurrentBuildPercent(1004), 1.0f);
}

TEST_F(HouseQueriesTest, ControllerQueriesOnAShippedHouse) {
    DogHouseController* house = Open(1004, "MiniHarborPrefab", 0);
    ASSERT_NE(house, nullptr);
    // Spawn points: out-of-range work indexes fall back to the route's spawn point.
    EXPECT_EQ(house->GetBornPos(WorkerType::Farmer, 0),
              house->FarmLandPos.BlockPosInfos[0].BornPos);
    {
        engine::LogCapture capture;
        const int points = static_cast<int>(house->FisheryPos.Points.size());
        // The point count itself is the first index out of range, one past the last point. The
        // message prints the index and the count, which are equal here.
        EXPECT_EQ(house->GetBornPos(WorkerType::Fisher, points), house->Routes.BornPos);
        EXPECT_TRUE(capture.Contains("GetBornPos():渔场位置索引越界!(" + std::to_string(points) +
                                     "/" + std::to_string(points) + ")"));
    }
    EXPECT_EQ(house->GetBornPos(WorkerType::Normal, 3), house->Routes.BornPos);
    EXPECT_EQ(house->Routes.Ways.size(), house->Blocks.size());
    // The water zone: centre (-5, -0.5, 3.5), size (2.4, 1.5, 1.8); faces count as inside.
    EXPECT_TRUE(house->IsInWaterAera({-5.0f, -0.5f, 3.5f}));
    // Half the size is (1.2, 0.75, 0.9), so this point is the corner at centre plus half size. The
    // next one lies 0.1 beyond the x face.
    EXPECT_TRUE(house->IsInWaterAera({-3.8f, 0.25f, 4.4f}));
    EXPECT_FALSE(house->IsInWaterAera({-3.7f, 0.0f, 3.5f}));
    // A dropped worker lands where the ray through the screen point hits (here the workbench's
    // collider), at the base height; a miss keeps the base position, an islander stays put.
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    // Raised by 0.4 so that the ray aims above the bench's origin.
    const glm::vec3 bench = house->WorkShop->GetTransform()->Position() + glm::vec3(0, 0.4f, 0);
    const glm::vec3 screen = camera->WorldToScreenPoint(bench);
    const glm::vec3 base{1.0f, 0.5f, 2.0f};
    const glm::vec3 landed = house->GetAppearPos(glm::vec2(screen), base, false);
    // The ray stops on the collider's surface, not at the aimed point, so x and z may differ by up
    // to 1. The height is copied from the base and compared exactly.
    EXPECT_NEAR(landed.x, bench.x, 1.0f);
    EXPECT_NEAR(landed.z, bench.z, 1.0f);
    EXPECT_EQ(landed.y, base.y);
    EXPECT_EQ(house->GetAppearPos({1.0f, 1333.0f}, base, false), base);  // no collider there
    EXPECT_EQ(house->GetAppearPos(glm::vec2(screen), base, true), base);
    // Writing the current stage raises nothing.
    int changes = 0;
    int owner = 0;
    // The address of owner is the key under which the listener is removed at the end. The callback
    // refers to locals of this test, so it must not stay registered after the test returns.
    EventListenerManager::Instance().AddEventListener(
        "OnWorldWorkStageChanged", &owner,
        EventListenerManager::CallbackPrm([&](const EventArgs&) { ++changes; }));
    house->Stage(house->Stage());
    EXPECT_EQ(changes, 0);
    house->Stage(WorkStage::Watering);
    EXPECT_EQ(changes, 1);
    EventListenerManager::Instance().RemoveEventListener(&owner);
}

TEST_F(HouseQueriesTest, FinishedHouseOpensIdleAndTallScreensWidenTheView) {
    // Set before Open(), so that the house finds the tall screen when it starts.
    engine::Screen::Instance().SetSize(1080, 2340);
    // The campsite has 27 blocks, so build index 27 means that the house is finished.
    DogHouseController* house = Open(1001, "CampsitePrefab", 27);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->Stage(), WorkStage::Idle);
    auto* camera = house->MainCamera()->GetGameObject().GetComponent<engine::SceneCamera>();
    ASSERT_NE(camera, nullptr);
    // A 1080 x 2340 screen scaled to the reference width of 750 is 750 * 2340 / 1080 = 1625 high.
    // The 45 degrees grow by 1625 / 1334, to about 54.8.
    EXPECT_NEAR(camera->FieldOfView(), 45.0f * 1625.0f / 1334.0f, 1e-3f);
}

}  // namespace
}  // namespace hx::test
