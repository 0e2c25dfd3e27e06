// The task managers' common base: filing and removing through the queues, the removal
// callbacks of several releases in one frame, the pick of idle workers (each once), moving a
// queue up, and the zero-second wait.
#include <gtest/gtest.h>

#include "tasks/NormalTasks.h"
#include "tasks/TaskManagerBase.h"
#include "tests/tasks/StationFixture.h"
#include "ui/UIWorkerWaiting.h"

namespace hx::test {
namespace {

// A task that counts its releases and completes when told.
class CountingTask : public TaskBase<CountingTask, TaskDataBase> {
  public:
    int releases = 0;
    int updates = 0;
    void Release() override { ++releases; }
    // Passes the task's own id, since a completion with a foreign id is refused.
    void Finish() { OnCompleted(Worker(), Data.get(), ID()); }

  protected:
    void ExecuteContent() override {}
    void UpdateContent() override {
        ++updates;
        if (endOnUpdate) {
            // Ends itself and the other task from inside the manager's pass.
            Finish();
            // The weak reference keeps this task from prolonging the other one's life; if the
            // other is already gone, nothing happens.
            if (auto other = alsoEnd.lock()) {
                other->Finish();
            }
        }
    }

  public:
    bool endOnUpdate = false;
    std::weak_ptr<CountingTask> alsoEnd;
};

// A manager whose TakePosition gives nothing (as the player's manager does without a house).
class TestManager : public TaskManagerBase {
  public:
    // Counts the calls of TakePosition, so a test can tell how often workers were offered.
    int offers = 0;
    bool TakePosition(IWorker* iWorker, bool) override {
        ++offers;
        (void)iWorker;
        return false;
    }
    // Adds the task before running it, so a task that completes inside Execute is already known to
    // the manager when its removal is requested. It is filed only by the next Update.
    std::shared_ptr<CountingTask> Launch(IWorker* iWorker) {
        auto data = std::make_shared<TaskDataBase>();
        auto task = Make<CountingTask>(iWorker, data);
        AddTask(task);
        iWorker->CurTask(task);
        task->Execute();
        return task;
    }

  protected:
    // Only requests the removal; the task is released and leaves the count in the manager's
    // Update.
    void OnTaskCompletedImpl(IWorker*, TaskDataBase*, int iId) override { RemoveTask(iId); }
};

class TaskManagerBaseTest : public StationFixture {};

TEST_F(TaskManagerBaseTest, ATaskMadeAndCompletedInOneFrameIsFiledReleasedOnceAndRemoved) {
    TestManager manager;
    TestWorker* w = MakeWorker();
    auto task = manager.Launch(w);
    task->Finish();
    // The completed task still counts until Update, which files and removes it in one call without
    // ever updating it.
    EXPECT_EQ(manager.TaskCount(), 1u);
    manager.Update();
    EXPECT_EQ(manager.TaskCount(), 0u);
    EXPECT_EQ(task->releases, 1);
    EXPECT_EQ(task->updates, 0);
    manager.Update();
    EXPECT_EQ(task->releases, 1);
}

// The first task ends itself and the second in the middle of the pass. The second must then be
// skipped, so its update count stays at 1, and both releases must still happen before that Update
// returns.
TEST_F(TaskManagerBaseTest, TasksEndedDuringTheUpdatePassAreNeitherFreedMidUpdateNorUpdatedAfter) {
    TestManager manager;
    auto first = manager.Launch(MakeWorker());
    auto second = manager.Launch(MakeWorker());
    manager.Update();  // both filed and updated once
    ASSERT_EQ(first->updates, 1);
    ASSERT_EQ(second->updates, 1);
    first->endOnUpdate = true;
    first->alsoEnd = second;
    manager.Update();
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(second->releases, 1);
    EXPECT_EQ(manager.TaskCount(), 0u);
}

// RemoveAllTasks reaches only tasks that an Update has already filed. The one launched afterwards
// is still queued, so it survives and is filed by the next Update.
TEST_F(TaskManagerBaseTest, RemoveAllTasksLeavesATaskStillQueuedForFiling) {
    TestManager manager;
    auto filed = manager.Launch(MakeWorker(glm::vec3(0.0f), "a"));
    manager.Update();
    auto queued = manager.Launch(MakeWorker(glm::vec3(0.0f), "b"));
    manager.RemoveAllTasks();
    manager.Update();
    EXPECT_EQ(filed->releases, 1);
    EXPECT_EQ(queued->releases, 0);
    EXPECT_NE(manager.Find(queued->ID()), nullptr);
}

TEST_F(TaskManagerBaseTest, EveryReleaseOfAFrameFinishesOnceAfterTheRemovals) {
    TestManager manager;
    TestWorker* a = MakeWorker(glm::vec3(0.0f), "a");
    TestWorker* b = MakeWorker(glm::vec3(0.0f), "b");
    auto ta = manager.Launch(a);
    auto tb = manager.Launch(b);
    manager.Update();
    std::vector<std::string> done;
    // The text records the release count at the moment the callback runs, so "a:1" proves that the
    // release came first. Two requests in one frame must keep both callbacks, in the order of the
    // requests.
    manager.RemoveTaskByWorker(a, [&] { done.push_back("a:" + std::to_string(ta->releases)); });
    manager.RemoveTaskByWorker(b, [&] { done.push_back("b:" + std::to_string(tb->releases)); });
    EXPECT_TRUE(done.empty());
    manager.Update();
    EXPECT_EQ(done, (std::vector<std::string>{"a:1", "b:1"}));
    // A further Update must not run the callbacks again.
    manager.Update();
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(TaskManagerBaseTest, AssignmentOffersEachIdleWorkerOncePerCall) {
    // The house and its tables have to be loaded before workers are created for house 1001.
    SetTables({StationRow(1101, 1, "50", 5)});
    ASSERT_NE(LoadHouse(), nullptr);
    WorkersFactory& factory = WorkersFactory::Instance();
    factory.Init();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(factory.CreateNormalWorker(1001, WorkStage::Build, i, true, glm::vec3(0.0f),
                                             glm::vec3(0.0f)),
                  nullptr);
    }
    TestManager manager;
    // Matches the role of the workers created above.
    manager.PlayRole = WorkerType::Normal;
    // TakePosition refuses each offer, so the workers stay idle throughout the call. Assignment
    // must therefore not pick the same one again: three workers give three offers, not an endless
    // loop.
    manager.Assignment();
    EXPECT_EQ(manager.offers, 3);
}

TEST_F(TaskManagerBaseTest, AZeroSecondWaitEndsInsideExecute) {
    TestWorker* w = MakeWorker();
    auto data = std::make_shared<WaitTaskData>();
    data->WaitTime = 0.0f;
    int ended = 0;
    auto task = WaitTask::Create(
        w, data, [&ended](IWorker*, WaitTaskData*, int) { ++ended; }, nullptr);
    ASSERT_NE(task, nullptr);
    // The callback runs before Execute returns, with no frame stepped. Code that starts a wait
    // must have its own state ready before this call.
    task->Execute();
    EXPECT_EQ(ended, 1);
}

TEST_F(TaskManagerBaseTest, AWaitEndsOnceItsTimeHasPassed) {
    TestWorker* w = MakeWorker();
    auto data = std::make_shared<WaitTaskData>();
    data->WaitTime = 1.0f;
    int ended = 0;
    auto task = WaitTask::Create(
        w, data, [&ended](IWorker*, WaitTaskData*, int) { ++ended; }, nullptr);
    task->Execute();
    // Three frames make 0.75 s, short of the 1 s wait. Two more reach 1.25 s, which leaves a frame
    // of slack around the limit, and the last four show that the end is not reported twice. The
    // test never updates the task itself; stepping the app drives the wait.
    StepBy(0.25f, 3);
    EXPECT_EQ(ended, 0);
    StepBy(0.25f, 2);
    EXPECT_EQ(ended, 1);
    StepBy(0.25f, 4);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace hx::test
