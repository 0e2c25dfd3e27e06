// The event tower: the shipped event house turns its three floor templates into 36 floors with
// their blocks, routes, work-place names and knee points, keeps the cover, camera and stations
// on the floor being built, and leaves faulty templates as they are.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/EventListenerManager.h"
#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/ui/Text.h"
#include "tests/world/WorldFixture.h"
#include "world/DogHouseController.h"

namespace hx::test {
namespace {

constexpr const char* kEventKey = "7_100";

class EventTowerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        Tables()
            .Set<EntityData_HouseCfgMgr>({HouseRow(1110, "UndergroundPrefab", 1)})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Load();
    }
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BuildingManager::Instance().CurEventKey.clear();
        AppFixture::TearDown();
    }
    // The event house loaded in the event scene with the build index saved.
    DogHouseController* LoadEventHouse(int iBuildIndex) {
        EventDataInfo record = OpenEvent(kEventKey);
        record.GetHouseInfo().HouseId(1110);
        record.GetHouseInfo().BuildIndex(iBuildIndex);
        Data().playerInfo.EventDatas[kEventKey] = record;
        BuildingManager::Instance().CurEventKey = kEventKey;
        BuildingManager::Instance().isEventScene = true;
        return CreateHouse(1110);
    }
    static float CoverY(DogHouseController& house) {
        return house.GetTransform()->Find("scene/Sundries")->Position().y;
    }
    static engine::Transform& FloorOf(DogHouseController& house, int iFloor) {
        return house.EventFloorList[static_cast<std::size_t>(iFloor)]->GetTransform();
    }
    // The first brick of a floor's first block, for telling which template a floor copies.
    static glm::vec3 FirstBrickOffset(engine::Transform& iFloor, int iBlock) {
        engine::Transform* block =
            iFloor.Find("buildBlocks")->GetChild(static_cast<std::size_t>(iBlock));
        return block->GetChild(0)->Position() - iFloor.Position();
    }
};

TEST_F(EventTowerTest, TheTemplatesBecomeThirtySixFloorsFiveUnitsApartAndAClosingFloor) {
    DogHouseController* house = LoadEventHouse(0);
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->EventFloorList.size(), 36u);
    ASSERT_EQ(house->EventFloorPrefab.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(house->EventFloorList[static_cast<std::size_t>(i)].Get(),
                  house->EventFloorPrefab[static_cast<std::size_t>(i)].Get());
    }
    // Floor 3 copies template 0 five units below floor 2, and so on; the closing floor, a copy
    // of template 1, lies five units below floor 35 as the tower's last child.
    engine::Transform* tower = FloorOf(*house, 0).Parent();
    ASSERT_EQ(tower->ChildCount(), 37u);
    struct Case {
        int floor;  // 36: the closing floor
        int tpl;
        float y;
    };
    const Case cases[] = {{0, 0, 15.0f},  {2, 2, 5.0f},    {3, 0, 0.0f},     {4, 1, -5.0f},
                          {5, 2, -10.0f}, {20, 2, -85.0f}, {35, 2, -160.0f}, {36, 1, -165.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        engine::Transform& floor = *tower->GetChild(static_cast<std::size_t>(c.floor));
        engine::Transform& tpl = FloorOf(*house, c.tpl);
        EXPECT_FLOAT_EQ(floor.Position().y, c.y);
        EXPECT_FLOAT_EQ(floor.Position().x, tpl.Position().x);
        ASSERT_NE(floor.Find("buildBlocks"), nullptr);
        ASSERT_EQ(floor.Find("buildBlocks")->ChildCount(), 10u);
        for (int j : {0, 5, 9}) {
            EXPECT_EQ(
                floor.Find("buildBlocks")->GetChild(static_cast<std::size_t>(j))->ChildCount(),
                tpl.Find("buildBlocks")->GetChild(static_cast<std::size_t>(j))->ChildCount())
                << j;
        }
        const glm::vec3 d = FirstBrickOffset(floor, 2) - FirstBrickOffset(tpl, 2);
        EXPECT_LT(glm::length(d), 1e-4f);
    }
    // Every floor's blocks in order; the plate numbers its floor and waits hidden.
    ASSERT_EQ(house->BuildBlockCount(), 360);
    EXPECT_EQ(house->Blocks[200].Get(),
              &FloorOf(*house, 20).Find("buildBlocks")->GetChild(0)->GetGameObject());
    engine::Transform* plate = FloorOf(*house, 20).Find("Floor/Event_Number");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->GetGameObject().ActiveSelf());
    auto* number = plate->Find("txt_floor")->GetGameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetText(), "21");
    // The copied blocks count their bricks like the templates' own.
    EXPECT_EQ(house->GetStepsCountByBlockIndex(203), house->GetStepsCountByBlockIndex(23));
    EXPECT_GT(house->GetStepsCountByBlockIndex(203), 0);
}

TEST_F(EventTowerTest, RoutesNamesKneePointsAndFloorsFollowTheBlocks) {
    DogHouseController* house = LoadEventHouse(0);
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->Routes.Ways.size(), 360u);
    // The first block of a floor walks from the floor above's knee; the others on to their own.
    struct Route {
        int block;
        std::vector<glm::vec3> points;
    };
    const Route routes[] = {
        {0, {{-3.9f, 15.97f, -0.5f}}},
        {1, {{-3.9f, 15.97f, -0.5f}, {-3.9f, 16.0f, -0.5f}}},
        {9, {{-3.9f, 15.97f, -0.5f}, {-3.9f, 16.0f, -0.5f}}},
        {10, {{-3.9f, 16.0f, -0.5f}}},
        {11, {{-3.9f, 16.0f, -0.5f}, {-3.9f, 11.0f, -0.5f}}},
        {359, {{-3.9f, -154.0f, -0.5f}, {-3.9f, -159.0f, -0.5f}}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.block);
        const RouteData& way = house->Routes.Ways[static_cast<std::size_t>(r.block)];
        EXPECT_EQ(way.BlockIndex, r.block);
        ASSERT_EQ(way.Points.size(), r.points.size());
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            EXPECT_LT(glm::length(way.Points[k] - r.points[k]), 1e-4f) << k;
        }
    }
    // The last block of each floor unlocks the work place of its name.
    const std::pair<int, const char*> names[] = {
        {9, "farmland0"},  {19, "fishingspot0"}, {29, "checkin0"},  {39, "farmland1"},
        {119, "checkin3"}, {129, "farmland4"},   {359, "checkin11"}};
    for (const auto& [block, name] : names) {
        EXPECT_EQ(house->Blocks[static_cast<std::size_t>(block)]->Name(), name) << block;
    }
    // Knee points count floors from 1: 0 and floors past the tower are the top of the tower.
    const std::pair<int, float> knees[] = {{0, 15.97f},   {1, 16.0f},   {2, 11.0f},  {36, -159.0f},
                                           {37, -164.0f}, {38, 15.97f}, {-1, 15.97f}};
    for (const auto& [floor, y] : knees) {
        SCOPED_TRACE(floor);
        const glm::vec3 knee = house->GetKneePointByFloorIndex(floor);
        EXPECT_FLOAT_EQ(knee.x, -3.9f);
        EXPECT_NEAR(knee.y, y, 1e-4f);
        EXPECT_FLOAT_EQ(knee.z, -0.5f);
    }
    for (const auto& [index, floor] : {std::pair{0, 0}, {9, 0}, {10, 1}, {359, 35}}) {
        house->HouseInfo->BuildIndex(index);
        EXPECT_EQ(house->GetEventCurrentFloor(), floor) << index;
    }
}

TEST_F(EventTowerTest, AFinishedFloorMovesTheCoverTheCameraAndTheStationsDown) {
    StepTweens();
    DogHouseController* house = LoadEventHouse(0);
    ASSERT_NE(house, nullptr);
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Transform* rig = camera->GetTransform()->Parent();
    struct Case {
        int buildIndex;
        float cover;
    };
    for (const Case& c :
         {Case{0, 17.26f}, Case{10, 11.3f}, Case{20, 6.3f}, Case{30, 1.3f}, Case{340, -153.7f}}) {
        SCOPED_TRACE(c.buildIndex);
        house->HouseInfo->BuildIndex(c.buildIndex);
        EventListenerManager::Instance().Trigger("OnEventOneFloorFinished");
        EXPECT_NEAR(CoverY(*house), c.cover, 1e-4f);
        float lower = 0.0f;
        house->GetCurrentSundriesPosY(lower);
        EXPECT_NEAR(lower, c.cover - 5.0f, 1e-4f);
        Step(12);  // the rig's 0.3 s move
        EXPECT_NEAR(rig->Position().y, c.cover - 5.0f, 1e-3f);
        // The stations of the floor are recorded where the cover now is.
        const auto& saved = Data().playerInfo.EventDatas[kEventKey].UnlockResourcePoints();
        const int floor = c.buildIndex / 10;
        bool recorded = false;
        for (const ResourceStationPoint& p : saved) {
            if (p.FloorNo == floor && p.Type == ResourceStationType::STONE) {
                recorded = true;
                ASSERT_FALSE(p.Points.empty());
                EXPECT_NEAR(p.Points[0].y, c.cover - 0.3f, 1e-3f);
            }
        }
        EXPECT_TRUE(recorded);
    }
}

// A saved floor deep in the tower: the scene opens on it, working on its block.
TEST_F(EventTowerTest, ASavedFloorOpensWithTheCoverAndTheWorkOnThatFloor) {
    DogHouseController* house = LoadEventHouse(203);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetEventCurrentFloor(), 20);
    EXPECT_NEAR(CoverY(*house), 16.3f - 100.0f, 1e-4f);
    EXPECT_EQ(house->Stage(), WorkStage::Build);
    // The stations of the floor and of the five above it (the workbench's refresh count).
    std::set<int> floors;
    for (const ResourceStationPoint& p : house->GetResourceStationPoints()) {
        floors.insert(p.FloorNo);
    }
    EXPECT_EQ(floors, (std::set<int>{15, 16, 17, 18, 19, 20}));
}

// Floor templates built by hand: a tower root with the given floors, each with that many blocks
// (-1: no "buildBlocks" at all).
class EventTowerTemplateTest : public AppFixture {
  protected:
    DogHouseController* MakeHouse(const std::vector<int>& iBlocksPerFloor) {
        engine::GameObject* root = Scene().CreateObject("TowerHouse");
        engine::GameObject* tower = Scene().CreateObject("Tower", &root->GetTransform());
        auto* house = root->AddComponent<DogHouseController>();
        for (std::size_t f = 0; f < iBlocksPerFloor.size(); ++f) {
            engine::GameObject* floor =
                Scene().CreateObject("floor" + std::to_string(f), &tower->GetTransform());
            floor->GetTransform().SetPosition({0.0f, 15.0f - 5.0f * static_cast<float>(f), 0.0f});
            if (iBlocksPerFloor[f] >= 0) {
                engine::GameObject* blocks =
                    Scene().CreateObject("buildBlocks", &floor->GetTransform());
                for (int b = 0; b < iBlocksPerFloor[f]; ++b) {
                    engine::GameObject* block =
                        Scene().CreateObject("block" + std::to_string(b), &blocks->GetTransform());
                    Scene().CreateObject("brick", &block->GetTransform());
                    house->Blocks.emplace_back(block);
                }
            }
            house->EventFloorPrefab.emplace_back(floor);
        }
        return house;
    }
};

TEST_F(EventTowerTemplateTest, FaultyTemplatesLeaveTheTemplateBlocksWithOneErrorNamingTheFloor) {
    struct Case {
        const char* what;
        std::vector<int> floors;
        const char* named;  // nullptr: the tower is built
    };
    const Case cases[] = {
        {"three floors of ten", {10, 10, 10}, nullptr},
        {"two templates", {10, 10}, "floor 2 has no template"},
        {"a floor of nine", {10, 9, 10}, "floor 1 (floor1) holds 9 blocks"},
        {"a floor of eleven", {10, 10, 11}, "floor 2 (floor2) holds 11 blocks"},
        {"no buildBlocks", {-1, 10, 10}, "floor 0 (floor0) holds 0 blocks"},
        {"no templates", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildingManager::Instance().isEventScene = false;
        DogHouseController* house = MakeHouse(c.floors);
        const auto before = house->Blocks;
        BuildingManager::Instance().isEventScene = true;
        engine::LogCapture log;
        house->InitEventFloors();
        if (c.named == nullptr && !c.floors.empty()) {
            EXPECT_EQ(house->BuildBlockCount(), 360);
            EXPECT_EQ(house->EventFloorList.size(), 36u);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "InitEventFloors()"), 0);
        } else {
            EXPECT_EQ(house->Blocks, before);
            EXPECT_TRUE(house->EventFloorList.empty());
            if (c.named != nullptr) {
                EXPECT_EQ(log.Count(engine::LogLevel::Error, "InitEventFloors()"), 1);
                EXPECT_TRUE(log.Contains(c.named)) << c.named;
                // The tower root holds only the templates: no floor was copied.
                EXPECT_EQ(house->EventFloorPrefab[0]->GetTransform().Parent()->ChildCount(),
                          c.floors.size());
            } else {
                EXPECT_TRUE(log.Contains("初始化副本場景失敗"));
            }
        }
        engine::DestroyImmediate(house->GetGameObject());
    }
    BuildingManager::Instance().isEventScene = false;
}

}  // namespace
}  // namespace hx::test
