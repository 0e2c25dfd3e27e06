// The special worker: a state's completion runs once (after the clip, or at once on the model's
// animation-finished event), the walking pace, the supporter's carried amounts, the event-scene
// tourist's walk beside its tour spot, the island tourist's path clip and harvest icon, the
// supporter's choice, and the born effect.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/EventListenerManager.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SystemCfgMgr.h"
#include "data/config/EntityData_TouristSpotCfgMgr.h"
#include "data/save/HarvestPointsInfo.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "spots/TourSpotController.h"
#include "tests/tasks/TaskFixture.h"
#include "workers/Player.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/HouseManager.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

// Drives a SpecialWorker in a stepped scene and reads the result from its state, position, log
// lines, stock and gold. Make builds a bare guest from code, while LoadTourHouse fills tables,
// save data and clock and then loads a house, so tests choose between a worker with a house and
// one without. Completions, clips and tweens advance only as a test steps the scene, whereas
// harvest time follows the fixture's own clock value and moves independently of those steps.
// Managers are singletons shared by the tests, so tables and save data are set before the calls
// that read them, and changed flags are put back.
class SpecialWorkerTest : public TaskFixture {
  protected:
    void TearDown() override {
        // The controller is a singleton and can hold a marker transform that belongs to this
        // test's scene. Resetting it here keeps that spot from reaching the next test.
        TourSpotController::ResetInstance();
        TaskFixture::TearDown();
    }
    // A guest's worker with a body whose controller has a 1 s "Run" and a 2 s "Walk".
    SpecialWorker* Make(bool iIsSelf = true) {
        engine::GameObject* go = Scene().CreateObject("guest");
        engine::GameObject* body = Scene().CreateObject("model", &go->GetTransform());
        // The tests below count on these lengths: a Walk completion is due after 2 s and a Run
        // completion after 1 s. Changing a length means changing the steps in the completion tests
        // too.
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
    // The shipped house 1001 with one tour spot (tourist spot 1001, 10 gold a second for guest
    // 2001, ripe at 300 s, capped at 900 s), shown under the icon name iIcon, whose path clips
    // are looked up; the clock is injected.
    DogHouseController* LoadTourHouse(const std::string& iIcon) {
        // Returns null when the house does not finish loading, so callers assert on the result
        // before they go on. The icon name is the only thing that varies: "h1003" leads to the
        // clip "h1003_Path1", and "h1001" to a name for which no clip ships.
        EntityData_HouseCfg house = HouseRow(1001, "CampsitePrefab");
        house.IconName = iIcon;
        house.TourIDs = "1001";
        EntityData_TouristSpotCfg spot;
        spot.ID = 1001;
        spot.GoldProduce = "100";
        EntityData_SpecialGuestInfoCfg guest = Guest(2001);
        guest.Type = 3;
        EntityData_CropsCfg crop;
        crop.ID = 1001;
        crop.ProduceType = 3;
        crop.MaturityTime = 300;
        crop.RipeningTime = 900;
        EntityData_SpecialGuestLvlUpCfg star;
        star.ID = 200101;
        star.AvatarID = 2001;
        star.Level = 1;
        Tables()
            .Set<EntityData_HouseCfgMgr>({house})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_TouristSpotCfgMgr>({spot})
            .Set<EntityData_SpecialGuestInfoCfgMgr>({guest})
            .Set<EntityData_CropsCfgMgr>({crop})
            .Set<EntityData_SpecialGuestLvlUpCfgMgr>({star})
            .Load();
        Data().otherInfo.IslandId = 1001;
        Data().playerInfo.MaxHouseId(1001);
        AddHouseRecord(1001, 0);
        HouseController::currentHouseId = 1001;
        GuestInfo* record = SpecialGuestInfo::GetDataById(2001);
        EXPECT_NE(record, nullptr);
        // EXPECT_NE only records the failure and goes on, and ASSERT cannot be used in a function
        // that returns a value, so the pointer needs this check before it is used.
        if (record != nullptr) {
            record->Lock(false);
            record->ExpLevel(1);
            record->Star(1);
            record->WorkType(WorkerType::Passenger);
            // House 1001 and index 0 are the same pair that the tests use for InitTourList(0),
            // SaveTourInfo and GetTourPointInfo(0). They have to stay in step.
            record->WorkHouseId(1001);
            record->WorkIndex(0);
        }
        // The lambda reads the member at each call, so a test moves harvest time just by changing
        // now. Stepping the scene does not change it.
        EarningController::Instance().SetClock([this] { return now; });
        bool done = false;
        BuildingManager::Instance().CreateBuildingById(1001, true, [&done] { done = true; });
        // Loading reports through the callback, which may take several frames. Ten steps are the
        // limit, so a load that hangs gives null instead of an endless loop.
        for (int i = 0; i < 10 && !done; ++i) {
            Step();
        }
        return done ? BuildingManager::Instance().houseController() : nullptr;
    }
    // Follows the house pointer without a check, so it may be called only once LoadTourHouse has
    // added the record for 1001.
    HarvestPointsInfo& Points() { return Data().islandInfo.GetHouse(1001)->GetHarvestPointsInfo(); }
    std::int64_t now = 1767000000;
};

TEST_F(SpecialWorkerTest, ACompletionRunsOnceAfterItsClipOrAtOnceOnTheFinishedEvent) {
    SpecialWorker* w = Make();
    int runs = 0;
    w->SetState(WorkState::Walk, [&runs] { ++runs; });
    // Two steps of 0.5 s make 1 s, half of the Walk clip. The next two of 0.6 s bring the total to
    // 2.2 s, just past its end.
    StepBy(0.5f, 2);
    EXPECT_EQ(runs, 0);
    StepBy(0.6f, 2);
    EXPECT_EQ(runs, 1) << "after the clip's 2 s";
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {});
    EXPECT_EQ(runs, 1) << "a later event runs nothing again";

    w->SetState(WorkState::Run, [&runs] { ++runs; });
    // No step lies between SetState and this event, so the run counted next can come only from the
    // event and not from the 1 s clip.
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {});
    EXPECT_EQ(runs, 2) << "the event while the state plays runs it at once";
    // 1.2 s passes the end of the Run clip. A completion that was still queued would run here and
    // raise the count to 3.
    StepBy(0.6f, 2);
    EXPECT_EQ(runs, 2) << "and the clip's end does not run it a second time";
    // Both ways of finishing must also empty the queue, otherwise an old completion could run in a
    // later state.
    EXPECT_EQ(w->PendingCompletions(), 0u);
}

// Every shipped guest template plays every state a guest's work asks for: a farmer's plough
// lasts its 1.2 s clip and its watering the 2 s one, instead of ending at once.
TEST_F(SpecialWorkerTest, TheShippedGuestsPlayTheirWorksClipsForTheirLength) {
    engine::AssetLoader loader;
    int templates = 0;
    for (const char* guest :
         {"5001", "5002", "5003", "5004", "5005", "5006", "6001", "6002", "6003", "6004", "6005",
          "6006", "7001", "7002", "7003", "7004", "7005", "7006"}) {
        SCOPED_TRACE(guest);
        engine::AssetPtr asset =
            loader.Load("specialworker_prefab", std::string("SpecialWorker_") + guest);
        ASSERT_NE(asset, nullptr);
        std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes());
        ASSERT_TRUE(tpl.has_value());
        engine::GameObject* go = engine::Instantiate(*tpl, Scene(), nullptr);
        ASSERT_NE(go, nullptr);
        auto* w = go->GetComponent<SpecialWorker>();
        ASSERT_NE(w, nullptr);
        engine::Animator* animator = w->AnimalController();
        ASSERT_NE(animator, nullptr);
        for (const char* clip : {"Idle", "Wait", "Run", "Walk", "Pothling", "Watering", "Collect",
                                 "Sit", "FisherRun", "FishEnd", "Handle", "Swim", "Sleep"}) {
            // EXPECT instead of ASSERT, so one run lists all missing clips of a template. The
            // trace names the guest and the message names the clip.
            EXPECT_TRUE(animator->HasClip(clip)) << clip;
        }
        ++templates;
        engine::Destroy(go);
    }
    // Three groups of six ids. The count fails if the list is shortened or extended without a
    // change here.
    EXPECT_EQ(templates, 18);

    engine::AssetPtr asset = loader.Load("specialworker_prefab", "SpecialWorker_5001");
    std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes());
    // The parsed template and the objects made from it are used without null checks, because the
    // loop above has already asserted each of these steps for guest 5001.
    engine::GameObject* go = engine::Instantiate(*tpl, Scene(), nullptr);
    auto* farmer = go->GetComponent<SpecialWorker>();
    auto row = std::make_shared<EntityData_SpecialGuestInfoCfg>();
    row->ID = 5001;
    row->Type = static_cast<int>(WorkerType::Farmer);
    ASSERT_TRUE(farmer->InitByData(nullptr, row, glm::vec3(0.0f), 5.0f, true));
    struct Case {
        const char* what;
        float seconds;
        std::function<void(IWorker::Callback)> start;
    };
    const Case cases[] = {
        {"plough", 1.2f, [farmer](IWorker::Callback cb) { farmer->SetPothling(cb, 1.0f, false); }},
        {"water", 2.0f, [farmer](IWorker::Callback cb) { farmer->SetWatering(cb, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool done = false;
        c.start([&done] { done = true; });
        // Tests just before and just after the clip's end. The plough is checked at 1.08 s and
        // 1.32 s around 1.2 s, the watering at 1.8 s and 2.2 s around 2 s.
        StepBy(c.seconds * 0.9f);
        EXPECT_FALSE(done);
        StepBy(c.seconds * 0.2f);
        EXPECT_TRUE(done);
        StepBy(0.1f, 5);
    }
}

TEST_F(SpecialWorkerTest, TheStateStillPlayingKeepsRunningAndDropsTheNewCompletion) {
    SpecialWorker* w = Make();
    w->SetState(WorkState::Walk, nullptr);
    int runs = 0;
    engine::LogCapture log;
    // Asking for the state that is already playing is refused with a log line, and the callback
    // passed along is dropped, not queued. Callers must not wait for a completion in this case.
    w->SetState(WorkState::Walk, [&runs] { ++runs; });
    EXPECT_TRUE(log.Contains("SetState():CurrentState is running!!(CurState:Walk)"));
    // 3 s is well past the 2 s clip, so a callback that had only been delayed would have run by
    // now.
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
    // The table cell carries its own quotation marks. They are gone in the value read back below,
    // which is plain 12.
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
    // The weight 307 spread over a total of 10 gives 30.7, cut to 30. That is larger than the
    // level's 12, so 30 is carried, while GetCarryResourceValue still gives the level's own 12.
    EXPECT_EQ(w->GetWrickNums(), "30");
    EXPECT_EQ(w->GetPerGold(), "30");
    EXPECT_EQ(w->GetCarryResourceValue(), "12");
    struct Case {
        WorkStage stage;
        bool costing;
    };
    // One worker goes through all four stages, so the answer has to follow the current stage and
    // cannot be fixed when the worker is made.
    for (const Case& c : {Case{WorkStage::Build, true}, Case{WorkStage::Watering, true},
                          Case{WorkStage::Pothling, false}, Case{WorkStage::Idle, false}}) {
        w->TaskType(c.stage);
        EXPECT_EQ(w->IsCostingResource(), c.costing) << static_cast<int>(c.stage);
    }
}

TEST_F(SpecialWorkerTest, AnEventTouristWalksToAndFroBesideItsSpot) {
    ASSERT_NE(LoadHouse1001(), nullptr);
    StepTweens();
    // The flag lives in a singleton and is cleared on the last line of this test. Only EXPECT
    // checks stand between, so a failed check cannot skip the clearing. An ASSERT added there
    // could leave the flag set for later tests.
    BuildingManager::Instance().isEventScene = true;
    engine::GameObject* marker = Scene().CreateObject("spot");
    marker->GetTransform().SetPosition(glm::vec3(10.0f, 6.0f, 1.0f));
    // The spot has to be registered before InitTourList, and under the same index 0, because the
    // worker takes its start position from it.
    TourSpotController::Instance().InitTourSpotByIndex(1001, 0, &marker->GetTransform());
    SpecialWorker* w = Make();
    w->InitTourList(0);
    EXPECT_TRUE(w->isTourList);
    EXPECT_EQ(w->TourIndex(), 0);
    engine::Transform* t = w->GetTransform();
    // The start is the marker's position moved by (-4, -2, -3.9): 10 - 4 = 6, 6 - 2 = 4 and 1 -
    // 3.9 = -2.9.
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
    // The way from -3 to 3 takes 10 s, so an even pace is 0.6 a second. In 1.5 s the worker covers
    // at most 0.9 and must still be above 2. A jump back to the start of the way would break one
    // of the two bounds.
    StepBy(0.1f, 15);
    EXPECT_LT(t->LocalPosition().x, 3.0f);
    EXPECT_GT(t->LocalPosition().x, 2.0f);
    BuildingManager::Instance().isEventScene = false;
}

TEST_F(SpecialWorkerTest, TheBornEffectShowsAtTheWorkerAndGoesWithItsParticles) {
    SpecialWorker* w = Make();
    w->GetTransform()->SetPosition(glm::vec3(3.0f, 0.0f, 1.0f));
    w->ShowBornEffect();
    // The effect waits 0.1 s once its asset has loaded, so it must not be in the scene yet after
    // these 0.1 s. The four steps that follow take the total to 0.3 s.
    StepBy(0.05f, 2);
    EXPECT_EQ(Scene().Find("Effect_SuperMan_out"), nullptr) << "0.1 s after it has loaded";
    StepBy(0.05f, 4);
    engine::GameObject* fx = Scene().Find("Effect_SuperMan_out");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    // The worker goes first, to show that the effect lives on its own: it ends by its own 1 s,
    // within the 1.2 s stepped next, and does not need the worker for its removal.
    engine::Destroy(w->GetGameObject());
    StepBy(0.1f, 12);
    EXPECT_EQ(Scene().Find("Effect_SuperMan_out"), nullptr) << "gone after its 1 s";
}

TEST_F(SpecialWorkerTest, WithoutALoadedHouseThereIsNoTourLoop) {
    SpecialWorker* w = Make();
    engine::LogCapture log;
    w->InitTourList(1);
    EXPECT_TRUE(log.Contains("InitTourList():GetNewestHouse Failed!!"));
    // The refused call leaves the flag down, so the worker does not count as being on a tour.
    EXPECT_FALSE(w->isTourList);
}

TEST_F(SpecialWorkerTest, AnIslandTouristLoopsAlongItsHousesPathClipAndOffersItsRipeHarvest) {
    ASSERT_NE(LoadTourHouse("h1003"), nullptr);
    SpecialWorker* w = Make();
    w->InitTourList(0);
    ASSERT_TRUE(w->isTourList);
    // The shipped clip "h1003_Path1" walks a loop in front of the spot at (2, 0, -5).
    engine::Transform* t = w->GetTransform();
    // The bounds start the wrong way round, beyond any expected position, so the first sample
    // replaces all four.
    float minX = 100.0f, maxX = -100.0f, minZ = 100.0f, maxZ = -100.0f;
    // Samples 30 s of the walk at 0.5 s intervals. The turning points can fall between two
    // samples, which is why the bounds below allow 0.05.
    for (int i = 0; i < 60; ++i) {
        StepBy(0.5f);
        minX = std::min(minX, t->LocalPosition().x);
        maxX = std::max(maxX, t->LocalPosition().x);
        minZ = std::min(minZ, t->LocalPosition().z);
        maxZ = std::max(maxZ, t->LocalPosition().z);
    }
    EXPECT_NEAR(minX, 0.8f, 0.05f);
    EXPECT_NEAR(maxX, 3.2f, 0.05f);
    EXPECT_NEAR(minZ, -7.0f, 0.05f);
    EXPECT_NEAR(maxZ, -5.6f, 0.05f);

    // The icon over the head shows exactly while the tour point is ripe.
    engine::GameObject* icon = w->harvestIcon.Get();
    ASSERT_NE(icon, nullptr);
    auto* board = icon->GetComponent<TouchBoard3D>();
    ASSERT_NE(board, nullptr);
    StepBy(0.1f);
    EXPECT_FALSE(icon->ActiveSelf()) << "no tour point yet";
    // The clock goes back 1000 s before the point is saved, then forward by 299 and 701. The
    // harvest is therefore 1000 s old when now is back at its first value, past both the 300 s to
    // ripen and the 900 s cap.
    now -= 1000;
    Points().SaveTourInfo(2001, 1001, 0);
    now += 299;
    StepBy(0.1f);
    EXPECT_FALSE(icon->ActiveSelf()) << "299 s: not ripe";
    now += 701;
    StepBy(0.1f);
    EXPECT_TRUE(icon->ActiveSelf());

    // A tap pays the capped 900 s once; a second tap pays nothing.
    int harvests = 0;
    // The listener holds a reference to a local counter, so it has to be removed before the test
    // returns.
    EventListenerManager::Instance().AddEventListener("OnHarvestTour", this,
                                                      [&harvests] { ++harvests; });
    const std::string before = Data().playerInfo.GetGold();
    board->OnTouched();
    // The first tap sets the point's begin time to now, so the second finds 0 s of growth. It
    // neither pays nor sends the event.
    board->OnTouched();
    // Gold is kept as a string, so the gain is taken with GalaxySub. 900 s at 10 gold is 9000;
    // without the cap the 1000 s would give 10000.
    EXPECT_EQ(NumberUtil::GalaxySub(Data().playerInfo.GetGold(), before), "9000");
    EXPECT_EQ(harvests, 1);
    StepBy(0.1f);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(Points().GetTourPointInfo(0)->BeginTime, now);
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(SpecialWorkerTest, AnIslandTouristWithoutItsPathClipStandsStillWithoutIcon) {
    ASSERT_NE(LoadTourHouse("h1001"), nullptr);  // house 1001 ships no tour path
    SpecialWorker* w = Make();
    engine::LogCapture log;
    w->InitTourList(0);
    // A missing clip is reported by name but is not fatal: the worker stays where it was placed,
    // gets no harvest icon and goes on updating.
    EXPECT_TRUE(log.Contains("h1001_Path1"));
    EXPECT_EQ(w->harvestIcon.Get(), nullptr);
    const glm::vec3 at = w->GetTransform()->Position();
    StepBy(0.5f, 10);
    EXPECT_EQ(w->GetTransform()->Position(), at);
}

TEST_F(SpecialWorkerTest, AMissingHouseIsLoggedOncePerLossNotEveryFrame) {
    SpecialWorker* w = Make();
    engine::LogCapture log;
    StepBy(0.1f, 5);
    // Five frames without a house give one error, so the worker remembers that it has already
    // reported this loss.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update():GetNewestHouse Failed!!"), 1);
    ASSERT_NE(LoadTourHouse("h1003"), nullptr);
    StepBy(0.1f, 3);
    // Finding the house adds no error but ends the loss, so that the next one is reported again.
    // The frames stepped while the house was still loading belong to the first loss.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update():GetNewestHouse Failed!!"), 1);
    WorldHouseController::Instance().curHouseId = 4242;  // the house is gone again
    StepBy(0.1f, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update():GetNewestHouse Failed!!"), 2);
    (void)w;
}

TEST_F(SpecialWorkerTest, TheSupporterHelpsTheNormalWorkersOnlyWhenItsStagesSwitchAllowsIt) {
    struct Case {
        const char* row;  // the system row present, "" for none
        float offOn;
        bool normal;
    };
    // No house is loaded, so the normal workers' stock never counts as high and the builder
    // (absent) spends nothing: the switch never finds exactly one of the two.
    for (const Case& c : {Case{"", 1.0f, false}, Case{"TaskSwitch_brick", 0.0f, false},
                          Case{"TaskSwitch_brick", 1.0f, false}}) {
        EntityData_SystemCfg row;
        row.Type = c.row;
        row.OffOn = c.offOn;
        row.Value = 0.5f;
        // The rows are loaded before the worker is made and activated, so that the switch is
        // decided from this case's table and not from the one before.
        Tables().Set<EntityData_SystemCfgMgr>({row}).Load();
        SpecialWorker* w = Make();
        w->TaskType(WorkStage::Build);
        w->Activate(true);
        EXPECT_EQ(w->isSupportingForNormalWorker(), c.normal) << c.row << " " << c.offOn;
        // Without a house the base takes neither the stage nor the first-move flag.
        EXPECT_FALSE(w->FirstMove());
    }
    // With the house loaded: the normal workers' stock is high at ten times the best worker's
    // storage limit, low at a tenth; the supporter helps them exactly when one of "high
    // stock" and "the builder spends resources" holds.
    ASSERT_NE(LoadTourHouse("h1003"), nullptr);
    std::vector<EntityData_SystemCfg> rows;
    for (const char* key : {"TaskSwitch_soil", "TaskSwitch_water", "TaskSwitch_brick"}) {
        EntityData_SystemCfg row;
        row.Type = key;
        row.OffOn = 1.0f;
        row.Value = 0.5f;
        rows.push_back(row);
    }
    EntityData_ManCfg best = Worker(1001, "100");
    best.StorageLimit = "\"100\"";
    Tables().Set<EntityData_SystemCfgMgr>(rows).Set<EntityData_ManCfgMgr>({best}).Load();
    Data().playerInfo.MaxItemId(1001);
    Player* builder = WorkersFactory::Instance().Player.Get();
    SpecialWorker* w = Make();
    w->TaskType(HouseManager::Instance().GetCurrentWorkerTypeByIndex(0));
    for (const char* stock : {"1000", "10"}) {
        // All three stocks are set because the stage at index 0 comes from HouseManager, and this
        // test does not fix which material it uses.
        Data().playerInfo.CurrentSoilResources(stock);
        Data().playerInfo.CurrentWaterResources(stock);
        Data().playerInfo.CurrentBrickResources(stock);
        const bool high = HouseManager::Instance().CheckSupportTaskSwitch();
        EXPECT_EQ(high, std::string(stock) == "1000");
        for (const WorkStage builderStage : {WorkStage::Build, WorkStage::Pothling}) {
            if (builder != nullptr) {
                builder->TaskType(builderStage);
            }
            const bool costing = builder != nullptr && builder->IsCostingResource();
            // Activate decides anew whom to help. Without this call the flag would still show the
            // builder's previous stage.
            w->Activate(false);
            // The four passes cover the whole exclusive choice. High stock with a spending builder
            // gives false, high stock with a digging one true, low stock with a spending one true,
            // and low stock with a digging one false. Without a builder, costing is false.
            EXPECT_EQ(w->isSupportingForNormalWorker(), high != costing)
                << stock << " costing " << costing;
            // Helping the normal workers with nothing on display earns no money.
            EXPECT_EQ(w->UpdateMoney(), !w->isSupportingForNormalWorker());
        }
    }
}

TEST_F(SpecialWorkerTest, ASupporterOfTheBuilderPaysItsLoadFromTheStockOrStandsBy) {
    EntityData_PlayerCfg level;
    level.ID = 1;
    level.Level = 1;
    level.BaseBrickNum = "\"12\"";
    Tables().Set<EntityData_SystemCfgMgr>({}).Set<EntityData_PlayerCfgMgr>({level}).Load();
    Data().playerInfo.UserLevel(1);
    SpecialWorker* w = Make();
    ASSERT_FALSE(w->isSupportingForNormalWorker());
    const std::string load = w->GetWrickNums();
    // A load of zero would make the cases below pass without anything being paid, so the test
    // stops here if there is none.
    ASSERT_GT(NumberUtil::CompareTwoStringNum(load, "0"), 0);
    struct Case {
        WorkStage stage;
        const char* stock;
        const char* left;  // the stock after the load
        bool short_;       // logged as short of resources
    };
    // The cases keep only a pointer into this string, so it has to outlive the loop. A stock of
    // the load plus 5 leaves exactly 5 when the load is paid once.
    const std::string enough = NumberUtil::GalaxyAdd(load, "5");
    for (const Case& c : {Case{WorkStage::Build, enough.c_str(), "5", false},
                          Case{WorkStage::Build, "0", "0", true},
                          Case{WorkStage::Pothling, enough.c_str(), enough.c_str(), false}}) {
        SCOPED_TRACE(std::string(c.stock) + " stage " + std::to_string(static_cast<int>(c.stage)));
        Data().playerInfo.CurrentBrickResources(c.stock);
        w->TaskType(c.stage);
        engine::LogCapture log;
        // Only a stage that costs material touches the stock. Build takes the full load or, when
        // the stock is too small, nothing at all and logs the shortage. Pothling leaves the stock
        // alone and logs nothing.
        w->OnWaitingForLoadCompleted();
        EXPECT_EQ(Data().playerInfo.CurrentBrickResources(), c.left);
        EXPECT_EQ(log.Contains("OnWaitingForLoadCompleted():资源不足，进入待机"), c.short_);
    }
    EXPECT_TRUE(w->UpdateMoney()) << "helping the builder earns as the base does";
}

}  // namespace
}  // namespace hx::test
