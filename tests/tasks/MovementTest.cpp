// Walking: segments from a way, the strict overshoot, the water switch, repeated end reports,
// standing still while paused, and the walking task.
#include <gtest/gtest.h>

#include "core/GameLog.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "tasks/MoveTask.h"
#include "tasks/Movements.h"
#include "tasks/WorkTasks.h"
#include "tests/tasks/TaskFixture.h"
#include "workers/WorkersFactory.h"

namespace hx::test {
namespace {

// Walks workers along ways made of points, first through Movements alone and then through the
// tasks that drive it. Walk() builds a movement whose callbacks fill ends_ and segments_; the
// tests then alternate StepBy(), which supplies the frame time, with Update(), which moves the
// worker. In the task tests Execute() starts the walk, Update() carries it on, and a callback
// writing to a local shows when it completes.
class MovementTest : public TaskFixture {
  protected:
    void TearDown() override {
        // The flag is static and outlives the test, so leaving it true would make the workers of
        // later tests stand still.
        WorkersFactory::isPause = false;
        TaskFixture::TearDown();
    }
    // A movement of the worker along the points, reporting each end into ends_.
    std::shared_ptr<Movements> Walk(TestWorker* w, std::deque<glm::vec3> points) {
        auto m = Movements::Create(w);
        // ApplyByWay() empties the deque it is given, which is why the points come in by value.
        m->ApplyByWay(points, false, 0.0f);
        m->StartMove(
            [this](bool interrupted, const glm::vec3&, const glm::vec3&) {
                ends_.push_back(interrupted);
            },
            [this](int index, const glm::vec3&, const glm::vec3&) { segments_.push_back(index); });
        return m;
    }
    std::vector<bool> ends_;
    std::vector<int> segments_;
};

TEST_F(MovementTest, TheEndIsReportedOnOvershootOnlyWhenStrictlyPast) {
    struct Case {
        float speed;
        int reportFrame;
    };
    // One unit in frames of a quarter second: speed 5 overshoots in the first frame, speed 4
    // lands exactly and reports from the end point on the next.
    for (const Case c : {Case{5.0f, 1}, Case{4.0f, 2}}) {
        SCOPED_TRACE(c.speed);
        // Both cases append to the same ends_; a report left over from the first would make the
        // second look finished in frame 1.
        ends_.clear();
        TestWorker* w = MakeWorker();
        w->speed = c.speed;
        auto m = Walk(w, {glm::vec3(0.0f), glm::vec3(1, 0, 0)});
        int reported = 0;
        for (int frame = 1; frame <= 3 && reported == 0; ++frame) {
            StepBy(0.25f);
            m->Update(w->MoveSpeed(), 10.0f);
            if (!ends_.empty()) {
                reported = frame;
            }
        }
        EXPECT_EQ(reported, c.reportFrame);
        // Speed 5 would carry the worker 5 * 0.25 = 1.25 units, past the end at 1, yet both cases
        // must stop exactly on the end point.
        EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(1, 0, 0));
    }
}

// At the default speed one update covers 1.25 units, more than either half-unit segment. Four
// updates outlast the way, and the extra ones must not push the worker beyond its last point.
TEST_F(MovementTest, AFinishedSegmentReportsAgainOnEveryUpdate) {
    TestWorker* w = MakeWorker();
    auto m = Walk(w, {glm::vec3(0.0f), glm::vec3(0.5f, 0, 0), glm::vec3(1, 0, 0)});
    for (int i = 0; i < 4; ++i) {
        StepBy(0.25f);
        m->Update(w->MoveSpeed(), 10.0f);
    }
    EXPECT_EQ(segments_.front(), 0);
    EXPECT_GE(ends_.size(), 2u);
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(1, 0, 0));
}

TEST_F(MovementTest, NothingMovesWhileWorkersArePausedOrTheMovementIs) {
    TestWorker* w = MakeWorker();
    auto m = Walk(w, {glm::vec3(0.0f), glm::vec3(3, 0, 0)});
    WorkersFactory::isPause = true;
    StepBy(0.25f);
    m->Update(w->MoveSpeed(), 10.0f);
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(0.0f));
    WorkersFactory::isPause = false;
    m->Pause();
    StepBy(0.25f);
    m->Update(w->MoveSpeed(), 10.0f);
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(0.0f));
    m->Resume();
    StepBy(0.25f);
    m->Update(w->MoveSpeed(), 10.0f);
    // One step of 1.25 units: the two paused quarter seconds are lost, not caught up. Catching up
    // would have ended the walk at x = 3.
    EXPECT_NEAR(w->GetTransform()->Position().x, 1.25f, 1e-5f);
}

// Running and carrying have a swimming form each, and the switch works in both directions. A state
// that already suits the terrain stays, as does Idle in water.
TEST_F(MovementTest, WaterSwitchesRunningAndCarrying) {
    struct Case {
        TerrainType terrain;
        WorkState before;
        WorkState after;
    };
    const Case cases[] = {
        {TerrainType::WaterArea, WorkState::Handle, WorkState::HandleSwim},
        {TerrainType::WaterArea, WorkState::Run, WorkState::Swim},
        {TerrainType::WaterArea, WorkState::Swim, WorkState::Swim},
        {TerrainType::WaterArea, WorkState::Idle, WorkState::Idle},
        {TerrainType::Ground, WorkState::HandleSwim, WorkState::Handle},
        {TerrainType::Ground, WorkState::Swim, WorkState::Run},
        {TerrainType::Ground, WorkState::Run, WorkState::Run},
    };
    TestWorker* w = MakeWorker();
    w->GetGameObject()
        ->GetTransform()
        .Find("model")
        ->GetGameObject()
        .AddComponent<engine::Animator>();
    for (const Case& c : cases) {
        w->SetState(c.before, nullptr);
        MoveAction::SwitchMoveStateByTerrainType(
            w, [&](const glm::vec3&, const glm::vec3&) { return c.terrain; }, glm::vec3(0.0f),
            glm::vec3(1.0f));
        EXPECT_EQ(w->State(), c.after) << static_cast<int>(c.before);
    }
}

// Gives the same way to a normal worker and to the Player type. The normal worker's points are
// levelled to its own height plus the offset, 1 + 0.5 = 1.5, while the Player keeps the last
// point's 7 without the offset.
TEST_F(MovementTest, WaysKeepLevelExceptForTheBuilder) {
    for (WorkerType type : {WorkerType::Normal, WorkerType::Player}) {
        TestWorker* w = MakeWorker(glm::vec3(0, 1, 0));
        w->type = type;
        auto m = Movements::Create(w);
        std::deque<glm::vec3> way = {glm::vec3(0, 5, 0), glm::vec3(2, 3, 0), glm::vec3(4, 7, 0)};
        m->ApplyByWay(way, false, 0.5f);
        EXPECT_TRUE(way.empty());
        EXPECT_EQ(m->MovesCount(), 2);
        EXPECT_EQ(m->LastPoint.y, type == WorkerType::Player ? 7.0f : 1.5f);
    }
}

TEST_F(MovementTest, MissingWorkerIsAnError) {
    engine::LogCapture log;
    EXPECT_EQ(Movements::Create(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("MovementController::Create():Failed!!!"));
}

// One appended point is enough for a segment: it runs from the end of the queued one, (1, 0, 0),
// to (1, 0, 2).
TEST_F(MovementTest, AppendedSegmentsAreWalkedAfterTheQueuedOnes) {
    TestWorker* w = MakeWorker();
    auto m = Walk(w, {glm::vec3(0.0f), glm::vec3(1, 0, 0)});
    std::deque<glm::vec3> more = {glm::vec3(1, 0, 2)};
    m->AppendWay(more);
    for (int i = 0; i < 8; ++i) {
        StepBy(0.25f);
        m->Update(w->MoveSpeed(), 10.0f);
    }
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(1, 0, 2));
}

class MoveTaskTest : public MovementTest {};

TEST_F(MoveTaskTest, AWayOfFewerThanTwoPointsCompletesAtOnce) {
    struct Case {
        std::size_t points;
        const char* message;
    };
    const Case cases[] = {{0, "未设置移动路径"}, {1, "移动路由列表中的点小于2个"}};
    for (const Case& c : cases) {
        TestWorker* w = MakeWorker();
        auto data = std::make_shared<MoveTaskDataBase>();
        data->Way = std::make_shared<MoveWay>();
        for (std::size_t i = 0; i < c.points; ++i) {
            data->Way->Points.push_back(glm::vec3(0.0f));
        }
        int done = 0;
        auto task = MoveTask<>::Create(
            w, data, [&](IWorker*, MoveTaskDataBase*, int) { ++done; }, nullptr);
        engine::LogCapture log;
        // No Update() follows, so the completion has to happen inside Execute() itself.
        task->Execute();
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST_F(MoveTaskTest, WalksItsWayAndCompletesOnceAtTheEnd) {
    TestWorker* w = MakeWorker();
    auto data = std::make_shared<MoveTaskDataBase>();
    data->Way = std::make_shared<MoveWay>();
    data->Way->Points = {glm::vec3(0.0f), glm::vec3(1, 0, 0), glm::vec3(1, 0, 1)};
    int done = 0;
    auto task = MoveTask<>::Create(
        w, data, [&](IWorker*, MoveTaskDataBase*, int) { ++done; }, nullptr);
    // Made the worker's current task before it starts, because a walk that is not the current task
    // ends without moving the worker.
    w->CurTask(task);
    task->Execute();
    // A one-unit segment fits in a single step of 1.25, so most of the twelve updates come after
    // the end. The movement may report its end repeatedly, but the task must pass on just one
    // completion.
    for (int i = 0; i < 12; ++i) {
        StepBy(0.25f);
        task->Update();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(task->Stoped());
}

// An empty move up the queue is an ordinary state: a warning, said once, and the walk ends.
TEST_F(MoveTaskTest, AnEmptyMoveUpTheQueueIsOneWarningNotAnErrorEachTime) {
    // Which warnings were already said is remembered across tests, so it is cleared first; an
    // earlier test with an empty way could have used up this one.
    GameLog::Reset();
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        TestWorker* w = MakeWorker(glm::vec3(0.0f), std::string("w").append(std::to_string(i)));
        auto data = std::make_shared<EnterWorkShopTaskData>();
        data->Way = std::make_shared<MoveWay>();
        int done = 0;
        auto task = EnterWorkShopTask::Create(
            w, data, [&](IWorker*, EnterWorkShopTaskData*, int) { ++done; }, nullptr);
        task->Execute();
        EXPECT_EQ(done, 1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "未设置移动路径"), 1);
}

TEST_F(MoveTaskTest, InterruptEndsTheWalkAtOnce) {
    TestWorker* w = MakeWorker();
    auto data = std::make_shared<MoveTaskDataBase>();
    data->Way = std::make_shared<MoveWay>();
    data->Way->Points = {glm::vec3(0.0f), glm::vec3(10, 0, 0)};
    bool interrupted = false;
    // Declared before it is assigned because the callback reads it when the walk completes.
    // Capturing it by reference also keeps the task from owning itself through its callback.
    std::shared_ptr<MoveTask<>> task;
    task = MoveTask<>::Create(
        w, data, [&](IWorker*, MoveTaskDataBase*, int) { interrupted = task->Interrupted(); },
        nullptr);
    w->CurTask(task);
    task->Execute();
    StepBy(0.25f);
    task->Update();
    task->Interrupt();
    EXPECT_TRUE(interrupted);  // completed inside the interrupt, marked interrupted
    EXPECT_TRUE(task->Stoped());
    StepBy(0.25f);
    task->Update();
    // Still the 1.25 units from the step before the interrupt; another step would have reached
    // 2.5.
    EXPECT_NEAR(w->GetTransform()->Position().x, 1.25f, 1e-5f);
}

TEST_F(MoveTaskTest, AWalkLeftBehindByANewerTaskStopsMovingTheWorker) {
    TestWorker* w = MakeWorker();
    auto data = std::make_shared<MoveTaskDataBase>();
    data->Way = std::make_shared<MoveWay>();
    data->Way->Points = {glm::vec3(0.0f), glm::vec3(10, 0, 0)};
    int done = 0;
    auto old = MoveTask<>::Create(
        w, data, [&](IWorker*, MoveTaskDataBase*, int) { ++done; }, nullptr);
    w->CurTask(old);
    old->Execute();
    auto other = std::make_shared<MoveTaskDataBase>();
    other->Way = std::make_shared<MoveWay>();
    // Replaces the current task without executing the new one, whose empty way therefore plays no
    // part. The local pointer keeps the first task alive for its last Update().
    w->CurTask(MoveTask<>::Create(w, other, nullptr, nullptr));
    StepBy(0.25f);
    old->Update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w->GetTransform()->Position(), glm::vec3(0.0f));
}

TEST_F(MoveTaskTest, SitTaskCompletesWhenSeated) {
    TestWorker* w = MakeWorker();
    int done = 0;
    auto task = SitTask<>::Create(
        w, std::make_shared<SitTaskDataBase>(), [&](IWorker*, SitTaskDataBase*, int) { ++done; },
        nullptr);
    // Sitting takes no frames: the callback runs within Execute().
    task->Execute();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w->State(), WorkState::Sit);
}

}  // namespace
}  // namespace hx::test
