// The routes manager: which workshop a role lines up in, the builder's ways into and out of its
// queue and to a block, the event tower's one-point workshops and floor detour, detours around
// the obstacles in force, and where the builder stands to lay a brick.
#include <gtest/gtest.h>

#include "data/save/HouseInfo.h"
#include "engine/base/Log.h"
#include "tasks/RoutesManager.h"
#include "tasks/Workbench.h"
#include "tests/tasks/TaskFixture.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseMesh.h"
#include "world/WorldHouseController.h"

namespace hx::test {
namespace {

// Tests the ways and workshops that RoutesManager hands out, on a small layout built in SetUp():
// three points in the front line, two in the left one and a configured route for block 3. Taking a
// place in a line returns the points to walk and also registers the worker there, so the tests
// check both the way and the workshop. MakeHouse() supplies a registered house where a test needs
// obstacles, an event tower or a build index. Stand() makes the points of the lines, level at y =
// 0.
StandByPoint Stand(int index, float x, float z) {
    StandByPoint p;
    p.Index = index;
    p.Position = glm::vec3(x, 0, z);
    return p;
}

class RoutesManagerTest : public TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        routes_.WorkShopBounds.Front.Points = {Stand(0, 0, 0), Stand(1, 0, 1), Stand(2, 0, 2)};
        routes_.WorkShopBounds.Left.Points = {Stand(0, -5, 0), Stand(1, -5, 1)};
        routes_.Ways = {{3, {glm::vec3(1, 0, 3), glm::vec3(2, 0, 4), glm::vec3(3, 0, 5)}}};
        // The workshops are built from these points, so this follows the assignments and is
        // repeated when a test changes the lists.
        manager().InitData(&routes_);
        builder_ = MakeWorker(glm::vec3(4, 0, -2), "builder");
        builder_->type = WorkerType::Player;
        normal_ = MakeWorker(glm::vec3(-4, 0, -2), "normal");
    }
    void TearDown() override {
        // The flag sits in a singleton and would otherwise switch later tests to the rules of the
        // event tower.
        BuildingManager::Instance().isEventScene = false;
        TaskFixture::TearDown();
    }
    static RoutesManager& manager() { return RoutesManager::Instance(); }
    // A house registered as the newest, at the given build index.
    DogHouseController* MakeHouse(int buildIndex) {
        engine::GameObject* go = Scene().CreateObject("House");
        auto* house = go->AddComponent<DogHouseController>();
        info_.BuildIndex(buildIndex);
        // The house is given an address, so the record is a member of the fixture, which lives
        // until after TearDown().
        house->HouseInfo = &info_;
        WorldHouseController::Instance().InitDogHouse(1001, house);
        engine::GameObject* bench = Scene().CreateObject("Workbench", &go->GetTransform());
        house->WorkShop = engine::Handle<Workbench>(bench->AddComponent<Workbench>());
        return house;
    }
    static std::vector<glm::vec3> Points(const MoveWay& way) {
        return {way.Points.begin(), way.Points.end()};
    }

    Routes routes_;
    HouseInfo info_;
    TestWorker* builder_ = nullptr;
    TestWorker* normal_ = nullptr;
};

TEST_F(RoutesManagerTest, WorkshopByRoleAndStage) {
    struct Case {
        WorkerType role;
        WorkStage stage;
        std::shared_ptr<WorkShop> start, end, recall;
    };
    auto& m = manager();
    // The Player type starts and ends at the front workshop, the other roles listed at the left.
    // Recall goes to the opposite side for Build and Pothling but stays on the own side for
    // Watering; Idle has neither end nor recall.
    const Case cases[] = {
        {WorkerType::Player, WorkStage::Build, m.WorkShopFront, m.WorkShopFront, m.WorkShopLeft},
        {WorkerType::Player, WorkStage::Watering, m.WorkShopFront, m.WorkShopFront,
         m.WorkShopFront},
        {WorkerType::Player, WorkStage::Idle, m.WorkShopFront, nullptr, nullptr},
        {WorkerType::Normal, WorkStage::Pothling, m.WorkShopLeft, m.WorkShopLeft, m.WorkShopFront},
        {WorkerType::Fisher, WorkStage::Watering, m.WorkShopLeft, m.WorkShopLeft, m.WorkShopLeft},
        {WorkerType::Normal, WorkStage::Idle, m.WorkShopLeft, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.role) << "/" << static_cast<int>(c.stage));
        EXPECT_EQ(m.GetStartRoute(c.role, c.stage), c.start);
        EXPECT_EQ(m.GetEndRoute(c.role, c.stage), c.end);
        EXPECT_EQ(m.GetReCallRoute(c.role, c.stage), c.recall);
    }
    EXPECT_EQ(m.WorkShopFront->Points.size(), 3u);
    EXPECT_EQ(m.WorkShopLeft->Points.size(), 2u);
}

TEST_F(RoutesManagerTest, BuilderTakesTheLastIdlePointThroughTheQueue) {
    std::shared_ptr<MoveWay> way = manager().GetPlayerTakePositionWay(builder_, WorkStage::Build);
    // The way starts at the worker and runs through points 0 and 1 to reach the last free one, 2.
    EXPECT_EQ(Points(*way), (std::vector<glm::vec3>{{4, 0, -2}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    EXPECT_EQ(way->PosIndex, 2);
    EXPECT_EQ(way->LastPosIndex, -1);
    EXPECT_EQ(way->WorkShop, manager().WorkShopFront);
    // Asking for the way already books the place, before a step is walked.
    EXPECT_TRUE(manager().WorkShopFront->IsWorkerAtPosByIndex(builder_, 2));
    // Every point taken: the last one again.
    for (int i = 0; i < 2; ++i) {
        // Together with the builder on 2 this fills the line; the late worker is then given 2
        // again rather than no way at all.
        manager().WorkShopFront->Enter(i, MakeWorker(glm::vec3(0), "other" + std::to_string(i)));
    }
    TestWorker* late = MakeWorker(glm::vec3(9, 0, 9), "late");
    late->type = WorkerType::Player;
    EXPECT_EQ(manager().GetPlayerTakePositionWay(late, WorkStage::Build)->PosIndex, 2);
}

TEST_F(RoutesManagerTest, AWorkshopWithoutPoints) {
    routes_.WorkShopBounds.Front.Points.clear();
    routes_.WorkShopBounds.Left.Points.clear();
    manager().InitData(&routes_);
    std::shared_ptr<MoveWay> way = manager().GetPlayerTakePositionWay(builder_, WorkStage::Build);
    // The roles are answered differently: the builder gets a way with nothing but its own position
    // and no workshop, the normal worker gets null. A caller must be ready for both.
    EXPECT_EQ(Points(*way), (std::vector<glm::vec3>{{4, 0, -2}}));
    EXPECT_EQ(way->WorkShop, nullptr);
    EXPECT_EQ(manager().GetNormalTakePositionWay(normal_, WorkStage::Build), nullptr);
}

TEST_F(RoutesManagerTest, MovingUpRegistersOnTheNextPoint) {
    manager().WorkShopFront->Enter(0, builder_);
    std::shared_ptr<MoveWay> way =
        manager().GetPlayerEnterWorkShopWay(builder_, WorkStage::Build, 0);
    // The worker's position appears twice, which makes the first segment zero long; then comes
    // point 1, one up from the index 0 passed in.
    EXPECT_EQ(Points(*way), (std::vector<glm::vec3>{{4, 0, -2}, {4, 0, -2}, {0, 0, 1}}));
    EXPECT_EQ(way->LastPosIndex, 0);
    EXPECT_EQ(way->PosIndex, 1);
    EXPECT_TRUE(manager().WorkShopFront->IsWorkerAtPosByIndex(builder_, 1));
    engine::LogCapture log;
    std::shared_ptr<MoveWay> idle =
        manager().GetPlayerEnterWorkShopWay(builder_, WorkStage::Idle, 0);
    EXPECT_EQ(idle->Points.size(), 1u);
    EXPECT_EQ(idle->WorkShop, nullptr);
    EXPECT_TRUE(
        log.Contains("GetPlayerEnterWorkShopWay():没有找到结束作坊!!(Role:Player Stage:Idle)"));
}

TEST_F(RoutesManagerTest, NormalWorkerAtTheHeadGetsAWayWithoutPoints) {
    // Index 1 is the last of the left line's two points, so there is nowhere to move up to. The
    // way still exists, with an empty list and both indices at 1.
    manager().WorkShopLeft->Enter(1, normal_);
    engine::LogCapture log;
    std::shared_ptr<MoveWay> way =
        manager().GetNormalEnterStartWorkShopWay(normal_, WorkStage::Build, 1);
    EXPECT_TRUE(way->Points.empty());
    EXPECT_EQ(way->PosIndex, 1);
    EXPECT_EQ(way->LastPosIndex, 1);
    EXPECT_TRUE(log.Contains("已经到最后点了"));
}

TEST_F(RoutesManagerTest, TheBlocksRouteOutAndBack) {
    EXPECT_EQ(manager().GetPlayerSetOutConfigWay(builder_, 3).size(), 3u);
    std::shared_ptr<MoveWay> back = manager().GetPlayReturnWay(builder_, 3);
    ASSERT_NE(back, nullptr);
    // The configured points in reverse order, led by the builder's present position.
    EXPECT_EQ(Points(*back), (std::vector<glm::vec3>{{4, 0, -2}, {3, 0, 5}, {2, 0, 4}, {1, 0, 3}}));
    engine::LogCapture log;
    EXPECT_TRUE(manager().GetPlayerSetOutConfigWay(builder_, 4).empty());
    // For a block without a route the way out is an empty list, while the way back is null.
    EXPECT_EQ(manager().GetPlayReturnWay(builder_, 4), nullptr);
    EXPECT_TRUE(log.Contains("GetPlayReturnWay():狗屋没有配置路由路线!!!(BlockIndex:4)"));
}

TEST_F(RoutesManagerTest, EventTowerWorkshopsAreMadeAtTheWorkbenchPerCall) {
    DogHouseController* house = MakeHouse(0);
    engine::GameObject* stand = Scene().CreateObject("WorkerStandPos");
    stand->GetTransform().SetPosition(glm::vec3(2, 0, 2));
    house->WorkShop->WorkerStandPos = engine::Handle<engine::Transform>(&stand->GetTransform());
    BuildingManager::Instance().isEventScene = true;
    auto a = manager().GetStartRoute(WorkerType::Normal, WorkStage::Build);
    auto b = manager().GetStartRoute(WorkerType::Normal, WorkStage::Build);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two separate objects at the same position, unlike the workshops of the lines, which can be
    // compared by pointer.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Points.size(), 1u);
    EXPECT_EQ(a->Points[0].Pos, b->Points[0].Pos);
    engine::LogCapture log;
    EXPECT_EQ(manager().GetStartRoute(WorkerType::Player, WorkStage::Build), nullptr);
    EXPECT_TRUE(log.Contains("工作台Player站点未指定"));
}

TEST_F(RoutesManagerTest, EventFloorDetourPassesBothKneePoints) {
    DogHouseController* house = MakeHouse(30);
    // A tower of four floors three units apart: floor f's knee (counted from 1) stands one above
    // the tower's child f - 1, in the knee column.
    engine::GameObject* tower = Scene().CreateObject("Tower");
    for (int floor = 0; floor < 4; ++floor) {
        engine::GameObject* f =
            Scene().CreateObject("floor" + std::to_string(floor), &tower->GetTransform());
        f->GetTransform().SetPosition(glm::vec3(10, 3.0f * floor, 0));
        house->EventFloorPrefab.emplace_back(f);
    }
    engine::GameObject* stand = Scene().CreateObject("WorkerStandPos");
    stand->GetTransform().SetPosition(glm::vec3(2, 0, 2));
    house->WorkShop->WorkerStandPos = engine::Handle<engine::Transform>(&stand->GetTransform());
    BuildingManager::Instance().isEventScene = true;
    normal_->currentWorkFloorIndex(2);
    std::shared_ptr<MoveWay> way = manager().GetNormalTakePositionWay(normal_, WorkStage::Build);
    ASSERT_NE(way, nullptr);
    // The knee for floor 2 is one above child 1, 3 + 1 = 4, and the knee for floor 3 one above
    // child 2, 6 + 1 = 7. The way ends at the stand's x and z, but at height 7 instead of the
    // stand's 0.
    EXPECT_EQ(Points(*way), (std::vector<glm::vec3>{
                                {-4, 0, -2}, {-3.9f, 4, -0.5f}, {-3.9f, 7, -0.5f}, {2, 7, 2}}));
    normal_->currentWorkFloorIndex(3);
    way = manager().GetNormalTakePositionWay(normal_, WorkStage::Build);
    EXPECT_EQ(Points(*way), (std::vector<glm::vec3>{{-4, 0, -2}, {2, 7, 2}}));
}

TEST_F(RoutesManagerTest, PathFindingGoesAroundTheObstaclesInForce) {
    // Without a house there are no obstacles to read, and the answer is no way at all rather than
    // a straight line.
    EXPECT_FALSE(manager().GetPathFindingWay(glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0)).has_value());
    DogHouseController* house = MakeHouse(2);
    house->Routes.HinderPoints = {
        {{glm::vec3(-1, 0, -1), glm::vec3(1, 0, -1), glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1)}}};
    auto row = std::make_shared<EntityData_HouseCfg>();
    // An entry reads as obstacle index, colon, build index: obstacle 0 counts from build index 2,
    // which the house has just reached.
    row->NoWalkZone = "0:2";
    house->Data = row;
    auto way = manager().GetPathFindingWay(glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0));
    ASSERT_TRUE(way.has_value());
    EXPECT_EQ(std::vector<glm::vec3>(way->begin(), way->end()),
              (std::vector<glm::vec3>{
                  {-3, 0, 0}, {-3, 0, 0}, {-1, 0, -1}, {1, 0, -1}, {3, 0, 0}, {3, 0, 0}}));
    // Bad entries are skipped with an error each; the sound one stays in force.
    {
        // Of the five entries 0:0 is sound. x:3 has no number for its obstacle, 7:1 names an
        // obstacle the house does not have and 0: lacks a build index, which makes three errors;
        // the empty entry adds none. The edit reaches the house because row and house->Data share
        // one object.
        row->NoWalkZone = "0:0;;x:3;7:1;0:";
        engine::LogCapture log;
        way = manager().GetPathFindingWay(glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0));
        EXPECT_EQ(way->size(), 6u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetCurrentHinderBlocks()"), 3);
    }
    // Not yet in force below its build index.
    row->NoWalkZone = "0:5";
    way = manager().GetPathFindingWay(glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0));
    // The doubled start and end without any corners, since build index 2 is below 5.
    EXPECT_EQ(way->size(), 4u);
}

TEST_F(RoutesManagerTest, BuildStandPos) {
    engine::GameObject* brick = Scene().CreateObject("brick");
    brick->GetTransform().SetPosition(glm::vec3(0, 0.5f, 0));
    brick->AddComponent<HouseMesh>()->Size = glm::vec3(1.0f);
    // The corner nearest the worker, moved out by the waist radius along the diagonal.
    const glm::vec3 near = manager().GetBuildStandPos(brick, glm::vec3(3, 0, 3), 0.5f, nullptr);
    // The brick's corner is at 0.5; moving 0.5 along the diagonal adds 0.5 / sqrt(2), about 0.354,
    // on each axis, which gives about 0.854.
    const float out = 0.5f + 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(near.x, out, 1e-5f);
    EXPECT_NEAR(near.z, out, 1e-5f);
    EXPECT_EQ(near.y, 0.0f);
    // Every corner on the brick laid before: the brick's centre.
    engine::GameObject* last = Scene().CreateObject("last");
    last->AddComponent<HouseMesh>()->Size = glm::vec3(10.0f);
    // The last brick reaches 5 units from the origin to either side and so covers all the corners,
    // which leaves the centre as the fallback.
    EXPECT_EQ(manager().GetBuildStandPos(brick, glm::vec3(3, 0, 3), 0.5f, last),
              glm::vec3(0, 0.5f, 0));
    brick->SetTag("Upstairs");
    // The tag alone decides here: no earlier brick is passed, yet the centre comes back instead of
    // a corner.
    EXPECT_EQ(manager().GetBuildStandPos(brick, glm::vec3(3, 0, 3), 0.5f, nullptr),
              glm::vec3(0, 0.5f, 0));
}

TEST_F(RoutesManagerTest, TheHousesRouteDataIsLetGoWithTheHouse) {
    DogHouseController* house = MakeHouse(0);
    // The manager now points into the house object itself, so destroying the house must clear that
    // pointer, or the next request would read released memory.
    manager().InitData(&house->Routes);
    engine::DestroyImmediate(house->GetGameObject());
    EXPECT_EQ(manager().Data(), nullptr);
    EXPECT_TRUE(manager().GetPlayerSetOutConfigWay(builder_, 3).empty());
}

}  // namespace
}  // namespace hx::test
