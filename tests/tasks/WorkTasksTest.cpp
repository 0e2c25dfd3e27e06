// The stand-by task: it ends on the first stock change that gives its worker material or room,
// on a change of the house's work stage (taking its bubble down), when its bubble runs out, and
// on an interruption with or without the waiting panel; it turns the worker to the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/SceneCamera.h"
#include "tasks/WorkTasks.h"
#include "tests/tasks/TaskFixture.h"
#include "ui/UIWorkerWaiting.h"

namespace hx::test {
namespace {

// A worker that needs 50 bricks a trip.
class NeedyWorker : public TestWorker {
  public:
    std::string GetWrickNums() override { return "50"; }
};

class StandByTaskTest : public TaskFixture {
  protected:
    struct End {
        bool interruptedInCallback = false;
    };

    NeedyWorker* MakeNeedy(WorkStage iWork) {
        engine::GameObject* go = Scene().CreateObject("needy");
        Scene().CreateObject("model", &go->GetTransform());
        auto* worker = go->AddComponent<NeedyWorker>();
        static const int row = 0;
        worker->InitByData(&row, glm::vec3(0.0f), false);
        worker->TaskType(iWork);
        return worker;
    }
    // A stand-by of the worker at stage Build, executed; every completion is recorded.
    std::shared_ptr<StandByTask> StandBy(IWorker* iWorker, float iTime = 99999.0f) {
        auto data = std::make_shared<StandByTaskData>();
        data->WorkTaskType = WorkTaskType::StandByForResource;
        data->CurStage = WorkStage::Build;
        data->StandByTime = iTime;
        auto task = StandByTask::Create(
            iWorker, data,
            [this](IWorker* w, StandByTaskData*, int) {
                ends.push_back(End{w->CurTask() != nullptr && w->CurTask()->Interrupted()});
            },
            nullptr);
        iWorker->CurTask(task);
        task->Execute();
        return task;
    }
    static void Stock(const std::string& iBricks) {
        GameDataManager::Instance().GetGameData().playerInfo.CurrentBrickResources(iBricks);
    }
    static bool HasBubble(IWorker* iWorker) {
        UIWorkerWaiting* panel = UIWorkerWaiting::Find();
        return panel != nullptr && panel->BubbleShown(iWorker->Self()->InstanceId());
    }

    std::vector<End> ends;
};

TEST_F(StandByTaskTest, AWorkerUsingMaterialEndsOnTheFirstStockThatCoversItsTrip) {
    NeedyWorker* w = MakeNeedy(WorkStage::Pothling);
    ASSERT_TRUE(w->IsCostingResource());
    Stock("0");
    auto task = StandBy(w);
    EXPECT_EQ(w->State(), WorkState::Wait);
    EXPECT_TRUE(HasBubble(w));
    Stock("49");
    EXPECT_TRUE(ends.empty());
    Stock("50");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].interruptedInCallback);
    EXPECT_FALSE(HasBubble(w));
    Stock("500");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StandByTaskTest, AWorkerBringingMaterialEndsOnTheFirstStockChangeWhileTheStockHasRoom) {
    // A normal worker's reserve is never full: any change lets it fetch more.
    NeedyWorker* w = MakeNeedy(WorkStage::Build);
    ASSERT_FALSE(w->IsCostingResource());
    auto task = StandBy(w);
    EXPECT_TRUE(ends.empty());
    EventListenerManager::Instance().Trigger("OnRefreshResourceNum");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StandByTaskTest, AStageChangeToAnotherStageTakesTheBubbleDownAndEndsTheTask) {
    NeedyWorker* w = MakeNeedy(WorkStage::Pothling);
    Stock("0");
    auto task = StandBy(w);
    EventListenerManager::Instance().Trigger("OnWorldWorkStageChanged",
                                             {EventArg(WorkStage::Build)});
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(HasBubble(w));
    EventListenerManager::Instance().Trigger("OnWorldWorkStageChanged",
                                             {EventArg(WorkStage::Watering)});
    ASSERT_EQ(ends.size(), 1u);
    // The completion ran before the task was marked interrupted.
    EXPECT_FALSE(ends[0].interruptedInCallback);
    EXPECT_TRUE(task->Interrupted());
    EXPECT_TRUE(task->Stoped());
    EXPECT_FALSE(HasBubble(w));
    // Its registrations are gone: a later change reaches nothing.
    Stock("500");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StandByTaskTest, AnInterruptWithoutTheWaitingPanelStillEndsTheTask) {
    NeedyWorker* w = MakeNeedy(WorkStage::Pothling);
    auto task = StandBy(w);
    UIWorkerWaiting* panel = UIWorkerWaiting::Find();
    ASSERT_NE(panel, nullptr);
    engine::DestroyImmediate(panel->GetGameObject());
    ASSERT_EQ(UIWorkerWaiting::Find(), nullptr);
    task->Interrupt();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(task->Interrupted());
}

TEST_F(StandByTaskTest, TheBubbleRunningOutEndsTheTaskOnce) {
    NeedyWorker* w = MakeNeedy(WorkStage::Pothling);
    Stock("0");
    auto task = StandBy(w, 2.0f);
    StepBy(0.5f, 3);
    EXPECT_TRUE(ends.empty());
    StepBy(0.5f, 2);
    ASSERT_EQ(ends.size(), 1u);
    Stock("500");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(StandByTaskTest, AReleasedTaskHearsNoMoreStageChanges) {
    NeedyWorker* w = MakeNeedy(WorkStage::Pothling);
    Stock("0");
    auto task = StandBy(w);
    task->Release();
    EventListenerManager::Instance().Trigger("OnWorldWorkStageChanged",
                                             {EventArg(WorkStage::Watering)});
    Stock("500");
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(task->Interrupted());
}

TEST_F(StandByTaskTest, FacingTheCameraTurnsTheBodyLevelTowardsIt) {
    engine::GameObject* cam = Scene().CreateObject("cam");
    cam->SetTag(engine::SceneCamera::kMainCameraTag);
    cam->AddComponent<engine::SceneCamera>();
    cam->GetTransform().SetPosition(glm::vec3(10.0f, 7.0f, 0.0f));
    NeedyWorker* w = MakeNeedy(WorkStage::Build);
    ASSERT_EQ(engine::SceneCamera::Main(), cam->GetComponent<engine::SceneCamera>());
    StandByTask::FaceToCamera(w);
    const glm::vec3 forward = w->Body()->Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(w->Body()->Up().y, 1.0f, 1e-4f);
    // Nothing happens without a worker or without a camera.
    StandByTask::FaceToCamera(nullptr);
    engine::DestroyImmediate(cam);
    w->Body()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StandByTask::FaceToCamera(w);
    EXPECT_NEAR(w->Body()->Forward().z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace hx::test
