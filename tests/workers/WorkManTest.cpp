// The normal worker: its template, speed-up (repeats, rate 1, multipliers, bad rates), the
// critical hit, the hit loop at a station down to the pile, the material cycle of workers and
// the hand-in that pays gold.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "core/NumberUtil.h"
#include "data/save/GameData.h"
#include "engine/base/Log.h"
#include "tests/tasks/StationFixture.h"
#include "workers/WorkMan.h"

namespace hx::test {
namespace {

// Tests call Ready first and Make second, so the tables, the house and the finished tutorial are
// in place when the worker is built. The test that needs the tutorial unfinished runs Ready's
// steps itself.
class WorkManTest : public StationFixture {
  protected:
    WorkMan* Make(int id = 1002, bool aborigine = true) {
        WorkersFactory::Instance().Init();
        return WorkersFactory::Instance().CreateNormalWorker(id, WorkStage::Build, 0, aborigine,
                                                             glm::vec3(0.0f), glm::vec3(0.0f));
    }
    // ASSERT_NE needs a function that returns void, and a failure leaves this helper alone, not
    // the calling test. The range bounds the number of stations; {0, 0} sets no minimum.
    void Ready(std::vector<int32_t> range = {2, 4}) {
        SetTables({StationRow(1101, 1, "120", 5)}, std::move(range));
        ASSERT_NE(LoadHouse(), nullptr);
        FinishTutorial();
    }
};

TEST_F(WorkManTest, TheRowsTemplateMakesAWorkerWithItsToolsAndAnAnimator) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->ID(), 1002);
    EXPECT_NE(man->AnimalController(), nullptr);
    EXPECT_NE(man->Self()->GetTransform().Find("model/LeftHand/AxePrefab"), nullptr);
    EXPECT_NE(man->Self()->GetTransform().Find("model/LeftHand/PickAxePrefab"), nullptr);
    EXPECT_EQ(man->Attack(), "5");
    EXPECT_EQ(man->CarryNum2(), "30");
}

TEST_F(WorkManTest, SpeedUpMultipliesTheTweenSpeedAndRateOneRestoresTheRow) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    const float row = man->manCfg->Speed;
    // The rates stack on _speed: 3 times 1.5 gives 4.5 times the row's speed, while MoveSpeedRate
    // keeps just the last rate, 1.5.
    man->SetSpeedUp({EventArg(3.0f), EventArg(2.0f)});
    man->SetSpeedUp({EventArg(1.5f), EventArg(2.0f)});
    EXPECT_FLOAT_EQ(man->MoveSpeedRate(), 1.5f);
    EXPECT_FLOAT_EQ(man->_speed, 4.5f * row);
    // A repeated rate changes nothing.
    man->SetSpeedUp({EventArg(1.5f), EventArg(2.0f)});
    EXPECT_FLOAT_EQ(man->_speed, 4.5f * row);
    // A rate of 1 is a reset and not one more factor, which would leave 4.5 times the row's speed.
    // The critical multiplier goes back to 1 as well.
    man->SetSpeedUp({EventArg(1.0f)});
    EXPECT_FLOAT_EQ(man->_speed, row);
    EXPECT_FLOAT_EQ(man->speedRate, WorkerBase::initialSpeedRate);
    EXPECT_FLOAT_EQ(man->criticalRate, 1.0f);
}

TEST_F(WorkManTest, SpeedUpMultipliersAndBadRates) {
    Ready();
    struct Case {
        const char* what;
        EventArgs args;
        float rate;
        float critical;
    };
    // A multiplier of 0 or less ends as 2, a missing one as 1. A rate may arrive as text; text
    // that is no number, a zero or an empty list leaves both values at 1.
    const std::vector<Case> cases = {
        {"multiplier 0", {EventArg(2.0f), EventArg(0.0f)}, 2.0f, 2.0f},
        {"negative multiplier", {EventArg(2.0f), EventArg(-1.0f)}, 2.0f, 2.0f},
        {"rate only", {EventArg(2.0f)}, 2.0f, 1.0f},
        {"rate as text", {EventArg("2.5"), EventArg(3.0f)}, 2.5f, 3.0f},
        {"rate not a number", {EventArg("fast")}, 1.0f, 1.0f},
        {"rate zero", {EventArg(0.0f)}, 1.0f, 1.0f},
        {"no arguments", {}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // A new worker for each case, because rates stack and a repeated one is ignored, so an
        // earlier case would spoil the next.
        WorkMan* man = Make();
        ASSERT_NE(man, nullptr);
        man->SetSpeedUp(c.args);
        EXPECT_FLOAT_EQ(man->MoveSpeedRate(), c.rate) << c.what;
        EXPECT_FLOAT_EQ(man->criticalRate, c.critical) << c.what;
    }
}

TEST_F(WorkManTest, ACriticalHitDealsAttackTimesTheMultiplier) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    ResourceStationInfo tree;
    tree.workState = ResourceWorkState::RECOVER;
    struct Case {
        int draw;
        float critical;
        const char* value;
    };
    // With an attack of 5, a draw of 4 is a plain hit and a draw of 5 doubles it to 10. A
    // multiplier of 1 changes nothing even on a high draw, and 2.5 counts as 2, so the last case
    // gives 10 and not 12.5.
    for (const Case& c :
         {Case{4, 2.0f, "5"}, Case{5, 2.0f, "10"}, Case{9, 1.0f, "5"}, Case{9, 2.5f, "10"}}) {
        man->criticalRate = c.critical;
        // The draw is copied into the function, which the worker keeps after c has gone out of
        // scope.
        man->CriticalDraw = [d = c.draw] { return d; };
        EXPECT_EQ(man->HitValue(tree), c.value) << c.draw << " x" << c.critical;
    }
    // At a pile the value is CarryNum2, 30. The draw of 9 and the multiplier of 2.5 are still set
    // from the last case, yet do not raise it.
    ResourceStationInfo pile;
    pile.workState = ResourceWorkState::COLLECT;
    EXPECT_EQ(man->HitValue(pile), "30");
}

TEST_F(WorkManTest, AWorkerChopsATreeDownAndCarriesTheRemainderOfASmallPile) {
    // No minimum of stations: the emptied place stays empty.
    Ready({0, 0});
    // A new manager and an empty record list make the wood place below the sole station the worker
    // can be given.
    ResourceStationManager::ResetInstance();
    DogHouseController* house = BuildingManager::Instance().houseController();
    house->HouseInfo->ResourceStationDataList().clear();
    ResourceStationPoint wood{0, ResourceStationType::WOOD, {glm::vec3(3.0f, 0.0f, 3.0f)}};
    Stations().Init({wood}, house->HouseInfo);
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    // A draw of 0 gives plain hits, so the tree's 120 points take 24 hits of 5.
    man->CriticalDraw = [] { return 0; };
    auto info = Stations().GetResourceStation(man);
    ASSERT_NE(info, nullptr);
    bool done = false;
    man->HandleWorkTask(info.get(), [&done] { done = true; });
    // At most 1800 steps, so a worker that gets stuck fails the assertion below instead of hanging
    // the run.
    for (int i = 0; i < 30 * 60 && !done; ++i) {
        Step();
    }
    ASSERT_TRUE(done);
    // 120 hit points at 5 a hit, then the pile of 5: less than the 30 the worker can carry.
    EXPECT_EQ(man->HoldResource(), "5");
    auto record = Stations().Records().Find(info->instanceId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((*record)->StationWorkState, ResourceWorkState::NONE);
}

TEST_F(WorkManTest, TheHandInPaysTheWorkersGoldPerWorkAtTheWorkbench) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    std::vector<std::string> paid;
    // The callback writes to a local list, so the listener is registered under this and removed
    // before the list goes away. It is gone by the second hand-in and records one payment.
    EventListenerManager::Instance().AddEventListener(
        "OnWorkBenchAnimation", this,
        EventListenerManager::CallbackPrm([&paid](const EventArgs& a) {
            paid.push_back(a.empty() ? "" : a[0].Get<std::string>());
        }));
    man->HoldResource("5");
    man->HandleResources();
    EventListenerManager::Instance().RemoveEventListener(this);
    // Gold 10 a second times a loading speed of 1.47, floored.
    EXPECT_EQ(paid, (std::vector<std::string>{"14"}));
    EXPECT_EQ(man->HoldResource(), "0");
    const std::string before = Data().playerInfo.GetGold();
    man->HoldResource("5");
    man->HandleResources();
    // The gold is read after 60 steps, which gives the payment time to arrive. It is a number held
    // as text, so it needs a numeric comparison: as plain text "9" would rank above "10".
    Step(60);
    EXPECT_GT(NumberUtil::CompareTwoStringNum(Data().playerInfo.GetGold(), before), 0);
}

TEST_F(WorkManTest, TheBrickStockIsTakenOnlyWhenItCoversATrip) {
    Ready();
    struct Builder : TestWorker {
        std::string GetWrickNums() override { return "240"; }
        WorkerType Type() const override { return WorkerType::Player; }
    };
    engine::GameObject* go = Scene().CreateObject("builder");
    auto* b = go->AddComponent<Builder>();
    // A trip costs 240: 300 leaves 60, 240 is just enough and leaves 0, and 200 falls short and
    // stays whole. CostResources is called in that case too, so it must refuse by itself and not
    // rely on the caller's check.
    for (const auto& [stock, after, enough] :
         std::vector<std::tuple<std::string, std::string, bool>>{
             {"300", "60", true}, {"200", "200", false}, {"240", "0", true}}) {
        Data().playerInfo.CurrentBrickResources(stock);
        EXPECT_EQ(b->CheckResourcesEnough(), enough) << stock;
        b->CostResources();
        EXPECT_EQ(Data().playerInfo.CurrentBrickResources(), after) << stock;
    }
}

TEST_F(WorkManTest, ANormalWorkerIsNeverReserveFull) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    Data().playerInfo.CurrentBrickResources("999999");
    EXPECT_FALSE(man->IsReserveFull());
    EXPECT_FALSE(man->IsCostingResource());
}

// A trip brings the row's CarryNum (its surrounding quotes trimmed), also as the carry value;
// BrickNum is only the whole-number count; before the first tutorial it is 240 for everyone.
TEST_F(WorkManTest, BeforeTheFirstTutorialEveryWorkerCarries240BricksThenItsCarryNum) {
    SetTables({StationRow(1101, 1, "120", 5)});
    ASSERT_NE(LoadHouse(), nullptr);
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->GetWrickNums(), "240");
    // The same worker answers 240 before this and 3 after it, so the count is worked out at the
    // call and not fixed at creation.
    FinishTutorial();
    EXPECT_EQ(man->GetWrickNums(), "3");
    EXPECT_EQ(man->GetCarryResourceValue(), "3");
    EXPECT_EQ(man->GetWrickNumsIntValue(), 10);
    EXPECT_FLOAT_EQ(man->WorkWaitingTime(), man->manCfg->LoadingSpeed);
    EXPECT_EQ(man->GetAssetNameForLoad(), "WorkMan_01");
}

TEST_F(WorkManTest, TheTweenKeyIsWorkmanMoveAndTheInstanceId) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    // The number is the scene object's id, not the row id 1002, which workers made from one row
    // share.
    EXPECT_EQ(man->tween_key, "workmanMove" + std::to_string(man->Self()->InstanceId()));
}

// A state's completion runs once: on "OnAnimationFinished" of the row's level while the state
// plays (another level's event changes nothing), or else once the clip has played.
TEST_F(WorkManTest, AStateCompletesOnceOnTheAnimationEventOrElseAfterItsClip) {
    Ready();
    WorkMan* man = Make();
    ASSERT_NE(man, nullptr);
    const int level = man->manCfg->Level;
    int done = 0;
    man->SetState(WorkState::Collect, [&done] { ++done; });
    EXPECT_EQ(man->StateCompetedCount(), 1u);
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {EventArg(level + 1)});
    EXPECT_EQ(done, 0);
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {EventArg(level)});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(man->StateCompetedCount(), 0u);
    StepBy(0.1f, 30);  // the clip's time passes: nothing runs twice
    EXPECT_EQ(done, 1);
    // Without the event the clip's time ends it.
    man->SetState(WorkState::Fell, [&done] { done += 10; });
    // The playing time is the clip's length divided by the animator's speed. Half of it leaves the
    // completion waiting; another 0.6 makes 1.1 and passes the end.
    const float clip =
        man->AnimalController()->GetClipLength("Fell") / man->AnimalController()->Speed();
    StepBy(clip * 0.5f);
    EXPECT_EQ(done, 1);
    StepBy(clip * 0.6f);
    EXPECT_EQ(done, 11);
    EXPECT_EQ(man->StateCompetedCount(), 0u);
}

}  // namespace
}  // namespace hx::test
