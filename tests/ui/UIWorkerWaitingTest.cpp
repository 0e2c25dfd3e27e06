// The waiting bubbles: calling back once when full, restarting, the speed-up, runs and removals
// without callback, workers that go, the material face shown by one bubble at a time (and
// passed on when that bubble stops showing it), its icon by the house's stage and its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UIMgr.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/tasks/TaskFixture.h"
#include "ui/UIWorkerWaiting.h"
#include "world/DogHouseController.h"

namespace hx::test {
namespace {

// Supplies the amount for the material face and opens up the state setter, so a test can make the
// worker run without giving it a task.
class NeedyWorker : public TestWorker {
  public:
    std::string GetWrickNums() override { return "1200"; }
    using WorkerBase::State;
};

// Two separate times drive these tests. Bubbles fill by the stepped frames, while the speed-up is
// measured against a clock that the fixture holds still.
class UIWorkerWaitingTest : public TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // The clock reads a field of this fixture, so TearDown takes it away again before the
        // fixture goes.
        EarningController::Instance().SetClock([this] { return now; });
        panel = UIWorkerWaiting::Open();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        EarningController::Instance().SetClock(nullptr);
        TaskFixture::TearDown();
    }
    // Builds the least a bubble needs to find its place: a model whose animator maps the bone
    // "Head" to a child named "head".
    NeedyWorker* Make(const std::string& iName) {
        engine::GameObject* go = Scene().CreateObject(iName);
        engine::GameObject* model = Scene().CreateObject("model", &go->GetTransform());
        Scene().CreateObject("head", &model->GetTransform());
        model->AddComponent<engine::Animator>()->humanBones["Head"] = "head";
        auto* worker = go->AddComponent<NeedyWorker>();
        // Static, so the address stays valid if the worker keeps it after this function returns.
        static const int row = 0;
        worker->InitByData(&row, glm::vec3(0.0f), false);
        return worker;
    }
    // The panel files its bubbles under this id, so the tests use the same one to ask about them.
    static std::int64_t Id(IWorker* w) { return w->Self()->InstanceId(); }
    void Start(IWorker* w, float iWait, WorkTaskType iType = WorkTaskType::WaitingForLoad,
               bool iLoop = false, bool iReverse = false) {
        panel->OnInitPercentByInstanceId(
            Id(w), &w->Body()->GetGameObject(), iWait, iLoop, iReverse,
            [this, w](bool loop, bool reverse) {
                // The id is read when the callback runs, so the worker must still exist at that
                // moment.
                ends.push_back({Id(w), loop, reverse});
            },
            w, iType);
    }
    // Steps whole seconds in frames of 0.1 s.
    void Seconds(float s) { StepBy(0.1f, static_cast<int>(s * 10.0f + 0.5f)); }

    // One entry for each callback, with the flags as the panel handed them back.
    struct End {
        std::int64_t id;
        bool loop;
        bool reverse;
    };
    std::vector<End> ends;
    std::int64_t now = 1'700'000'000;
    UIWorkerWaiting* panel = nullptr;
};

TEST_F(UIWorkerWaitingTest, NoWaitCallsBackAtOnceWithTheFlagsAndMakesNoBubble) {
    NeedyWorker* w = Make("w");
    // With no wait the callback comes from inside the call, before any frame. The two flags
    // differ, so passing them in the wrong order would show.
    Start(w, 0.0f, WorkTaskType::WaitingForLoad, true, false);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].loop);
    EXPECT_FALSE(ends[0].reverse);
    EXPECT_EQ(panel->PercentDic().count(Id(w)), 0u);
}

TEST_F(UIWorkerWaitingTest, ABubbleFollowsTheHeadFillsAndCallsBackOnceWhenFull) {
    NeedyWorker* w = Make("w");
    Start(w, 1.0f, WorkTaskType::WaitingForLoad, false, true);
    ASSERT_TRUE(panel->BubbleShown(Id(w)));
    const auto* record = panel->Record(Id(w));
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->trans.Get(), nullptr);
    EXPECT_EQ(record->trans.Get()->GetGameObject().Name(), "head");
    EXPECT_TRUE(panel->WaitingFaceShown(Id(w)));
    Seconds(0.5f);
    EXPECT_NEAR(panel->Fill(Id(w)), 0.5f, 0.02f);
    EXPECT_TRUE(ends.empty());
    // Brings the total to 1.1 seconds for a wait of 1. The further second below shows that a full
    // bubble does not call back again.
    Seconds(0.6f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].reverse);
    EXPECT_FALSE(panel->BubbleShown(Id(w)));
    Seconds(1.0f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(UIWorkerWaitingTest, ARestartBeginsFromEmptyAtTheNewLengthAndANegativeWaitEndsNextFrame) {
    NeedyWorker* w = Make("w");
    Start(w, 1.0f);
    Seconds(0.8f);
    const engine::GameObject* bubble = panel->PercentDic().at(Id(w)).Get();
    Start(w, 2.0f);
    EXPECT_EQ(panel->PercentDic().at(Id(w)).Get(), bubble);  // the same bubble, reused
    EXPECT_FLOAT_EQ(panel->Fill(Id(w)), 0.0f);
    // Had the old count carried over, 0.8 + 1.5 = 2.3 seconds would already have passed the new
    // length of 2.
    Seconds(1.5f);
    EXPECT_TRUE(ends.empty());
    Seconds(0.6f);
    EXPECT_EQ(ends.size(), 1u);

    // Unlike a wait of zero, a negative one does make a bubble and calls back on the next frame,
    // not during the call.
    Start(w, -1.0f);
    EXPECT_TRUE(panel->BubbleShown(Id(w)));
    EXPECT_EQ(ends.size(), 1u);
    Step();
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UIWorkerWaitingTest, TheSpeedUpDoublesTheCountOnlyWhileItHasASecondLeft) {
    struct Case {
        int speedUpAhead;
        float endsAfter;
    };
    // A wait of 4 seconds takes 2 at double speed. A speed-up that ends exactly now, or ended 5
    // seconds ago, leaves the full 4.
    const Case cases[] = {{10, 2.0f}, {0, 4.0f}, {-5, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedUpAhead);
        ends.clear();
        // Stored as an absolute time. The test clock does not move with the frames, so a speed-up
        // 10 seconds ahead stays 10 seconds ahead for the whole case.
        GameDataManager::Instance().GetGameData().playerInfo.SpeedUpTime =
            static_cast<int>(now + c.speedUpAhead);
        NeedyWorker* w = Make("w");
        Start(w, 4.0f);
        // For the doubled case this is 18 frames, 1.8 seconds, with nothing ended yet. Three more
        // make 2.1 and must have ended it.
        Seconds(c.endsAfter - 0.2f);
        EXPECT_TRUE(ends.empty());
        Seconds(0.3f);
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(UIWorkerWaitingTest, ARunOrARemovalHidesWithoutCallbackAndALaterStartBeginsAgain) {
    NeedyWorker* runner = Make("runner");
    NeedyWorker* removed = Make("removed");
    Start(runner, 1.0f);
    Start(removed, 1.0f);
    Seconds(0.5f);
    // Running is noticed on the next frame, whereas the removal below reports back during its own
    // call.
    runner->State(WorkState::Run);
    std::vector<std::int64_t> completed;
    panel->Remove(Id(removed), [&](std::int64_t id) { completed.push_back(id); });
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], Id(removed));
    Step();
    EXPECT_FALSE(panel->BubbleShown(Id(runner)));
    EXPECT_FALSE(panel->BubbleShown(Id(removed)));
    // Half a second was left on both bubbles, so two more would bring a late callback to light.
    Seconds(2.0f);
    EXPECT_TRUE(ends.empty());
    // A removal without a bubble still completes.
    panel->Remove(123456789, [&](std::int64_t id) { completed.push_back(id); });
    EXPECT_EQ(completed.size(), 2u);

    // Running is what hid the bubble, so the worker has to stop before a new wait can show one.
    runner->State(WorkState::Idle);
    Start(runner, 1.0f);
    EXPECT_FLOAT_EQ(panel->Fill(Id(runner)), 0.0f);
    Seconds(1.1f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(UIWorkerWaitingTest, AWorkerThatGoesLosesItsBubbleNextFrameWithoutCallback) {
    NeedyWorker* w = Make("w");
    // Copied first, because the worker can no longer be asked once it is destroyed.
    const std::int64_t id = Id(w);
    Start(w, 1.0f);
    engine::Handle<engine::GameObject> bubble = panel->PercentDic().at(id);
    engine::DestroyImmediate(w->GetGameObject());
    // The panel gets no notice of the destruction. It has to find the worker gone while updating,
    // then drop the bubble object together with its entry and its record.
    Step(2);
    EXPECT_EQ(bubble.Get(), nullptr);
    EXPECT_EQ(panel->PercentDic().count(id), 0u);
    EXPECT_EQ(panel->Record(id), nullptr);
    Seconds(1.5f);
    EXPECT_TRUE(ends.empty());
}

TEST_F(UIWorkerWaitingTest, GetPercenetCountsAndCapsAtFull) {
    UIWorkerWaiting::WokerWaitingData record;
    record.MaxWaitTime = 4.0f;
    // One second of four is a quarter, and ten seconds would be more than full, so the result
    // stops at 1.
    EXPECT_FLOAT_EQ(UIWorkerWaiting::GetPercenet(record, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(UIWorkerWaiting::GetPercenet(record, 10.0f), 1.0f);
    // A length of zero would divide zero by zero, so it has to count as full instead.
    record.MaxWaitTime = 0.0f;
    EXPECT_FLOAT_EQ(UIWorkerWaiting::GetPercenet(record, 0.0f), 1.0f);
}

// The faces need the house being built.
class UIWorkerWaitingFaceTest : public UIWorkerWaitingTest {
  protected:
    // The panel is opened again once the house is loaded, so the tests do not use a pointer taken
    // before the load.
    void SetUp() override {
        UIWorkerWaitingTest::SetUp();
        house = LoadHouse1001();
        ASSERT_NE(house, nullptr);
        panel = UIWorkerWaiting::Open();
        ASSERT_NE(panel, nullptr);
    }
    DogHouseController* house = nullptr;
};

TEST_F(UIWorkerWaitingFaceTest, TheMaterialFaceShowsTheStagesIconAndTheTripAmount) {
    NeedyWorker* w = Make("w");
    house->Stage(WorkStage::Pothling);
    // A wait this long cannot fill during the test, so the face changes only through the stage or
    // a new start.
    Start(w, 99999.0f, WorkTaskType::StandByForResource);
    EXPECT_TRUE(panel->MaterialFaceShown(Id(w)));
    EXPECT_FALSE(panel->WaitingFaceShown(Id(w)));
    EXPECT_EQ(panel->MaterialSprite(Id(w)), UIWorkerWaiting::kSprites[1]);
    // The worker's amount of 1200 is shown in the short form for numbers.
    EXPECT_EQ(panel->MaterialText(Id(w)), "1.20k");
    // The icon follows the stage on the next frame.
    house->Stage(WorkStage::Watering);
    Step();
    EXPECT_EQ(panel->MaterialSprite(Id(w)), UIWorkerWaiting::kSprites[2]);
    // The same worker going back to a timed wait shows the bar again and frees the face.
    Start(w, 1.0f, WorkTaskType::WaitingForLoad);
    EXPECT_TRUE(panel->WaitingFaceShown(Id(w)));
    EXPECT_FALSE(panel->MaterialFaceShown(Id(w)));
    // The material panel is shared between bubbles, so it must not stay visible when no worker is
    // using it.
    EXPECT_FALSE(panel->WorkerWaitPanelShown());
}

TEST_F(UIWorkerWaitingFaceTest, OneMaterialFaceAtATimeAndItPassesOnWhenItsBubbleStops) {
    // Every way the first bubble can stop showing its face hands it to the second stand-by.
    enum class Stop { Remove, Run, Complete, Destroy };
    for (Stop stop : {Stop::Remove, Stop::Run, Stop::Complete, Stop::Destroy}) {
        SCOPED_TRACE(static_cast<int>(stop));
        NeedyWorker* first = Make("first");
        NeedyWorker* second = Make("second");
        // Only the first worker that is meant to complete gets a short wait, which the 0.6 seconds
        // below outlast. The two workers use different stand-by types to show that both compete
        // for the same face.
        Start(first, stop == Stop::Complete ? 0.5f : 99999.0f,
              WorkTaskType::StandByForCostResource);
        Start(second, 99999.0f, WorkTaskType::StandByForResource);
        Step();
        ASSERT_TRUE(panel->MaterialFaceShown(Id(first)));
        EXPECT_FALSE(panel->MaterialFaceShown(Id(second)));
        // While another bubble has the material face, the second shows neither that nor the
        // ordinary waiting bar.
        EXPECT_FALSE(panel->WaitingFaceShown(Id(second)));
        switch (stop) {
            case Stop::Remove:
                panel->Remove(Id(first), nullptr);
                break;
            case Stop::Run:
                first->State(WorkState::Run);
                break;
            case Stop::Complete:
                Seconds(0.6f);
                break;
            case Stop::Destroy:
                engine::DestroyImmediate(first->GetGameObject());
                // The worker went with its object, so the pointer is cleared and the later check
                // and clean-up pass it by.
                first = nullptr;
                break;
        }
        Step(2);
        EXPECT_TRUE(panel->MaterialFaceShown(Id(second)));
        if (first != nullptr) {
            EXPECT_FALSE(panel->BubbleShown(Id(first)));
        }
        // With no stand-by left to take over, the shared face must disappear. A removal also works
        // without a callback.
        panel->Remove(Id(second), nullptr);
        EXPECT_FALSE(panel->WorkerWaitPanelShown());
        if (first != nullptr) {
            engine::DestroyImmediate(first->GetGameObject());
        }
        engine::DestroyImmediate(second->GetGameObject());
        // Lets the panel drop what belongs to the destroyed workers before the next round makes
        // new ones.
        Step();
    }
}

}  // namespace
}  // namespace hx::test
