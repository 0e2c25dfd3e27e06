// The worker's side of the work cycle: the dispatcher of its own chain's task ends with its
// hooks, the reserve checks that send a worker to stand by, the builder and the guests taking
// every new stage of the house, and the base's own way movement with its material wait.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/save/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "tasks/TaskLinker.h"
#include "tests/tasks/StationFixture.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"

namespace hx::test {
namespace {

// A worker that notes the hooks the dispatcher runs and the stand-bys it is sent to.
class CycleWorker : public TestWorker {
  public:
    std::vector<std::string> hooks;
    std::vector<WorkTaskType> standBys;
    int resumed = 0;

    void OnResetInitPosCompleted() override {
        hooks.push_back("ResetInitPos");
        TestWorker::OnResetInitPosCompleted();
    }
    void OnWaitingForLoadCompleted() override { hooks.push_back("WaitingForLoad"); }
    void OnSetOutCompleted() override { hooks.push_back("SetOut"); }
    void OnWaitingForUnLoadCompleted() override { hooks.push_back("WaitingForUnLoad"); }
    void OnReturnCompleted() override {
        hooks.push_back("Return");
        TestWorker::OnReturnCompleted();
    }
    void StartToStandBy(WorkTaskType iType) override { standBys.push_back(iType); }
    void ResumeWork() override { ++resumed; }
    std::string GetWrickNums() override { return bricks; }
    void UseChain(std::unique_ptr<hx::TaskLinker> iChain) { TaskLinker(std::move(iChain)); }
    std::string bricks = "240";
};

// A task of a chain that only notes that it was executed.
class NotedTask : public TaskBase<NotedTask, TaskDataBase> {
  public:
    int executed = 0;

  protected:
    void ExecuteContent() override { ++executed; }
};

class WorkCycleTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        SetTables({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)});
    }
    CycleWorker* MakeCycleWorker(WorkerType iType) {
        engine::GameObject* go = Scene().CreateObject("cycle");
        engine::GameObject* model = Scene().CreateObject("model", &go->GetTransform());
        model->AddComponent<engine::Animator>(
            Player::MakeController({{"Idle", 1.0f}, {"Wait", 1.0f}, {"Run", 0.8f}}));
        auto* worker = go->AddComponent<CycleWorker>();
        static const int row = 0;
        worker->InitByData(&row, glm::vec3(0.0f), false);
        worker->type = iType;
        return worker;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
};

TEST_F(WorkCycleTest, EachTaskEndRunsItsHookThenTheChainMovesOn) {
    CycleWorker* w = MakeCycleWorker(WorkerType::Player);
    w->TaskType(WorkStage::Idle);
    const std::map<WorkTaskType, std::vector<std::string>> expected = {
        {WorkTaskType::TakePosition, {"ResetInitPos"}},
        {WorkTaskType::MoveToStandBy, {}},
        {WorkTaskType::WaitingForLoad, {"WaitingForLoad"}},
        {WorkTaskType::WaitingForUnLoad, {"WaitingForUnLoad"}},
        {WorkTaskType::StandByForResource, {}},
        {WorkTaskType::StandByForCostResource, {}},
        {WorkTaskType::SetOut, {"SetOut"}},
        {WorkTaskType::Return, {"Return"}},
        {WorkTaskType::Build, {}},
    };
    for (const auto& [type, hooks] : expected) {
        auto chain = std::make_unique<hx::TaskLinker>();
        chain->Master = w;
        auto first = NotedTask::Create(w, std::make_shared<TaskDataBase>(), nullptr, nullptr);
        auto second = NotedTask::Create(w, std::make_shared<TaskDataBase>(), nullptr, nullptr);
        chain->AddTask(first);
        chain->AddTask(second);
        w->UseChain(std::move(chain));
        w->hooks.clear();
        w->OnTaskCompleted(first->ID(), type);
        EXPECT_EQ(w->hooks, hooks) << WorkTaskTypeName(type);
        // The chain went on to its next task and executed it, whatever the kind.
        ASSERT_NE(w->TaskLinker()->HeadTask(), nullptr);
        EXPECT_EQ(w->TaskLinker()->HeadTask()->ID(), second->ID()) << WorkTaskTypeName(type);
        EXPECT_EQ(second->executed, 1) << WorkTaskTypeName(type);
    }
}

TEST_F(WorkCycleTest, TheReserveChecksSendTheWorkerToStandByForMaterialOrForRoom) {
    struct Case {
        WorkerType type;
        WorkStage stage;
        const char* stock;
        bool resourceOk;  // CheckReserveResource
        bool full;        // CheckReserveFull
        std::vector<WorkTaskType> standBys;
    };
    // The soil stock is far above the best worker's storage limit: digging counts as full.
    Player().CurrentSoilResources("1000000");
    const std::vector<Case> cases = {
        {WorkerType::Player,
         WorkStage::Build,
         "100",
         false,
         false,
         {WorkTaskType::StandByForResource}},
        {WorkerType::Player, WorkStage::Build, "300", true, false, {}},
        {WorkerType::Player,
         WorkStage::Pothling,
         "0",
         true,
         true,
         {WorkTaskType::StandByForCostResource}},
        {WorkerType::Normal, WorkStage::Pothling, "0", true, false, {}},
        {WorkerType::Normal, WorkStage::Build, "0", true, false, {}},
    };
    for (const Case& c : cases) {
        CycleWorker* w = MakeCycleWorker(c.type);
        w->TaskType(c.stage);
        Player().CurrentBrickResources(c.stock);
        engine::LogCapture log;
        EXPECT_EQ(w->CheckReserveResource(), c.resourceOk) << c.stock;
        EXPECT_EQ(w->CheckReserveFull(), c.full) << c.stock;
        EXPECT_EQ(w->standBys, c.standBys) << c.stock;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "进入待机"),
                  static_cast<int>(c.standBys.size()));
    }
}

TEST_F(WorkCycleTest, AReturnChecksTheReserveOfItsWork) {
    Player().CurrentSoilResources("1000000");
    CycleWorker* w = MakeCycleWorker(WorkerType::Player);
    w->TaskType(WorkStage::Build);
    Player().CurrentBrickResources("10");
    w->OnTaskCompleted(1, WorkTaskType::Return);
    EXPECT_EQ(w->standBys, std::vector<WorkTaskType>{WorkTaskType::StandByForResource});
    w->standBys.clear();
    w->TaskType(WorkStage::Pothling);
    w->OnTaskCompleted(2, WorkTaskType::Return);
    EXPECT_EQ(w->standBys, std::vector<WorkTaskType>{WorkTaskType::StandByForCostResource});
}

// The loaded house's builder takes each new stage of the house (it kept the stage it was made
// in), and a stage change asks the stock listeners to look again.
TEST_F(WorkCycleTest, TheBuilderFollowsTheHousesStage) {
    FinishTutorial();
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    hx::Player* builder = WorkersFactory::Instance().Player.Get();
    ASSERT_NE(builder, nullptr);
    int refreshes = 0;
    int owner = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnRefreshResourceNum, &owner,
                                                      [&refreshes] { ++refreshes; });
    for (WorkStage stage : {WorkStage::Watering, WorkStage::Pothling, WorkStage::Build}) {
        const int before = refreshes;
        house->Stage(stage);
        EXPECT_EQ(builder->TaskType(), stage);
        EXPECT_GT(refreshes, before);
    }
    EventListenerManager::Instance().RemoveEventListener(&owner);
}

TEST_F(WorkCycleTest, TheBuilderIsRegisteredAndBornAtTheRoutesBornPoint) {
    FinishTutorial();
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    hx::Player* builder = WorkersFactory::Instance().Player.Get();
    ASSERT_NE(builder, nullptr);
    const std::vector<IWorker*> workers = WorkersFactory::Instance().Workers();
    EXPECT_NE(std::find(workers.begin(), workers.end(), static_cast<IWorker*>(builder)),
              workers.end());
    EXPECT_EQ(builder->BornPos(), house->GetBornPos(WorkerType::Player, -1));
    EXPECT_EQ(builder->HoldBuildIndex(), house->HouseInfo->BuildIndex());
}

TEST_F(WorkCycleTest, TheBasesWayWaitsForMaterialAndGoesOnOnceItCame) {
    CycleWorker* w = MakeCycleWorker(WorkerType::Player);
    w->RegisterEvents();
    w->GetTransform()->SetPosition(glm::vec3(0.0f, 1.5f, 0.0f));
    {
        engine::LogCapture log;
        w->StartMove({}, nullptr);
        EXPECT_TRUE(log.Contains("StartMove():移动路线无效或没有路线节点信息！"));
        EXPECT_TRUE(w->_way.empty());
    }
    engine::GameObject* a = Scene().CreateObject("a");
    a->GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    engine::GameObject* b = Scene().CreateObject("b");
    b->GetTransform().SetPosition(glm::vec3(2.0f, 9.0f, 4.0f));
    std::vector<bool> reached;
    w->StartMove({a, b}, [&reached](WorkerType, WorkStage, int, bool iReverse) {
        reached.push_back(iReverse);
    });
    ASSERT_EQ(w->_way.size(), 3u);
    EXPECT_EQ(w->_way[2], glm::vec3(2.0f, 1.5f, 4.0f));  // at the worker's own height
    EXPECT_TRUE(w->FirstReach());

    // Forward without material: it stands by and asks for the stock.
    Player().CurrentBrickResources("100");
    w->OnMoveReached(false, 0, false, glm::vec3(0.0f), glm::vec3(2.0f), true);
    EXPECT_TRUE(w->BackToStart());
    EXPECT_EQ(w->played.back(), WorkState::Wait);
    EXPECT_TRUE(reached.empty());
    // The stock covers the trip: the way's callback runs, forwards.
    Player().CurrentBrickResources("500");
    EXPECT_EQ(reached, std::vector<bool>{false});

    // With material the way end waits (0 s in the base) and then takes the material.
    w->OnMoveReached(false, 0, false, glm::vec3(0.0f), glm::vec3(2.0f), false);
    EXPECT_FALSE(w->BackToStart());
    EXPECT_EQ(w->played.back(), WorkState::Idle);
    w->OnWorkWaitingEnd(false, false);
    EXPECT_EQ(Player().CurrentBrickResources(), "260");
    EXPECT_EQ(w->resumed, 1);
    EXPECT_FALSE(w->WaitingForResource);
    // Backwards it only runs on.
    w->OnWorkWaitingEnd(false, true);
    EXPECT_EQ(w->played.back(), WorkState::Run);
    EXPECT_EQ(Player().CurrentBrickResources(), "260");
    EXPECT_EQ(reached, (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace hx::test
