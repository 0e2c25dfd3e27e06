// The task model: ids taken on first read, the one-shot completion, interruption, pausing, and
// the task chain.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tasks/TaskBase.h"
#include "tasks/TaskLinker.h"
#include "tests/tasks/TaskFixture.h"

namespace hx::test {
namespace {

// Drives single tasks and then a chain of them by hand, without a manager. ProbeTask counts how
// often its content runs, updates and is released, and the tests call Execute, Update, OnCompleted
// or Interrupt directly and read those counts and the captured log. Ids come from counters shared
// by all tests and are taken on first read, so the fixture resets the counters before each test
// and the expected ids depend on the order of reading. TaskLinkerTest builds on the same fixture
// and links three tasks with ids 1, 2 and 3.
class ProbeTask : public TaskBase<ProbeTask, TaskDataBase> {
  public:
    int executed = 0;
    int updated = 0;
    int released = 0;
    void Release() override { ++released; }
    using TaskBase::_interrupted;

  protected:
    void ExecuteContent() override { ++executed; }
    void UpdateContent() override { ++updated; }
};

class TaskModelTest : public TaskFixture {
  protected:
    // The counters are reset before a test can read an id, otherwise the literal ids in the tests
    // would depend on which tests ran earlier. The worker needs the scene, so it is made after the
    // base set-up.
    void SetUp() override {
        TaskFixture::SetUp();
        ResetTaskIds();
        TaskLinker::ResetTaskIDs();
        worker_ = MakeWorker();
    }
    // The returned task has no id yet; its first ID() call takes the next number.
    std::shared_ptr<ProbeTask> Make(WorkTaskType iType = WorkTaskType::Work,
                                    ProbeTask::Callback iOnCompleted = nullptr,
                                    ProbeTask::Callback iOnStart = nullptr) {
        auto data = std::make_shared<TaskDataBase>();
        data->WorkTaskType = iType;
        return ProbeTask::Create(worker_, data, std::move(iOnCompleted), std::move(iOnStart));
    }
    // Belongs to its game object in the scene, so it dangles once a test destroys that object.
    TestWorker* worker_ = nullptr;
};

// A missing worker or missing data gives null instead of a task, so callers have to check the
// result before using it.
TEST_F(TaskModelTest, CreateNeedsWorkerAndData) {
    EXPECT_EQ(ProbeTask::Create(nullptr, std::make_shared<TaskDataBase>(), nullptr, nullptr),
              nullptr);
    EXPECT_EQ(ProbeTask::Create(worker_, nullptr, nullptr, nullptr), nullptr);
    EXPECT_NE(Make(), nullptr);
}

TEST_F(TaskModelTest, IdsAreGivenOnFirstRead) {
    auto early = Make();
    auto late = Make();
    // The task made second is read first and takes 1. Reading it again later gives the same
    // number, so an id is fixed once taken.
    EXPECT_EQ(late->ID(), 1);
    EXPECT_EQ(early->ID(), 2);
    EXPECT_EQ(late->ID(), 1);
}

TEST_F(TaskModelTest, ExecuteRunsTheStartCallbackWithTheIdThenTheContent) {
    int startedWith = 0;
    // Starts at -1 to tell a callback that never ran from one that ran before the content, which
    // stores 0.
    int contentBefore = -1;
    std::shared_ptr<ProbeTask> task;
    // Captures the task variable by reference, because it is assigned only after this lambda has
    // been built.
    task = Make(WorkTaskType::Work, nullptr, [&](IWorker* w, TaskDataBase* d, int id) {
        EXPECT_EQ(w, worker_);
        EXPECT_EQ(d->WorkTaskType, WorkTaskType::Work);
        startedWith = id;
        contentBefore = task->executed;
    });
    task->Execute();
    EXPECT_EQ(startedWith, 1);
    EXPECT_EQ(contentBefore, 0);
    EXPECT_EQ(task->executed, 1);
}

TEST_F(TaskModelTest, CompletionRunsOnceAndIsLoggedAsNullAfterwards) {
    int calls = 0;
    auto task = Make(WorkTaskType::Work, [&](IWorker*, TaskDataBase*, int) { ++calls; });
    engine::LogCapture log;
    task->OnCompleted(worker_, task->Data.get(), task->ID());
    EXPECT_TRUE(task->Stoped());
    // The first completion used up the callback, so this one only logs the null line and leaves
    // the call count at 1.
    task->OnCompleted(worker_, task->Data.get(), task->ID());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OnComplete:valid"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OnComplete:null"), 1);
}

TEST_F(TaskModelTest, ForeignIdIsRefusedAndKeepsTheCallback) {
    int calls = 0;
    auto task = Make(WorkTaskType::Work, [&](IWorker*, TaskDataBase*, int) { ++calls; });
    engine::LogCapture log;
    // The id is 1, so 1 + 7 gives the 8 in the expected message. A refused completion must leave
    // the callback in place, since the call with the right id below still has to run it.
    task->OnCompleted(worker_, task->Data.get(), task->ID() + 7);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(task->Stoped());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invalid callback!!:ID:8 != CurrentID:1"), 1);
    task->OnCompleted(worker_, task->Data.get(), task->ID());
    EXPECT_EQ(calls, 1);
}

// The callback sees both flags already set, so it can tell an interruption from a normal end,
// where Stoped() is still false while the callback runs.
TEST_F(TaskModelTest, InterruptStopsTheStateThenCompletesAsInterruptedAndStopped) {
    bool interrupted = false;
    bool stopped = false;
    std::shared_ptr<ProbeTask> task;
    task = Make(WorkTaskType::Work, [&](IWorker*, TaskDataBase*, int) {
        interrupted = task->Interrupted();
        stopped = task->Stoped();
    });
    task->Execute();
    task->Interrupt();
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(task->Stoped());
}

TEST_F(TaskModelTest, NormalEndIsNotYetStoppedWhileItsCallbackRuns) {
    // Starts as true so that a callback that never runs fails the test.
    bool stoppedInside = true;
    std::shared_ptr<ProbeTask> task;
    task = Make(WorkTaskType::Work,
                [&](IWorker*, TaskDataBase*, int) { stoppedInside = task->Stoped(); });
    task->OnCompleted(worker_, task->Data.get(), task->ID());
    EXPECT_FALSE(stoppedInside);
    EXPECT_TRUE(task->Stoped());
}

TEST_F(TaskModelTest, PausedTaskNeitherUpdatesNorCompletes) {
    int calls = 0;
    auto task = Make(WorkTaskType::Work, [&](IWorker*, TaskDataBase*, int) { ++calls; });
    task->Update();
    EXPECT_EQ(task->updated, 1);
    task->Pause();
    task->Update();
    // A completion that arrives while the task is paused does not run the callback.
    task->OnCompleted(worker_, task->Data.get(), task->ID());
    task->Resume();
    task->Update();
    EXPECT_EQ(task->updated, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(task->Paused());
}

TEST_F(TaskModelTest, ATaskWithoutDataReportsDefaults) {
    auto task = Make(WorkTaskType::SetOut);
    task->Data->PosIndex = 3;
    task->Data->LastPosIndex = 2;
    EXPECT_EQ(task->Type(), WorkTaskType::SetOut);
    // Without data the getters fall back to fixed answers instead of reading through a null
    // pointer: an unknown type, -1 for both positions and no workshop.
    task->UpdateData(nullptr);
    EXPECT_EQ(task->Type(), WorkTaskType::Unknow);
    EXPECT_EQ(task->PosIndex(), -1);
    EXPECT_EQ(task->LastPosIndex(), -1);
    EXPECT_EQ(task->WorkShop(), nullptr);
}

TEST_F(TaskModelTest, HeadOfQueueIsAskedOfTheTasksWorkshop) {
    auto task = Make();
    auto shop = std::make_shared<WorkShop>();
    // Two stands with indices 0 and 1, so 1 is the highest index and the only one of the two for
    // which IsMaxPosIndex holds.
    shop->Init({{0, 0, 0.0f, glm::vec3(0)}, {1, 0, 0.0f, glm::vec3(1, 0, 0)}});
    task->Data->WorkShop = shop;
    EXPECT_TRUE(task->IsMaxPosIndex(1));
    EXPECT_FALSE(task->IsMaxPosIndex(0));
    // The arguments are the old position, then the new one.
    task->UpdatePosIndex(0, 1);
    EXPECT_EQ(task->LastPosIndex(), 0);
    EXPECT_EQ(task->PosIndex(), 1);
}

// The callback drops the only reference while OnCompleted is still running on the task, so that
// call has to keep the task alive until it is done. The call goes through a raw pointer because
// owner becomes null halfway; afterwards raw may dangle and only owner is checked.
TEST_F(TaskModelTest, ACallbackMayDropTheLastReferenceToItsTask) {
    std::shared_ptr<ProbeTask> owner;
    owner = Make(WorkTaskType::Work, [&](IWorker*, TaskDataBase*, int) { owner.reset(); });
    ProbeTask* raw = owner.get();
    raw->OnCompleted(worker_, raw->Data.get(), raw->ID());
    EXPECT_EQ(owner, nullptr);
}

TEST_F(TaskModelTest, ACallbackAfterTheWorkerIsGoneGetsNoWorker) {
    // Starts as the live worker, so the null at the end can only come from the callback.
    IWorker* seen = worker_;
    auto task = Make(WorkTaskType::Work, [&](IWorker* w, TaskDataBase*, int) { seen = w; });
    engine::DestroyImmediate(worker_->GetGameObject());
    EXPECT_EQ(task->Worker(), nullptr);
    // The interruption still completes the task, but with a null worker. Completion callbacks must
    // therefore cope with having no worker.
    task->Interrupt();
    EXPECT_EQ(seen, nullptr);
}

// The chain, with tasks named by their ids 1, 2, 3 in chain order.
class TaskLinkerTest : public TaskModelTest {
  protected:
    void SetUp() override {
        TaskModelTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            tasks_.push_back(Make());
            // Reading the id here fixes the numbers 1, 2, 3 in chain order; left unread, they
            // would follow whichever task was asked first.
            tasks_.back()->ID();
            chain_.AddTask(tasks_.back());
        }
    }
    // Walks the forward links from the current head, so tasks linked before the head are not
    // listed.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (std::shared_ptr<ITask> t = chain_.HeadTask(); t != nullptr; t = t->NextTask()) {
            ids.push_back(t->ID());
        }
        return ids;
    }
    TaskLinker chain_;
    std::vector<std::shared_ptr<ProbeTask>> tasks_;
};

TEST_F(TaskLinkerTest, InsertsKeepBothLinksAndTheEnds) {
    struct Case {
        const char* what;
        bool after;
        int target;
        bool asHead;
        std::vector<int> order;
        int head;
        int tail;
    };
    // In the third row task 4 goes in after task 1 and becomes the head, so the walk starts at 4
    // and does not show task 1, although it is still linked before it.
    const Case cases[] = {
        {"after the tail", true, 3, false, {1, 2, 3, 4}, 1, 4},
        {"before the head", false, 1, false, {4, 1, 2, 3}, 4, 3},
        {"after the head as head", true, 1, true, {4, 2, 3}, 4, 3},
        {"before the middle", false, 2, false, {1, 4, 2, 3}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskLinker chain;
        std::vector<std::shared_ptr<ProbeTask>> own;
        // Restarts the ids for each case so that its own tasks are 1 to 4 again. The fixture's
        // tasks keep the same low numbers but sit in another chain, so lookups by id do not mix
        // them up.
        ResetTaskIds();
        for (int i = 0; i < 4; ++i) {
            own.push_back(Make());
            own.back()->ID();
        }
        for (int i = 0; i < 3; ++i) {
            chain.AddTask(own[static_cast<std::size_t>(i)]);
        }
        if (c.after) {
            chain.InsertTaskAfter(c.target, own[3], c.asHead);
        } else {
            chain.InsertTaskBefore(c.target, own[3], c.asHead);
        }
        std::vector<int> ids;
        for (std::shared_ptr<ITask> t = chain.HeadTask(); t != nullptr; t = t->NextTask()) {
            ids.push_back(t->ID());
            if (std::shared_ptr<ITask> next = t->NextTask()) {
                // Checks the backward link of each step as well, as the forward walk alone would
                // miss a broken one.
                EXPECT_EQ(next->PreTask(), t);
            }
        }
        EXPECT_EQ(ids, c.order);
        EXPECT_EQ(chain.HeadTask()->ID(), c.head);
        EXPECT_EQ(chain.TailTask()->ID(), c.tail);
    }
}

// The head is the current task and not necessarily the first link: the old head stays reachable
// through PreTask.
TEST_F(TaskLinkerTest, AHeadInsertedAfterTheOldHeadLeavesItLinkedBefore) {
    auto extra = Make();
    chain_.InsertTaskAfter(1, extra, true);
    EXPECT_EQ(chain_.HeadTask(), extra);
    EXPECT_EQ(extra->PreTask(), tasks_[0]);
    EXPECT_EQ(tasks_[0]->NextTask(), extra);
}

TEST_F(TaskLinkerTest, UnknownIdsChangeNothing) {
    chain_.InsertTaskAfter(42, Make(), false);
    chain_.RemoveTaskByID(42);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(chain_.FindByID(42), nullptr);
    EXPECT_EQ(chain_.FindByID(2), tasks_[1]);
}

// Removing the head moves the head on to task 2, and removing the tail moves the tail back to it.
// The removed task is released once and loses its forward link; an emptied chain reports -1 as its
// current id.
TEST_F(TaskLinkerTest, RemovingUnlinksAndReleases) {
    chain_.RemoveTaskByID(1);
    chain_.RemoveTaskByID(3);
    EXPECT_EQ(Order(), (std::vector<int>{2}));
    EXPECT_EQ(chain_.TailTask(), tasks_[1]);
    EXPECT_EQ(tasks_[0]->released, 1);
    EXPECT_EQ(tasks_[0]->NextTask(), nullptr);
    chain_.RemoveTaskByID(2);
    EXPECT_EQ(chain_.HeadTask(), nullptr);
    EXPECT_EQ(chain_.TailTask(), nullptr);
    EXPECT_EQ(chain_.GetCurTaskID(), -1);
}

TEST_F(TaskLinkerTest, ReleasingAllEmptiesTheChainAndReleasesEveryTask) {
    chain_.ReleaseAllTasks();
    EXPECT_EQ(chain_.HeadTask(), nullptr);
    EXPECT_EQ(chain_.TailTask(), nullptr);
    // The fixture's own references keep the tasks alive here, so their counts and cleared links
    // can still be read after the chain has let go of them.
    for (const auto& t : tasks_) {
        EXPECT_EQ(t->released, 1);
        EXPECT_EQ(t->NextTask(), nullptr);
        EXPECT_EQ(t->PreTask(), nullptr);
    }
    // A released chain runs nothing.
    engine::LogCapture log;
    chain_.Execute();
    EXPECT_EQ(tasks_[0]->executed, 0);
}

TEST_F(TaskLinkerTest, MovingPastTheLastTaskEmptiesTheHeadAndExecuteReportsIt) {
    int completed = 0;
    chain_.OnTaskLinkerCompleted = [&] { ++completed; };
    chain_.Execute();
    EXPECT_EQ(tasks_[0]->executed, 1);
    // Two moves take the head from task 1 to task 3, and Update then reaches the task at the head,
    // the third.
    chain_.MoveNextTask();
    chain_.MoveNextTask();
    chain_.Update();
    EXPECT_EQ(tasks_[2]->updated, 1);
    // Moving past the tail leaves no head, so the current id is -1. Execute on such a chain runs
    // the completion callback and logs the warning.
    chain_.MoveNextTask();
    EXPECT_EQ(chain_.GetCurTaskID(), -1);
    engine::LogCapture log;
    chain_.Execute();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Execute():There is no task exist!!"), 1);
}

// The set-up has already taken three task ids, yet this still begins at 1, so the chain's numbers
// come from a counter separate from the tasks' ids.
TEST_F(TaskLinkerTest, TheChainCounterStartsAtOne) {
    EXPECT_EQ(TaskLinker::NewTaskID(), 1);
    EXPECT_EQ(TaskLinker::NewTaskID(), 2);
}

}  // namespace
}  // namespace hx::test
