// The worker factory's normal workers: re-creation of the used board slots one after another
// with the builder first, cancelled by ReleaseAll; a drop from the board with its speed-up; the
// call back of a token; bad slots; and the registry order with a freed place reused. The special
// guests' workers: made once per guest, refused for a locked guest or a bad row, looked up by
// role and id, released by guest id, and re-made for the loaded house one after another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "engine/base/Log.h"
#include "merge/MergeController.h"
#include "tests/tasks/StationFixture.h"

namespace hx::test {
namespace {

// Each test fills the save's item board, loads a house, moves time forward in set steps and reads
// the worker factory's registry back. The board must be filled before the house loads, because
// loading schedules one creation for a used slot and later steps carry it out. Drops and
// call-backs go through the merge controller, while guests' workers are asked for at the factory
// directly. The factory, the save data and the task manager are singletons shared by these calls,
// so a check depends on the steps and releases before it.
class WorkersFactoryTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        SetTables({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)});
    }
    // The board with the slots (index -> item id) used and the rest empty.
    void Board(const std::map<int, int>& used, int size = 6) {
        WarPlatformInfo* board = Data().GetMergeItemsInfo();
        ASSERT_NE(board, nullptr);
        // The whole list is replaced, so a second call in the same test, as in the boost loop,
        // keeps nothing of the first board.
        board->unitInfoList.assign(static_cast<std::size_t>(size), PlatformUnitInfo{});
        for (int i = 0; i < size; ++i) {
            board->unitInfoList[static_cast<std::size_t>(i)].Index = i;
        }
        // The keys must lie in 0 to size - 1, since the list is indexed without a bounds check.
        for (const auto& [slot, id] : used) {
            board->unitInfoList[static_cast<std::size_t>(slot)].ItemId = id;
            board->unitInfoList[static_cast<std::size_t>(slot)].State = PlatformUnitState::Used;
        }
    }
    // The merge indexes come in registry order, unsorted, so a comparison also checks which place
    // each worker took. The builder fails the cast and is left out: the first test counts four
    // workers but three slots.
    static std::vector<int> Slots() {
        std::vector<int> out;
        for (IWorker* w : WorkersFactory::Instance().Workers()) {
            if (auto* man = dynamic_cast<WorkMan*>(w)) {
                out.push_back(man->MergeIndex);
            }
        }
        return out;
    }
};

TEST_F(WorkersFactoryTest, UsedSlotsAreMadeHalfASecondPerSlotApartAfterTheBuilder) {
    Board({{0, 1001}, {3, 1001}, {4, 1002}});
    ASSERT_NE(LoadHouse(), nullptr);
    WorkersFactory& factory = WorkersFactory::Instance();
    EXPECT_NE(factory.Player.Get(), nullptr);
    // Slot 0 is due at once: it comes on the first routine phase.
    Step();
    EXPECT_EQ(Slots(), (std::vector<int>{0}));
    // Empty slots take up time too: slot 3 is due at 3 x 0.5 = 1.5 s, so 1.4 s is still too early.
    StepBy(1.4f);
    EXPECT_EQ(Slots(), (std::vector<int>{0}));
    // About 1.6 s in all, which is past 1.5 s for slot 3 but short of the 2.0 s of slot 4.
    StepBy(0.2f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 3}));
    StepBy(0.5f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 4}));
    // The builder was registered first, and it is the only builder.
    const std::vector<IWorker*> workers = factory.Workers();
    // Three used slots and the builder. The assertion must be fatal, because front() on an empty
    // list is undefined.
    ASSERT_EQ(workers.size(), 4u);
    EXPECT_TRUE(workers.front()->IsPlayer());
    EXPECT_EQ(std::count_if(workers.begin(), workers.end(),
                            [](const IWorker* w) { return w->IsPlayer(); }),
              1);
}

TEST_F(WorkersFactoryTest, ReleaseAllCancelsTheCreationsStillPending) {
    Board({{0, 1001}, {3, 1001}, {4, 1002}});
    ASSERT_NE(LoadHouse(), nullptr);
    Step();
    // Slot 0's worker exists by now and slots 3 and 4 are pending, so both the release and the
    // cancelling are put to the test.
    WorkersFactory::Instance().ReleaseAll();
    // Six steps of 0.5 s make 3 s, well past the 2.0 s at which slot 4 would have come.
    StepBy(0.5f, 6);
    EXPECT_TRUE(Slots().empty());
}

TEST_F(WorkersFactoryTest, ADroppedWorkerRunsFourTimesAsFastThenTheBoostRate) {
    // Both passes share one test, so each has to put back whatever would change the next one.
    for (bool boost : {false, true}) {
        Board({{1, 1001}});
        ASSERT_NE(LoadHouse(), nullptr);
        // Slot 1 is due only at 0.5 s, so its creation is still pending after this 0.1 s.
        StepBy(0.1f);
        // Cancels that pending creation; otherwise the load could make a worker for slot 1 besides
        // the one that comes from the drop.
        WorkersFactory::Instance().ReleaseAll();
        WorkersFactory::Instance().Init();
        if (boost) {
            BuffController::AddSpeedUp(180);
        }
        MergeController::UseItem(1, true, glm::vec2(10.0f, 10.0f));
        WorkMan* man = WorkersFactory::Instance().GetNormalWorkerByMergeIndex(1);
        ASSERT_NE(man, nullptr);
        // The rate is 4 right after the drop in both passes: a running boost does not multiply it
        // to 6.
        EXPECT_FLOAT_EQ(man->MoveSpeedRate(), 4.0f);
        // Sixteen steps of 0.1 s make 1.6 s, by which time the drop's own speed-up has run out and
        // the lasting rate shows.
        StepBy(0.1f, 16);
        EXPECT_FLOAT_EQ(man->MoveSpeedRate(), boost ? 1.5f : 1.0f) << boost;
        // The boost is kept in the save data, which is a singleton, so it is cleared here and does
        // not outlast the pass.
        GameDataManager::Instance().GetGameData().playerInfo.SpeedUpTime = 0;
    }
}

TEST_F(WorkersFactoryTest, TakingATokenBackReleasesItsWorkerOnceTheTasksAreGone) {
    Board({{0, 1001}, {1, 1001}});
    ASSERT_NE(LoadHouse(), nullptr);
    // 1.2 s in two steps covers slot 1, due at 0.5 s, so both workers stand before one is called
    // back.
    StepBy(0.6f, 2);
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1}));
    // With false as its second argument the call takes the token back to the board; with true it
    // drops the token into the house.
    MergeController::UseItem(0, false, glm::vec2(0.0f));
    // The release is not expected within the call itself: the worker goes once its tasks are gone,
    // which these short steps allow for.
    StepBy(0.05f, 3);
    EXPECT_EQ(Slots(), (std::vector<int>{1}));
    // The freed place is taken by the next worker made.
    MergeController::UseItem(0, true, glm::vec2(0.0f));
    // The order is the point: a worker added at the end of the registry would give {1, 0}.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1}));
}

// A token called back while its worker walks out to a station or back to the queue: the walk
// ends at once, its task leaves the task manager with the worker, and nothing of it is updated
// afterwards.
class WalkCallBackTest : public WorkersFactoryTest,
                         public ::testing::WithParamInterface<WorkTaskType> {};

TEST_P(WalkCallBackTest, AWorkerCalledBackWhileItWalksLeavesNoTaskBehind) {
    const WorkTaskType walk = GetParam();
    FinishTutorial();
    Board({{0, 1002}});
    ASSERT_NE(LoadHouse(), nullptr);
    NormalTaskManger& tasks = NormalTaskManger::Instance();
    bool walking = false;
    // At most 3600 frames of 1/30 s, or 120 s of game time, and the loop stops at the first frame
    // that shows the wanted walk.
    for (int i = 0; i < 30 * 120 && !walking; ++i) {
        StepBy(1.0f / 30.0f);
        WorkMan* man = WorkersFactory::Instance().GetNormalWorkerByMergeIndex(0);
        // The worker is missing until its creation is due and may be between tasks, so both
        // pointers are tested before the type is read.
        walking = man != nullptr && man->CurTask() != nullptr && man->CurTask()->Type() == walk;
    }
    // Without this the test would pass for a worker that was never called back in the middle of a
    // walk.
    ASSERT_TRUE(walking) << WorkTaskTypeName(walk);
    // The zero expected at the end means something only if at least one task is registered now.
    ASSERT_GT(tasks.TaskCount(), 0u);
    MergeController::UseItem(0, false, glm::vec2(0.0f));
    // One second of further frames, in which a task left behind would still be updated and
    // counted.
    StepBy(1.0f / 30.0f, 30);
    EXPECT_EQ(WorkersFactory::Instance().GetNormalWorkerByMergeIndex(0), nullptr);
    EXPECT_EQ(tasks.TaskCount(), 0u) << WorkTaskTypeName(walk);
}

// The task's name becomes part of the test's name, so it may hold only letters, digits and
// underscores, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Walks, WalkCallBackTest,
                         ::testing::Values(WorkTaskType::SetOut, WorkTaskType::Return),
                         [](const auto& info) { return WorkTaskTypeName(info.param); });

TEST_F(WorkersFactoryTest, BadSlotsAndUnknownItemsAreLoggedAndMakeNoWorker) {
    Board({{0, 4242}});
    ASSERT_NE(LoadHouse(), nullptr);
    // Slot 0 is due at once, so its creation is tried within these steps and fails on the unknown
    // item.
    StepBy(0.1f, 2);
    EXPECT_TRUE(Slots().empty());
    WorkersFactory& factory = WorkersFactory::Instance();
    struct Case {
        const char* what;
        EventArgs args;
    };
    // The board has six slots, 0 to 5, so 99 and -1 both fall outside it. Slot 0 exists but still
    // holds item 4242. The last two cases fail on the arguments themselves, before a slot can be
    // looked up.
    const std::vector<Case> cases = {
        {"slot past the board", {EventArg(99), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"negative slot", {EventArg(-1), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"unknown item", {EventArg(0), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"slot not a number", {EventArg("zero"), EventArg(true)}},
        {"no arguments", {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that an error logged by one case cannot satisfy the
        // next.
        engine::LogCapture log;
        factory.OnUseItem(c.args);
        EXPECT_TRUE(Slots().empty()) << c.what;
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << c.what;
    }
}

TEST_F(WorkersFactoryTest, ATokenDroppedOnAFinishedHouseGoesBackToTheBoard) {
    Board({{2, 1001}});
    // The slot is set back to idle before the load, so the load itself has no worker to make and
    // the later drop is the only source of one.
    Data().GetMergeItemsInfo()->unitInfoList[2].State = PlatformUnitState::Idle;
    ASSERT_NE(LoadHouse(1000), nullptr);
    WorkersFactory::Instance().ReleaseAll();
    MergeController::UseItem(2, true, glm::vec2(5.0f, 5.0f));
    // Two seconds are longer than slot 2's creation delay of 1 s, so a worker that came late would
    // be seen too.
    StepBy(0.5f, 4);
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(Data().GetMergeItemsInfo()->unitInfoList[2].State, PlatformUnitState::Idle);
}

// The shipped assets, with special-worker templates of the test's own beside them.
class SpecialWorkersTest : public WorkersFactoryTest {
  protected:
    // The supporters' role as a plain number, cast to WorkerType wherever a row or a saved record
    // needs it.
    static constexpr int kSupporter = 4;

    void SetUp() override {
        WorkersFactoryTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        root_ =
            std::filesystem::temp_directory_path() / ("hx_special_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id must go first, because
        // create_symlink throws when the link already exists.
        std::filesystem::remove_all(root_);
        const std::filesystem::path shipped = HALVORNIX_ASSETS_DIR;
        std::filesystem::create_directories(root_ / "bundles");
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            // "bundles" is not linked as a whole: files written below such a link would land in
            // the shipped folder.
            if (entry.path().filename() != "bundles") {
                std::filesystem::create_symlink(entry.path(), root_ / entry.path().filename());
            }
        }
        // The special workers' bundle is a folder of its own holding links to the shipped
        // templates, so the test's templates never land in the shipped folder (where test
        // processes running at the same time would read each other's half-written files).
        const std::filesystem::path own = root_ / "bundles" / SpecialWorker::kBundle;
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "bundles")) {
            if (entry.path().filename() != SpecialWorker::kBundle) {
                std::filesystem::create_symlink(entry.path(),
                                                root_ / "bundles" / entry.path().filename());
            }
        }
        std::filesystem::create_directories(own);
        // The shipped assets may lack this bundle, and a directory_iterator over a missing folder
        // throws.
        if (std::filesystem::is_directory(shipped / "bundles" / SpecialWorker::kBundle)) {
            for (const auto& entry : std::filesystem::directory_iterator(shipped / "bundles" /
                                                                         SpecialWorker::kBundle)) {
                std::filesystem::create_symlink(entry.path(), own / entry.path().filename());
            }
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Start reads the folder.
        std::ofstream(own / "Guest_Walker.json")
            << R"({"name": "Guest_Walker", "components": [{"type": "SpecialWorker"}],
                  "children": [{"name": "model"}]})";
        // This template has no component at all, which guest 2103 needs for its refusal.
        std::ofstream(own / "Guest_Bare.json") << R"({"name": "Guest_Bare"})";
        // Start comes after the files are written and before the tables are set, so that the
        // tables set below belong to the app running on this folder.
        Start(root_);
        // Rows 2001 to 2006 share one working template and differ in role. The three rows from
        // 2101 on are broken on purpose: no template name, a name without a file, and a template
        // without the component.
        const std::vector<EntityData_SpecialGuestInfoCfg> rows = {
            Guest(2001, WorkerType::Farmer, "Guest_Walker"),
            Guest(2002, static_cast<WorkerType>(kSupporter), "Guest_Walker"),
            Guest(2003, static_cast<WorkerType>(kSupporter), "Guest_Walker"),
            Guest(2004, WorkerType::Passenger, "Guest_Walker"),
            Guest(2005, static_cast<WorkerType>(kSupporter), "Guest_Walker"),
            Guest(2006, WorkerType::Fisher, "Guest_Walker"),
            Guest(2101, static_cast<WorkerType>(kSupporter), ""),
            Guest(2102, static_cast<WorkerType>(kSupporter), "Guest_Missing"),
            Guest(2103, static_cast<WorkerType>(kSupporter), "Guest_Bare"),
        };
        SetTables({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)}, {2, 4}, {30, 60},
                  [&rows](Tables& t) { t.Set<EntityData_SpecialGuestInfoCfgMgr>(rows); });
    }
    // The base class shuts down first, while the folder still exists. Removing the tree deletes
    // the links themselves and does not follow them, so the shipped files stay.
    void TearDown() override {
        WorkersFactoryTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    static EntityData_SpecialGuestInfoCfg Guest(int iId, WorkerType iType,
                                                const std::string& iPrefab) {
        EntityData_SpecialGuestInfoCfg r;
        r.ID = iId;
        r.Type = static_cast<int>(iType);
        r.PrefabName = iPrefab;
        r.RelevantID = 301;
        return r;
    }
    // The guest's saved record: unlocked, working at the house with that role.
    static GuestInfo& Unlocked(int iId, int iHouse, WorkerType iRole) {
        // The id must be one of the guest table's rows, because the record is used without a null
        // check.
        GuestInfo* g = SpecialGuestInfo::GetDataById(iId);
        g->Lock(false);
        g->WorkHouseId(iHouse);
        g->WorkType(iRole);
        // Returned by reference so that a test can go on changing the record, as with WorkIndex(3)
        // for guest 2002.
        return *g;
    }
    static std::vector<int> SpecialIds() {
        std::vector<int> out;
        for (IWorker* w : WorkersFactory::Instance().Workers()) {
            if (w->IsSpecialWorker()) {
                out.push_back(w->ID());
            }
        }
        return out;
    }

    std::filesystem::path root_;
};

TEST_F(SpecialWorkersTest, AGuestsWorkerIsMadeOnceAndALockedGuestOfThePlayersOwnGetsNone) {
    WorkersFactory& factory = WorkersFactory::Instance();
    factory.Init();
    Unlocked(2002, 1001, static_cast<WorkerType>(kSupporter));
    SpecialWorker* worker = factory.CreateSpecialWorkerById(2002, glm::vec3(1, 0, 2), -1, true);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->ID(), 2002);
    EXPECT_EQ(worker->RelevantID(), 301);
    EXPECT_TRUE(worker->IsSpecialWorker());
    EXPECT_FLOAT_EQ(worker->BaseMoveSpeed(), 2.0f);
    EXPECT_TRUE(worker->IsAborigine);
    EXPECT_EQ(worker->GetTransform()->Position(), glm::vec3(1, 0, 2));
    // A second request for a guest who already has a worker returns that same worker, whatever
    // position is passed.
    EXPECT_EQ(factory.CreateSpecialWorkerById(2002, glm::vec3(0.0f), -1, true), worker);
    EXPECT_EQ(SpecialIds(), (std::vector<int>{2002}));

    engine::LogCapture log;
    // Guest 2003 was never unlocked, and the last argument, true, marks the guest as the player's
    // own, so the lock counts.
    EXPECT_EQ(factory.CreateSpecialWorkerById(2003, glm::vec3(0.0f), -1, true), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "渔夫尚未解锁!!(id:2003)"), 1);
    // Somebody else's guest is not held to the lock.
    EXPECT_NE(factory.CreateSpecialWorkerById(2003, glm::vec3(0.0f), -1, false), nullptr);
    // There is no row 9999, so even a request that skips the lock gets nothing.
    EXPECT_EQ(factory.CreateSpecialWorkerById(9999, glm::vec3(0.0f), -1, false), nullptr);
}

TEST_F(SpecialWorkersTest, BadRowsAndTemplatesAreLoggedMakeNoWorkerAndLeaveNoInstance) {
    WorkersFactory& factory = WorkersFactory::Instance();
    factory.Init();
    struct Case {
        int id;
        const char* message;
    };
    // Each id stops at a later or different step: no name in the row, no template for the name, no
    // component on the template, and no row at all.
    const std::vector<Case> cases = {
        {2101, "The model name is null or invalid!!(ID:2101)"},
        {2102, "LoadSync Failed!!(ID:2102 Model:Guest_Missing)"},
        {2103, "There is no component named SpecialWorker in this prefab!!(ID:2103"},
        {4242, "CreateSpecialWorker():Failed!!(ID:4242)"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(factory.CreateSpecialWorker(nullptr, c.id, glm::vec3(0.0f), 5.0f, false), nullptr)
            << c.id;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.message), 1) << c.id;
    }
    // Guest 2103's template does load, so this is the case that could leave an object behind in
    // the scene.
    EXPECT_EQ(Scene().Find("Guest_Bare"), nullptr);
    // No house is loaded here, so not even a builder is registered and the count must be exactly
    // zero.
    EXPECT_EQ(factory.WorkerCount(), 0u);
}

TEST_F(SpecialWorkersTest, LookupsByRoleAndIdWalkTheRegistryInOrder) {
    Board({{0, 1001}});
    ASSERT_NE(LoadHouse(), nullptr);
    StepBy(0.1f, 2);
    WorkersFactory& factory = WorkersFactory::Instance();
    SpecialWorker* farmer = factory.CreateSpecialWorker(nullptr, 2001, glm::vec3(0.0f), 5, false);
    SpecialWorker* fisher = factory.CreateSpecialWorker(nullptr, 2006, glm::vec3(0.0f), 5, false);
    ASSERT_NE(farmer, nullptr);
    ASSERT_NE(fisher, nullptr);
    // An id of -1 accepts any guest of the role, whereas a real id must match as well.
    EXPECT_EQ(factory.GetFarmerById(-1), farmer);
    EXPECT_EQ(factory.GetFarmerById(2001), farmer);
    // Guest 2006 has a worker, but as a fisher, so the role rules it out.
    EXPECT_EQ(factory.GetFarmerById(2006), nullptr);
    EXPECT_EQ(factory.GetFisherById(-1), fisher);
    SpecialWorker* found = nullptr;
    EXPECT_TRUE(factory.IsSpecialWorkerExist(2006, found));
    EXPECT_EQ(found, fisher);
    // 1001 is the normal worker's row id. The lookup skips that worker and also resets the out
    // parameter, which still pointed at the fisher.
    EXPECT_FALSE(factory.IsSpecialWorkerExist(1001, found));
    EXPECT_EQ(found, nullptr);
    // Alive also matches a normal worker by its row id.
    EXPECT_TRUE(factory.IsWorkerAlive(1001));
    EXPECT_TRUE(factory.IsWorkerAlive(2001));
    // Guest 2005 has a row in the table but no worker was made for it; a row alone does not count
    // as alive.
    EXPECT_FALSE(factory.IsWorkerAlive(2005));
}

TEST_F(SpecialWorkersTest, ReleasingByGuestIdReleasesAndUnregistersItsWorker) {
    WorkersFactory& factory = WorkersFactory::Instance();
    factory.Init();
    SpecialWorker* farmer = factory.CreateSpecialWorker(nullptr, 2001, glm::vec3(0.0f), 5, false);
    ASSERT_NE(farmer, nullptr);
    // The handle does not keep the worker alive and reads null once it is destroyed, where the raw
    // pointer would dangle.
    engine::Handle<SpecialWorker> handle(farmer);
    // Another guest's id must leave the farmer registered.
    factory.ReleaseSpecialWorkersById(2006);
    EXPECT_EQ(factory.WorkerCount(), 1u);
    factory.ReleaseSpecialWorkersById(2001);
    EXPECT_EQ(factory.WorkerCount(), 0u);
    EXPECT_FALSE(factory.IsWorkerAlive(2001));
    // The registry is already empty before this step; the object itself is checked only after a
    // frame has passed.
    Step();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(SpecialWorkersTest, TheHousesSupportersAreRemadeOneEveryTurnOfPointFourSeconds) {
    Unlocked(2001, 1001, WorkerType::Farmer);
    // A work index other than -1, so that the reset at the creation can be seen.
    Unlocked(2002, 1001, static_cast<WorkerType>(kSupporter)).WorkIndex(3);
    // This supporter works at another house, so she gets no turn at house 1001.
    Unlocked(2003, 1002, static_cast<WorkerType>(kSupporter));
    Unlocked(2004, 1001, WorkerType::Passenger);
    Unlocked(2005, 1001, static_cast<WorkerType>(kSupporter));
    ASSERT_NE(LoadHouse(), nullptr);
    WorkersFactory& factory = WorkersFactory::Instance();
    // Loading the house may have left creations of its own pending, so only the difference is
    // compared below.
    const std::size_t pending = factory.PendingCreationCount();
    factory.CreateAllSpecialWorkers(-1);
    // The farmer takes the first turn without being made here; the tourist takes none.
    EXPECT_EQ(factory.PendingCreationCount(), pending + 3);
    // The first turn, at 0 s, belongs to the farmer, so nobody appears. Guest 2002 follows at 0.4
    // s and guest 2005 at 0.8 s.
    Step();
    EXPECT_TRUE(SpecialIds().empty());
    StepBy(0.4f);
    EXPECT_EQ(SpecialIds(), (std::vector<int>{2002}));
    EXPECT_EQ(SpecialGuestInfo::GetDataById(2002)->WorkIndex(), -1);
    StepBy(0.4f);
    EXPECT_EQ(SpecialIds(), (std::vector<int>{2002, 2005}));
}

TEST_F(SpecialWorkersTest, ReleaseAllCancelsTheSupportersStillPending) {
    Unlocked(2002, 1001, static_cast<WorkerType>(kSupporter));
    Unlocked(2005, 1001, static_cast<WorkerType>(kSupporter));
    ASSERT_NE(LoadHouse(), nullptr);
    WorkersFactory::Instance().CreateAllSpecialWorkers(-1);
    // Released before a single step, so both supporters are still waiting for their turn.
    WorkersFactory::Instance().ReleaseAll();
    StepBy(0.5f, 4);
    EXPECT_TRUE(SpecialIds().empty());
}

}  // namespace
}  // namespace hx::test
