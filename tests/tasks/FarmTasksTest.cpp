// The farm and fish tasks: each asks its worker for its action (sowing at the field's centre,
// ploughing and weeding, watering, landing a catch) and ends once when the worker reports it
// done; the catch rocks the basket. Planting loads the model of the crop's stage and plants it
// on the field; every planting error is logged and still ends the task, and a load arriving
// after an interruption or after the worker went plants nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/TimeUtil.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "spots/Crop.h"
#include "spots/FarmBlock.h"
#include "spots/FarmField.h"
#include "spots/FishPoint.h"
#include "tasks/FarmTasks.h"
#include "tests/tasks/TaskFixture.h"

namespace hx::test {
namespace {

// A worker that records the action it is asked for and reports it done when the test says.
class FarmHand : public TestWorker {
  public:
    // The latest request overwrites both the name and the callback, so a hand tracks one action at
    // a time.
    std::string asked;
    // Kept so a test can compare the spot the task passed with the field's Origin marker.
    glm::vec3 sownAt{0.0f};
    Callback pending;

    WorkerType Type() const override { return WorkerType::Farmer; }
    void SetWatering(Callback done, bool) override { Ask("watering", std::move(done)); }
    void SetPothling(Callback done, float, bool) override { Ask("ploughing", std::move(done)); }
    // The one action whose position is recorded; the others note only their name and callback.
    void SetSowing(const glm::vec3& at, Callback done, const std::string&) override {
        sownAt = at;
        Ask("sowing", std::move(done));
    }
    void SetFishEnd(Callback done, float) override { Ask("catch", std::move(done)); }
    // The callback stays in place after the call, so calling this twice reports the same action
    // twice. The tests rely on that to show that a task ends once only. Before any request it does
    // nothing.
    void Finish() {
        if (pending) {
            pending();
        }
    }

  private:
    void Ask(const std::string& what, Callback done) {
        asked = what;
        pending = std::move(done);
    }
};

class FarmTasksTest : public TaskFixture {
  public:
    // The hand gets a child object for its model before it is initialised. The row passed to
    // InitByData is a static, so its address stays valid after this function returns.
    FarmHand* MakeHand() {
        engine::GameObject* go = Scene().CreateObject("hand");
        Scene().CreateObject("model", &go->GetTransform());
        auto* hand = go->AddComponent<FarmHand>();
        static const int row = 0;
        hand->InitByData(&row, glm::vec3(0.0f), false);
        return hand;
    }
    // A field whose Origin marker stands at the position, on a block of house 1001.
    FarmField* MakeField(const glm::vec3& origin) {
        // The hierarchy is block, field, Origin marker, so destroying the field takes the marker
        // with it but leaves the block standing.
        engine::GameObject* blockGo = Scene().CreateObject("block");
        block = blockGo->AddComponent<FarmBlock>();
        block->HouseId = 1001;
        block->Index = 0;
        engine::GameObject* go = Scene().CreateObject("field", &blockGo->GetTransform());
        engine::GameObject* marker = Scene().CreateObject("Origin", &go->GetTransform());
        // Block and field are not moved; only the marker is placed, so a position read from the
        // marker can be told apart from the field's own.
        marker->GetTransform().SetPosition(origin);
        auto* field = go->AddComponent<FarmField>();
        field->Origin = engine::Handle<engine::Transform>(&marker->GetTransform());
        field->Block(block);
        field->UData = std::make_shared<UFarmBlockData>();
        return field;
    }
    // Creates the task, makes it the worker's current one and only then executes it, so the worker
    // already holds the task when Execute asks for an action. Each call of the completion callback
    // adds one to completions, which lets a test see a missing or a repeated end.
    template <class Task, class Data>
    std::shared_ptr<Task> Run(IWorker* iWorker, std::shared_ptr<Data> iData) {
        auto task = Task::Create(
            iWorker, iData, [this](IWorker*, Data*, int) { ++completions; }, nullptr);
        iWorker->CurTask(task);
        task->Execute();
        return task;
    }

    // The block of the latest MakeField call, replaced by each new one and null until the first.
    FarmBlock* block = nullptr;
    // Shared by every task a test runs, so a test with several cases sets it back to zero before
    // each.
    int completions = 0;
};

TEST_F(FarmTasksTest, EachActionIsAskedOfTheWorkerAndEndsTheTaskOnceWhenReported) {
    // The tasks and their data have different types, so each case carries a function that builds
    // its own data, runs the task and returns it as the common ITask.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ITask>(FarmTasksTest&, FarmHand*, FarmField*)> start;
        std::string asked;
    };
    const std::vector<Case> cases = {
        {"watering",
         [](FarmTasksTest& t, FarmHand* h, FarmField* f) {
             auto d = std::make_shared<WateringTaskData>();
             d->Field = f;
             return t.Run<WateringTask>(h, d);
         },
         "watering"},
        {"plough, not maintained: sow",
         [](FarmTasksTest& t, FarmHand* h, FarmField* f) {
             auto d = std::make_shared<PloughTaskData>();
             d->Field = f;
             d->Maintain = false;
             // The two flags are opposites: with Maintain false the task must ask for sowing, and
             // with Maintain true, in the next case, for ploughing.
             d->IsSowing = !d->Maintain;
             return t.Run<PloughTask>(h, d);
         },
         "sowing"},
        {"plough, maintained: plough and weed",
         [](FarmTasksTest& t, FarmHand* h, FarmField* f) {
             auto d = std::make_shared<PloughTaskData>();
             d->Field = f;
             d->Maintain = true;
             d->IsSowing = !d->Maintain;
             return t.Run<PloughTask>(h, d);
         },
         "ploughing"},
        {"catch",
         [](FarmTasksTest& t, FarmHand* h, FarmField*) {
             return t.Run<FishEndTask>(h, std::make_shared<FishEndTaskData>());
         },
         "catch"},
    };
    for (const Case& c : cases) {
        completions = 0;
        FarmHand* hand = MakeHand();
        FarmField* field = MakeField(glm::vec3(3.0f, 0.5f, -2.0f));
        auto task = c.start(*this, hand, field);
        EXPECT_EQ(hand->asked, c.asked) << c.what;
        // Asking for the action must not end the task; only the worker's report may.
        EXPECT_EQ(completions, 0) << c.what;
        hand->Finish();
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_TRUE(task->Stoped()) << c.what;
        // The second report goes through the same stored callback and must leave the count at 1.
        hand->Finish();
        EXPECT_EQ(completions, 1) << c.what;
        if (c.asked == "sowing") {
            EXPECT_EQ(hand->sownAt, glm::vec3(3.0f, 0.5f, -2.0f));
        }
    }
}

TEST_F(FarmTasksTest, AnInterruptedActionEndsAtOnceAndTheLateReportChangesNothing) {
    FarmHand* hand = MakeHand();
    // The data names no field, as only the request and its interruption matter here.
    auto d = std::make_shared<WateringTaskData>();
    auto task = Run<WateringTask>(hand, d);
    task->Interrupt();
    // An interruption counts as an end: the completion callback has already run once here, before
    // the worker reports anything.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(task->Interrupted());
    hand->Finish();
    EXPECT_EQ(completions, 1);
}

TEST_F(FarmTasksTest, ALandedCatchRocksThePointsBasketFromItsStart) {
    engine::GameObject* pointGo = Scene().CreateObject("point");
    auto* point = pointGo->AddComponent<FishPoint>();
    engine::GameObject* basket = Scene().CreateObject("YuLou", &pointGo->GetTransform());
    auto* animator = basket->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(
        R"({"clips": [{"name": "Rock", "length": 1.0}], "defaultState": "Rock",
            "states": [{"name": "Rock", "clip": "Rock"}]})"));
    point->YuLou = engine::Handle<engine::GameObject>(basket);
    // Two seconds on a clip of one second bring the normalized time to at least 1, so a value near
    // 0 later can only come from a restart.
    animator->Advance(2.0f);
    ASSERT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    FarmHand* hand = MakeHand();
    auto d = std::make_shared<FishEndTaskData>();
    d->FishPoint = point;
    Run<FishEndTask>(hand, d);
    // Starting the task leaves the basket alone; the rocking waits for the worker's report.
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    hand->Finish();
    EXPECT_EQ(completions, 1);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);
    // A point whose basket has no animation, or a catch without a point, still ends.
    point->YuLou = engine::Handle<engine::GameObject>();
    // With the handle emptied there is no basket to rock, and the call answers false.
    EXPECT_FALSE(point->RockYuLou());
}

// Planting over assets of its own: crop models with and without their component.
class PlantTaskTest : public FarmTasksTest {
  protected:
    void SetUp() override {
        FarmTasksTest::SetUp();
        // The process id in the name keeps test processes running side by side out of each other's
        // folders; the removal below clears what an earlier process with the same id may have
        // left.
        root_ = std::filesystem::temp_directory_path() / ("hx_plant_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        const std::filesystem::path bundle = root_ / "bundles" / "crops";
        std::filesystem::create_directories(bundle);
        // Writes one model file. Without the component the list is empty, as in {"name":
        // "Corn_Bare", "components": []}, which gives a model that loads but cannot be planted.
        auto write = [&](const std::string& name, bool withCrop) {
            std::ofstream(bundle / (name + ".json"))
                << R"({"name": ")" << name << R"(", "components": [)"
                << (withCrop ? R"({"type": "Crop"})" : "") << "]}";
        };
        write("Corn_Seed", true);
        write("Corn_Grown", true);
        write("Corn_Ripe", true);
        write("Corn_Bare", false);
        // The models are on disk before the fixture starts on their folder.
        Start(root_);
        EntityData_CropsCfg corn;
        corn.ID = 301;
        corn.ProduceType = 2;
        // The stage limits are seconds since planting: a crop begun 1000 seconds ago is past 900
        // and ripe, while one begun 10 seconds ago is below 60 and uses the first model, Prefab.
        corn.GrowthTime = 60;
        corn.MaturityTime = 300;
        corn.RipeningTime = 900;
        corn.GrowthScale = 0.5f;
        corn.MaturityScale = 0.8f;
        corn.RipeningScale = 1.2f;
        corn.RipeningOffsetY = 0.25f;
        corn.Prefab = "Corn_Seed";
        corn.MaturityPrefab = "Corn_Grown";
        corn.RipeningPrefab = "Corn_Ripe";
        // Shares the times and scales of the first row, but its first and ripe models lack the
        // component.
        EntityData_CropsCfg bare = corn;
        bare.ID = 302;
        bare.Prefab = "Corn_Bare";
        bare.RipeningPrefab = "Corn_Bare";
        Tables().Set<EntityData_CropsCfgMgr>({corn, bare}).Load();
    }
    void TearDown() override {
        // The fixture shuts down first, so the folder still exists while anything started on it is
        // being taken down.
        FarmTasksTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    // A field whose block's crop was begun iAgo seconds ago.
    FarmField* FieldBegun(std::int64_t iAgo) {
        FarmField* field = MakeField(glm::vec3(1.0f, 0.0f, 1.0f));
        field->UData->HarvestInfo = std::make_shared<HarvestPointUnit>();
        // The age is set by moving the start into the past, so no test has to wait: with iAgo 1000
        // the crop began 1000 seconds before now.
        field->UData->HarvestInfo->BeginTime = static_cast<int>(TimeUtil::GetTimeStamp() - iAgo);
        return field;
    }
    // Takes the block from the fixture, so iField must come from the latest MakeField or
    // FieldBegun call; otherwise block and field would not belong together.
    std::shared_ptr<PlantTask> Plant(IWorker* iWorker, FarmField* iField, int iCropId) {
        auto d = std::make_shared<PlantTaskData>();
        d->WorkTaskType = WorkTaskType::Plant;
        d->Block = block;
        d->Field = iField;
        d->HouseId = 1001;
        d->CropId = iCropId;
        return Run<PlantTask>(iWorker, d);
    }

    std::filesystem::path root_;
};

TEST_F(PlantTaskTest, ARipeCropLoadsItsRipeningModelAndIsPlantedOnTheField) {
    FarmHand* hand = MakeHand();
    FarmField* field = FieldBegun(1000);
    Plant(hand, field, 301);
    // The model arrives on a later frame.
    EXPECT_EQ(completions, 0);
    StepBy(1.0f / 30.0f, 3);
    ASSERT_EQ(completions, 1);
    Crop* crop = field->Crop();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->GetGameObject()->Name(), "Corn_Ripe");
    EXPECT_EQ(crop->ID(), 301);
    EXPECT_EQ(crop->HouseId(), 1001);
    EXPECT_EQ(crop->GetTransform()->Parent(), field->Origin.Get());
    // Offset and scale must be those of the ripe stage, 0.25 and 1.2, not the 0.5 or 0.8 of the
    // earlier stages.
    EXPECT_FLOAT_EQ(crop->GetTransform()->LocalPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(crop->GetTransform()->LocalScale().x, 1.2f);
    EXPECT_TRUE(crop->IsGrowthStarting);
    // The block is told the stage as well, not just the crop.
    EXPECT_EQ(block->LastReportedStage(), GrowthStage::Ripening);
}

TEST_F(PlantTaskTest, EveryPlantingErrorIsLoggedAndStillEndsTheTask) {
    struct Case {
        const char* what;
        int cropId;
        bool dropField;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"crop id without row", 999, false, "作物ID不存在"},
        {"model without its component", 302, false, "没有挂接脚本(crop)"},
        {"field gone before the load", 301, true, "农田无效或已切换场景"},
    };
    for (const Case& c : cases) {
        completions = 0;
        // A new capture for each case, so the count of 1 below covers that case alone.
        engine::LogCapture log;
        FarmHand* hand = MakeHand();
        FarmField* field = FieldBegun(10);
        Plant(hand, field, c.cropId);
        if (c.dropField) {
            // The field goes after the task has started but before the frames that deliver the
            // model, so the task meets a dead field when the load arrives.
            engine::DestroyImmediate(field->GetGameObject());
        }
        StepBy(1.0f / 30.0f, 3);
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.message), 1) << c.what;
        EXPECT_TRUE(log.Contains("(ID:" + std::to_string(c.cropId) + ")")) << c.what;
        // A model that turns out to have no crop component must not be left behind in the scene.
        EXPECT_EQ(Scene().Find("Corn_Bare"), nullptr) << c.what;
    }
}

TEST_F(PlantTaskTest, ALoadArrivingAfterAnInterruptOrAfterTheWorkerWentPlantsNothing) {
    FarmHand* hand = MakeHand();
    FarmField* field = FieldBegun(10);
    auto task = Plant(hand, field, 301);
    task->Interrupt();
    EXPECT_EQ(completions, 1);
    // The load still arrives during these frames; it must neither plant nor end the task a second
    // time.
    StepBy(1.0f / 30.0f, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(field->Crop(), nullptr);

    completions = 0;
    FarmHand* gone = MakeHand();
    FarmField* other = FieldBegun(10);
    Plant(gone, other, 301);
    engine::DestroyImmediate(gone->GetGameObject());
    StepBy(1.0f / 30.0f, 3);
    // Unlike the interruption, a destroyed worker gives no completion at all.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->Crop(), nullptr);
}

}  // namespace
}  // namespace hx::test
