// The special worker: a state's completion runs once (after the clip, or at once on the model's
// animation-finished event), the walking pace, the supporter's carried amounts, the event-scene
// tourist's walk beside its tour spot, and the born effect.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"
#include "spots/TourSpotController.h"
#include "tests/tasks/TaskFixture.h"
#include "workers/Player.h"
#include "workers/SpecialWorker.h"
#include "world/BuildingManager.h"

namespace hx::test {
namespace {

class SpecialWorkerTest : public TaskFixture {
  protected:
    void TearDown() override {
        TourSpotController::ResetInstance();
        TaskFixture::TearDown();
    }
    // A guest's worker with a body whose controller has a 1 s "Run" and a 2 s "Walk".
    SpecialWorker* Make(bool iIsSelf = true) {
        engine::GameObject* go = Scene().CreateObject("guest");
        engine::GameObject* body = Scene().CreateObject("model", &go->GetTransform());
        body->AddComponent<engine::Animator>(Player::MakeController({{"Run", 1.0f},
                                                                     {"Walk", 2.0f},
                                                                     {"Idle", 1.0f},
                                                                     {"RelaxIdle1", 1.0f},
                                                                     {"RelaxIdle2", 1.0f}}));
        auto* w = go->AddComponent<SpecialWorker>();
        auto row = std::make_shared<EntityData_SpecialGuestInfoCfg>();
        row->ID = 2001;
        row->Type = static_cast<int>(WorkerType::Passenger);
        EXPECT_TRUE(w->InitByData(nullptr, row, glm::vec3(0.0f), 5.0f, iIsSelf));
        return w;
    }
};

TEST_F(SpecialWorkerTest, ACompletionRunsOnceAfterItsClipOrAtOnceOnTheFinishedEvent) {
    SpecialWorker* w = Make();
    int runs = 0;
    w->SetState(WorkState::Walk, [&runs] { ++runs; });
    StepBy(0.5f, 2);
    EXPECT_EQ(runs, 0);
    StepBy(0.6f, 2);
    EXPECT_EQ(runs, 1) << "after the clip's 2 s";
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {});
    EXPECT_EQ(runs, 1) << "a later event runs nothing again";

    w->SetState(WorkState::Run, [&runs] { ++runs; });
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {});
    EXPECT_EQ(runs, 2) << "the event while the state plays runs it at once";
    StepBy(0.6f, 2);
    EXPECT_EQ(runs, 2) << "and the clip's end does not run it a second time";
    EXPECT_EQ(w->PendingCompletions(), 0u);
}

TEST_F(SpecialWorkerTest, TheStateStillPlayingKeepsRunningAndDropsTheNewCompletion) {
    SpecialWorker* w = Make();
    w->SetState(WorkState::Walk, nullptr);
    int runs = 0;
    engine::LogCapture log;
    w->SetState(WorkState::Walk, [&runs] { ++runs; });
    EXPECT_TRUE(log.Contains("SetState():CurrentState is running!!(CurState:Walk)"));
    StepBy(0.5f, 6);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w->PendingCompletions(), 0u);
}

TEST_F(SpecialWorkerTest, RunningHidesTheGearAndKeepsTheWalkingPace) {
    SpecialWorker* w = Make();
    w->SetRun();
    EXPECT_EQ(w->State(), WorkState::Run);
    EXPECT_FLOAT_EQ(w->AnimalController()->Speed(), 2.0f * 0.52f);
}

TEST_F(SpecialWorkerTest, TheSupporterCarriesTheLargerOfItsAmountAndTheBrickWeight) {
    EntityData_PlayerCfg level;
    level.ID = 1;
    level.Level = 1;
    level.BaseBrickNum = "\"12\"";
    EntityData_HouseCfg house = HouseRow(1001, "CampsitePrefab");
    house.Weight = "307";
    house.Total = 10;
    Tables()
        .Set<EntityData_HouseCfgMgr>({house})
        .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
        .Set<EntityData_PlayerCfgMgr>({level})
        .Load();
    Data().playerInfo.MaxHouseId(1001);
    Data().playerInfo.UserLevel(1);
    AddHouseRecord(1001, 0);
    HouseController::currentHouseId = 1001;
    bool done = false;
    BuildingManager::Instance().CreateBuildingById(1001, true, [&done] { done = true; });
    for (int i = 0; i < 10 && !done; ++i) {
        Step();
    }
    ASSERT_TRUE(done);
    SpecialWorker* w = Make(false);
    EXPECT_EQ(w->GetWrickNums(), "30");
    EXPECT_EQ(w->GetPerGold(), "30");
    EXPECT_EQ(w->GetCarryResourceValue(), "12");
    struct Case {
        WorkStage stage;
        bool costing;
    };
    for (const Case& c : {Case{WorkStage::Build, true}, Case{WorkStage::Watering, true},
                          Case{WorkStage::Pothling, false}, Case{WorkStage::Idle, false}}) {
        w->TaskType(c.stage);
        EXPECT_EQ(w->IsCostingResource(), c.costing) << static_cast<int>(c.stage);
    }
}

TEST_F(SpecialWorkerTest, AnEventTouristWalksToAndFroBesideItsSpot) {
    ASSERT_NE(LoadHouse1001(), nullptr);
    StepTweens();
    BuildingManager::Instance().isEventScene = true;
    engine::GameObject* marker = Scene().CreateObject("spot");
    marker->GetTransform().SetPosition(glm::vec3(10.0f, 6.0f, 1.0f));
    TourSpotController::Instance().InitTourSpotByIndex(1001, 0, &marker->GetTransform());
    SpecialWorker* w = Make();
    w->InitTourList(0);
    EXPECT_TRUE(w->isTourList);
    EXPECT_EQ(w->TourIndex(), 0);
    engine::Transform* t = w->GetTransform();
    EXPECT_EQ(t->Position(), glm::vec3(6.0f, 4.0f, -2.9f));
    // 0.3 s turn and 10 s walk to local x -3.
    StepBy(0.1f, 104);
    EXPECT_NEAR(t->LocalPosition().x, -3.0f, 1e-3f);
    EXPECT_EQ(w->State(), WorkState::RelaxIdle2);
    // 1 s turn, 12 s rest: still at -3.
    StepBy(0.1f, 120);
    EXPECT_NEAR(t->LocalPosition().x, -3.0f, 1e-3f);
    // 1 s turn, 10 s walk to 3, 1 s turn.
    StepBy(0.1f, 131);
    EXPECT_NEAR(t->LocalPosition().x, 3.0f, 1e-3f);
    EXPECT_EQ(w->State(), WorkState::RelaxIdle1);
    // Rest, then the walk starts again from where it stands (no jump back) towards -3.
    StepBy(0.1f, 120);
    EXPECT_EQ(w->State(), WorkState::Walk);
    EXPECT_NEAR(t->LocalPosition().x, 3.0f, 1e-3f);
    StepBy(0.1f, 15);
    EXPECT_LT(t->LocalPosition().x, 3.0f);
    EXPECT_GT(t->LocalPosition().x, 2.0f);
    BuildingManager::Instance().isEventScene = false;
}

TEST_F(SpecialWorkerTest, TheBornEffectShowsAtTheWorkerAndGoesWithItsParticles) {
    SpecialWorker* w = Make();
    w->GetTransform()->SetPosition(glm::vec3(3.0f, 0.0f, 1.0f));
    w->ShowBornEffect();
    StepBy(0.05f, 2);
    EXPECT_EQ(Scene().Find("Effect_SuperMan_out"), nullptr) << "0.1 s after it has loaded";
    StepBy(0.05f, 4);
    engine::GameObject* fx = Scene().Find("Effect_SuperMan_out");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    engine::Destroy(w->GetGameObject());
    StepBy(0.1f, 12);
    EXPECT_EQ(Scene().Find("Effect_SuperMan_out"), nullptr) << "gone after its 1 s";
}

TEST_F(SpecialWorkerTest, WithoutALoadedHouseThereIsNoTourLoop) {
    SpecialWorker* w = Make();
    engine::LogCapture log;
    w->InitTourList(1);
    EXPECT_TRUE(log.Contains("InitTourList():GetNewestHouse Failed!!"));
    EXPECT_FALSE(w->isTourList);
}

}  // namespace
}  // namespace hx::test
