// The tutorial engine over a step table of the test's own, in a headless app with the panel
// manager: the group order and waits, saved progress and resuming, the board gate, the
// start conditions and the legacy store keys. Frames are stepped; no clock is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/template/ComponentRegistry.h"
#include "merge/MergeController.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "tests/core/ResetGameSingletons.h"
#include "tests/progression/GuideTable.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// A panel that stands for a step of its own: over once the test says so.
class StepPanel : public Panel, public IGuideChecker {
  public:
    // While this stays false the panel keeps its group waiting. A test sets it through PanelOf,
    // and the change counts at once because CheckGuideStepEnd reads the field on each call.
    bool done = false;
    bool CheckGuideStepEnd() override { return done; }
};
// A panel that is no checker.
class QuietPanel : public Panel {};

// The parent folders come first because an ofstream does not create them; the write would fail
// without a word and the panel would have no template.
void WriteFile(const fs::path& iPath, const std::string& iText) {
    fs::create_directories(iPath.parent_path());
    std::ofstream(iPath) << iText;
}

// Builds a template with a single object. Both strings go into the JSON unescaped, so neither may
// hold a quote or a backslash. The type must be a name registered in SetUpTestSuite:
// Layout("PanelA", "GuideTestStepPanel") gives an object named PanelA with a RectTransform and a
// StepPanel.
std::string Layout(const std::string& iName, const std::string& iType) {
    return R"({"name": ")" + iName + R"(", "components": [{"type": "RectTransform"}, {"type": ")" +
           iType + R"("}]})";
}

// Cells of one table row (see GuideRow).
GuideRow Row(int iId, const std::string& iModule, int iSeq, bool iNeedSave,
             const std::string& iKind, const std::string& iParam,
             const std::string& iOperate = "") {
    // The module name fills both the second and the third cell, and the fourth, which holds a
    // step's end event, stays empty. Row(3, "portal", 2, true, "sendMsg", "MsgB") gives 3, portal,
    // portal, empty, 2, 1, sendMsg, MsgB, empty.
    return {std::to_string(iId),   iModule, iModule, "",      std::to_string(iSeq),
            iNeedSave ? "1" : "0", iKind,   iParam,  iOperate};
}

class GuideManagerTest : public ::testing::Test {
  protected:
    // Runs once for the suite. The registered names are the ones SetUp writes into the templates,
    // so a renamed type has to change in both places.
    static void SetUpTestSuite() {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<StepPanel>("GuideTestStepPanel");
        registry.Register<QuietPanel>("GuideTestQuietPanel");
    }

    // The order matters: old singletons go first, the assets lie on disk before the app is built
    // over them, and the listeners come last, on the bus that the test goes on to use.
    void SetUp() override {
        ResetGameSingletons();
        // The process id and the test name keep runs side by side out of each other's folders.
        // What an earlier process with the same id left behind is deleted next; copy_file below
        // would throw on a file that already exists.
        root = fs::temp_directory_path() /
               ("hx-guide-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        const fs::path assets = root / "assets";
        fs::create_directories(assets / "resources");
        fs::copy_file(fs::path(HALVORNIX_SOURCE_DIR) / "content/ui/UIRoot.json",
                      assets / "resources/UIRoot.json");
        // The overlays stand in as plain checker panels under their names.
        for (const char* name : {"PanelA", "PanelB", "PanelC", "UIGuideLayer", "UIOnlyLook"}) {
            // The folder name comes from the manager's own rule, so the files lie where the panel
            // manager looks for them even if that rule changes.
            WriteFile(assets / "bundles" / UIManager::PanelBundleName(name) /
                          (std::string(name) + ".json"),
                      Layout(name, "GuideTestStepPanel"));
        }
        WriteFile(assets / "bundles" / UIManager::PanelBundleName("Quiet") / "Quiet.json",
                  Layout("Quiet", "GuideTestQuietPanel"));
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = (assets).string();
        options.dataDir = (root / "data").string();
        app = std::make_unique<engine::App>(options);
        runtime = std::make_unique<engine::Runtime>(*app);
        // Building the runtime has to bring up the panel manager. The tests look panels up through
        // it, so the setup stops here when it is missing.
        ASSERT_NE(UIManager::Instance(), nullptr);
        MergeController::Instance();  // the board listens to the gate

        EventListenerManager& bus = EventListenerManager::Instance();
        for (const char* name : {"MsgA", "MsgB", "MsgC", "MsgD"}) {
            // The name is captured by value because the loop variable changes; it points to a
            // string literal, which outlives the callback.
            bus.AddEventListener(name, this, [this, name] { heard.emplace_back(name); });
        }
        // Completion goes into the same list as the messages, so a test can compare their order in
        // one step. An event without arguments is recorded as "complete:" and does not read a[0].
        bus.AddEventListener(ListenerType::OnGuideComplete, this, [this](const EventArgs& a) {
            heard.push_back(
                Format("complete:{0}", a.empty() ? std::string() : a[0].Get<std::string>()));
        });
        // Counted apart from the heard list, since the event may come more than once in a run and
        // would blur the expected order of messages.
        bus.AddEventListener(ListenerType::OnCleanPlatformItemOperation, this,
                             [this] { ++cleans; });
        bus.AddEventListener(ListenerType::OnForceStopGuide, this, [this] { ++forced; });
    }
    // The listeners go first because their callbacks write to this fixture. The runtime holds the
    // app by reference and so ends before it, and the folder is deleted last, once nothing works
    // on it.
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        runtime.reset();
        app.reset();
        ResetGameSingletons();
        engine::AssetManager::Instance().Reset();
        fs::remove_all(root);
    }

    // A frame is a fixed 1/30 s, so waits depend on the number of frames and not on the speed of
    // the machine.
    void Step(int iFrames = 1) {
        for (int i = 0; i < iFrames; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    // The limit is in frames: the default 120 make 4 s of game time. The condition is tested
    // before each frame, so one that already holds costs no step, and once more after the last
    // frame.
    bool StepUntil(const std::function<bool()>& iDone, int iFrames = 120) {
        for (int i = 0; i < iFrames; ++i) {
            if (iDone()) {
                return true;
            }
            Step();
        }
        return iDone();
    }
    static GuideManager& Guide() { return GuideManager::Instance(); }
    // Tests ask IsPlayingModule right after this with no frame between, so they rely on the module
    // starting inside the trigger.
    static void Raise(const std::string& iModule) {
        EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {iModule});
    }
    // Null means either that the panel is not there or that it is no StepPanel. For "Quiet" it is
    // null even while the panel is open, so that one is looked up through UIMgr.
    static StepPanel* PanelOf(const std::string& iName) {
        return dynamic_cast<StepPanel*>(UIMgr::GetPanel(iName));
    }
    // The "tutorial_step" payloads logged so far.
    static std::vector<std::string> StepsLogged() {
        // The log keeps growing until QelSdk::Reset, so a test that plays several cases in one
        // body has to reset it between them.
        std::vector<std::string> out;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            if (name == "tutorial_step") {
                out.push_back(payload.type);
            }
        }
        return out;
    }
    // Loads the rows and builds the modules over an empty progress record.
    static void Table(const std::vector<GuideRow>& iRows) {
        // The record is emptied before Init, so the modules are built without progress. A test
        // that needs saved progress writes it after this call.
        LoadGuideTable(iRows);
        Guide().GuideInfo = {};
        Guide().Init();
    }
    // True as soon as the module is not playing, which also holds for one that never started.
    // Callers therefore raise it first and then check the record or the heard list.
    bool Finished(const std::string& iModule) {
        return StepUntil([iModule] { return !Guide().IsPlayingModule(iModule); });
    }

    fs::path root;
    // Declared before the runtime: members are destroyed in reverse order, so the runtime goes
    // first even if TearDown did not run.
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Runtime> runtime;
    // Messages and completions in order of arrival. Tests clear it before a second run.
    std::vector<std::string> heard;
    int cleans = 0;
    // Counts forced stops; a test sets it back to zero right before the stop it wants to measure.
    int forced = 0;
};

TEST_F(GuideManagerTest, GroupsRunInStepOrderEachWaitingForItsPanelsAndLoggingOnce) {
    // Table order differs from group order; rows of one group are shown together.
    Table({Row(1, "gamestart", 2, false, "openPanel", "PanelB"),
           Row(2, "gamestart", 1, false, "openPanel", "PanelA"),
           Row(3, "gamestart", 1, false, "sendMsg", "MsgA"),
           Row(4, "gamestart", 3, true, "sendMsg", "MsgC")});
    const std::vector<EntityData_GuideCfg>& units = Guide().Modules().at("gamestart").unitList;
    ASSERT_EQ(units.size(), 4u);
    // Units are sorted by step, and rows of equal step keep their table order. Rows 2 and 3 take
    // positions 0 and 1, row 1 position 2 and row 4 position 3. Guide_DoingStep, GetNextStep and
    // the logged names count these positions, not row ids or step numbers.
    EXPECT_EQ(units[0].ID, 2);
    EXPECT_EQ(units[1].ID, 3);
    EXPECT_EQ(units[2].ID, 1);

    Raise("gamestart");
    EXPECT_TRUE(Guide().IsPlayingModule("gamestart"));
    EXPECT_TRUE(Guide().ISAnyGuidePlaying());
    EXPECT_EQ(Guide().GetCurrentModule(), "gamestart");
    // Position 1 is the last unit of the first group, so by then both its units have been shown.
    ASSERT_TRUE(StepUntil([] {
        return Guide().IsModuleStart("gamestart") &&
               Guide().GuideInfo.Guide_DoingStep.at("gamestart") == 1;
    }));
    EXPECT_EQ(heard, std::vector<std::string>{"MsgA"});
    Step(5);
    // The first group waits on PanelA; its last unit does not wait to be saved.
    EXPECT_EQ(UIMgr::GetPanel("PanelB"), nullptr);
    // Row 3 at position 1 has no need-save mark, so its progress is recorded as soon as the group
    // is shown: 1 is complete and the next step is 2, although PanelA still waits. The log entry
    // comes only after the wait.
    EXPECT_EQ(Guide().GetNextStep("gamestart"), 2);
    EXPECT_TRUE(StepsLogged().empty());
    EXPECT_FALSE(Guide().HasCurStepClear());
    ASSERT_NE(PanelOf("PanelA"), nullptr);
    PanelOf("PanelA")->done = true;
    // Asked without stepping a frame: the answer comes from the checkers at the time of the call.
    EXPECT_TRUE(Guide().HasCurStepClear());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("PanelB") != nullptr; }));
    EXPECT_EQ(StepsLogged(), std::vector<std::string>{"gamestart_1"});

    // A closed and destroyed checker counts as done.
    UIMgr::ClosePanel("PanelB");
    ASSERT_TRUE(Finished("gamestart"));
    // One entry per group, named after the position of its last unit: positions 0 and 1 give
    // gamestart_1, position 2 gives gamestart_2 and position 3 gives gamestart_3.
    EXPECT_EQ(StepsLogged(),
              (std::vector<std::string>{"gamestart_1", "gamestart_2", "gamestart_3"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"MsgA", "MsgC", "complete:gamestart"}));
    EXPECT_TRUE(Guide().IsCompleteModule("gamestart"));
    EXPECT_TRUE(Guide().IsCompleteStep("gamestart", 3));
    EXPECT_EQ(Guide().GetCurrentModule(), "");
    EXPECT_FALSE(Guide().ISAnyGuidePlaying());

    // A completed module never runs again.
    heard.clear();
    Raise("gamestart");
    EXPECT_FALSE(Guide().ISAnyGuidePlaying());
    Step(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GuideManagerTest, QuitWhileAGroupWaitsResumesAfterItOrAtItsFirstUnitByNeedSave) {
    struct Case {
        // Goes to the last unit of the first group, the one that decides when that group's
        // progress is recorded.
        bool needSave;
        int nextStep;          // after the quit
        bool panelOpensAgain;  // on the next run
    };
    // Without the mark position 1 is recorded while the panel is still open, so the next run
    // starts at position 2 and leaves the panel closed. With it nothing is recorded before the
    // wait ends, so the next run starts at position 0 and opens the panel again.
    for (const Case& c : {Case{false, 2, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(c.needSave);
        Table({Row(1, "portal", 1, false, "sendMsg", "MsgA"),
               Row(2, "portal", 1, c.needSave, "openPanel", "PanelA"),
               Row(3, "portal", 2, false, "sendMsg", "MsgB")});
        heard.clear();
        Raise("portal");
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("PanelA") != nullptr; }));
        Step(3);
        // The game quits: the sequences stop, the record is what the save holds.
        forced = 0;
        // Stopping raises OnForceStopGuide once and clears the playing state, but leaves the
        // progress record to be saved.
        Guide().StopGuideRoutines();
        EXPECT_EQ(forced, 1);
        EXPECT_FALSE(Guide().ISAnyGuidePlaying());
        // A copy by value, because ResetInstance below discards the manager that holds the
        // original.
        const hx::GuideInfo saved = Guide().GuideInfo;
        // Closed only after the sequences have stopped: a closed checker counts as done, and a
        // running group would move on and change its record.
        UIMgr::ClosePanel("PanelA");
        Step(2);
        GuideManager::ResetInstance();
        Guide().GuideInfo = saved;
        Guide().Init();
        EXPECT_EQ(Guide().GetNextStep("portal"), c.nextStep);
        // The started mark comes back with the record, so the module counts as begun though this
        // manager has not run it yet.
        EXPECT_TRUE(Guide().IsModuleStart("portal"));
        EXPECT_FALSE(Guide().IsCompleteModule("portal"));

        heard.clear();
        Raise("portal");
        // A few frames give the panel time to open in the one case, and in the other would reveal
        // one that opened by mistake.
        Step(4);
        EXPECT_EQ(UIMgr::GetPanel("PanelA") != nullptr, c.panelOpensAgain);
        if (c.panelOpensAgain) {
            PanelOf("PanelA")->done = true;
        }
        ASSERT_TRUE(Finished("portal"));
        // MsgA is heard again either way: shown again with its group, or, resumed after the
        // group, sent again first for what it sets up.
        EXPECT_EQ(heard, (std::vector<std::string>{"MsgA", "MsgB", "complete:portal"}));
        // Both cases share one app. A panel left open would satisfy the next case's wait for
        // PanelA at once.
        UIMgr::ClosePanel("PanelA");
        Step(2);
    }
}

TEST_F(GuideManagerTest, ASavedNextStepAtOrPastTheEndCompletesOrLogsTheLastGroupAgain) {
    struct Case {
        int savedComplete;  // Guide_CompleteStep before the start
        std::vector<std::string> logged;
        std::vector<std::string> heard;
    };
    // The next step is the saved value plus one, and there are two units. 5 gives 6, past the end,
    // so nothing is logged. 1 gives 2, the count, so the last group is logged again but its
    // message is not sent. 0 gives 1, the second group. -7 gives -6, which is taken as 0.
    const std::vector<Case> cases = {
        {5, {}, {"complete:superbuilder"}},                  // past the end
        {1, {"superbuilder_1"}, {"complete:superbuilder"}},  // equal to the count
        // resumed after its first group: that group's message is sent again first
        {0, {"superbuilder_1"}, {"MsgA", "MsgB", "complete:superbuilder"}},
        {-7,
         {"superbuilder_0", "superbuilder_1"},  // negative: from the start
         {"MsgA", "MsgB", "complete:superbuilder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedComplete);
        Table({Row(1, "superbuilder", 1, false, "sendMsg", "MsgA"),
               Row(2, "superbuilder", 2, true, "sendMsg", "MsgB")});
        // Set after Table has run Init, so the start has to read the record when the module is
        // raised.
        Guide().GuideInfo.Guide_CompleteStep["superbuilder"] = c.savedComplete;
        // Without this the entries of the earlier cases would still be in the log compared below.
        QelSdk::Reset();
        heard.clear();
        cleans = 0;
        Raise("superbuilder");
        ASSERT_TRUE(Finished("superbuilder"));
        EXPECT_TRUE(Guide().IsCompleteModule("superbuilder"));
        EXPECT_EQ(StepsLogged(), c.logged);
        EXPECT_EQ(heard, c.heard);
        EXPECT_GE(cleans, 1);  // the gate is cleared at the end
    }
}

TEST_F(GuideManagerTest, TheBoardGateAllowsOnlyTheNamedMovesPerUnit) {
    using Op = PlatformItemOperation;
    // The last cell names the moves the board accepts while the unit is shown: "mergeDrag-0-1"
    // allows a merge from slot 0 to slot 1, "true" names no move and so refuses those tried below,
    // and an empty cell lifts the limit.
    Table({Row(1, "gamestart", 1, false, "openPanel", "PanelA", "mergeDrag-0-1"),
           Row(2, "gamestart", 2, false, "openPanel", "PanelB", "true"),
           Row(3, "gamestart", 3, false, "sendMsg", "MsgA", "useDrag-2"),
           Row(4, "gamestart", 3, false, "openPanel", "PanelC")});
    Raise("gamestart");
    ASSERT_TRUE(StepUntil([] { return PanelOf("PanelA") != nullptr; }));
    EXPECT_TRUE(MergeController::CheckCanOperate(Op::mergeDrag, 0, 1));
    // The direction counts: the same two slots in reverse are refused.
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::mergeDrag, 1, 0));
    // A use has no second slot; the tests pass -1 for it.
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::useDrag, 0, -1));
    PanelOf("PanelA")->done = true;

    ASSERT_TRUE(StepUntil([] { return PanelOf("PanelB") != nullptr; }));
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::mergeDrag, 0, 1));
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::useDrag, 2, -1));
    PanelOf("PanelB")->done = true;

    // The second unit of the group has no list: the first unit's move is lifted.
    ASSERT_TRUE(StepUntil([] { return PanelOf("PanelC") != nullptr; }));
    Step(2);
    // Slot 5 is not the slot in "useDrag-2", so this passes only if the list of row 3 is no longer
    // in force.
    EXPECT_TRUE(MergeController::CheckCanOperate(Op::useDrag, 5, -1));
    EXPECT_TRUE(MergeController::CheckCanOperate(Op::mergeDrag, 3, 4));
    PanelOf("PanelC")->done = true;

    ASSERT_TRUE(Finished("gamestart"));
    EXPECT_TRUE(MergeController::CheckCanOperate(Op::mergeDrag, 0, 1));  // cleared at the end
}

TEST_F(GuideManagerTest, AMalformedMoveRefusesEveryMoveWhileItsUnitIsShown) {
    using Op = PlatformItemOperation;
    // The "x" stands where a slot number belongs. The gate then refuses even the well-formed move
    // from 0 to 1, so a typing error in the table closes the board and does not open it.
    Table({Row(1, "gamestart", 1, false, "openPanel", "PanelA", "mergeDrag-x-1")});
    Raise("gamestart");
    ASSERT_TRUE(StepUntil([] { return PanelOf("PanelA") != nullptr; }));
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::mergeDrag, 0, 1));
    EXPECT_FALSE(MergeController::CheckCanOperate(Op::useDrag, 0, -1));
    PanelOf("PanelA")->done = true;
    ASSERT_TRUE(Finished("gamestart"));
    EXPECT_TRUE(MergeController::CheckCanOperate(Op::mergeDrag, 0, 1));
}

TEST_F(GuideManagerTest, ASecondOverlayUnitTakesTheOpenOverlayAsItsChecker) {
    // Five units in one group, but three checkers: click and drag both bring UIGuideLayer,
    // onlyLook brings UIOnlyLook, waitChecker finds no open PanelC, and the unknown kind brings
    // none.
    Table({Row(1, "energyfull", 1, false, "click", "GuidePos_ClickHouse"),
           Row(2, "energyfull", 1, false, "drag", "GuidePos_ClickHouse"),
           Row(3, "energyfull", 1, false, "onlyLook", "time_3"),
           Row(4, "energyfull", 1, false, "waitChecker", "PanelC"),
           Row(5, "energyfull", 1, false, "noSuchKind", "x"),
           Row(6, "energyfull", 2, false, "sendMsg", "MsgB")});
    Raise("energyfull");
    // Position 4 is the last unit of the group, so the unknown kind before the group's end did not
    // stop the showing.
    ASSERT_TRUE(StepUntil([] {
        return Guide().IsModuleStart("energyfull") &&
               Guide().GuideInfo.Guide_DoingStep.at("energyfull") == 4;
    }));
    StepPanel* overlay = PanelOf("UIGuideLayer");
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(PanelOf("UIOnlyLook"), nullptr);
    EXPECT_EQ(UIMgr::GetPanel("PanelC"), nullptr);  // "waitChecker" opens nothing
    // click and drag brought the same panel; the unknown kind counts as shown.
    const std::vector<IGuideChecker*> checkers = Guide().CurrentCheckers();
    ASSERT_EQ(checkers.size(), 3u);
    EXPECT_EQ(checkers[0], static_cast<IGuideChecker*>(overlay));
    EXPECT_EQ(checkers[1], static_cast<IGuideChecker*>(overlay));
    // One flag satisfies two entries, as both point to the same panel.
    overlay->done = true;
    Step(3);
    EXPECT_TRUE(heard.empty());  // still waiting on the look-only overlay
    UIMgr::ClosePanel("UIOnlyLook");
    ASSERT_TRUE(Finished("energyfull"));
    EXPECT_EQ(heard, (std::vector<std::string>{"MsgB", "complete:energyfull"}));
}

TEST_F(GuideManagerTest, UnitsThatCannotActAreSkippedWithAnError) {
    // A panel without a template, non-numeric token ids, closing a panel that is not open, and
    // a panel that is no checker (opened, not waited on).
    Table({Row(1, "ItemShop", 1, false, "openPanel", "NoSuchPanel"),
           Row(2, "ItemShop", 1, false, "dropBox", "abc"),
           Row(3, "ItemShop", 1, false, "dropItem", "12x"),
           Row(4, "ItemShop", 1, false, "closePanel", "PanelA"),
           Row(5, "ItemShop", 1, false, "openPanel", "Quiet"),
           Row(6, "ItemShop", 2, false, "sendMsg", "MsgD")});
    Raise("ItemShop");
    // None of the five units leaves a checker, so the group has nothing to wait for and the module
    // runs to its end without the test touching a panel.
    ASSERT_TRUE(Finished("ItemShop"));
    EXPECT_EQ(heard, (std::vector<std::string>{"MsgD", "complete:ItemShop"}));
    EXPECT_EQ(UIMgr::GetPanel("NoSuchPanel"), nullptr);
    // The panel stays open although the module has ended: it was opened but not waited on.
    EXPECT_NE(UIMgr::GetPanel("Quiet"), nullptr);
    // The failed units keep their positions. The first group covers 0 to 4 and is logged as
    // ItemShop_4, just as if its units had worked.
    EXPECT_EQ(StepsLogged(), (std::vector<std::string>{"ItemShop_4", "ItemShop_5"}));
}

TEST_F(GuideManagerTest, RequestsThatDoNotStartAModuleAreIgnored) {
    Table({Row(1, "gamestart", 1, false, "openPanel", "PanelA"),
           Row(2, "portal", 1, false, "sendMsg", "MsgB")});
    // Unknown names, an empty argument list and a number start nothing.
    Raise("nosuchmodule");
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent);
    // The argument is a number where a module name is expected; it must be turned away without
    // failing the read.
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {3});
    EXPECT_FALSE(Guide().ISAnyGuidePlaying());
    // While one module runs another is dropped, not queued.
    Raise("gamestart");
    Raise("portal");
    EXPECT_TRUE(Guide().IsPlayingModule("gamestart"));
    EXPECT_FALSE(Guide().IsPlayingModule("portal"));
    ASSERT_TRUE(StepUntil([] { return PanelOf("PanelA") != nullptr; }));
    PanelOf("PanelA")->done = true;
    ASSERT_TRUE(Finished("gamestart"));
    // Gives a module that was queued by mistake time to start; its MsgB would then show up in the
    // list below.
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"complete:gamestart"});
}

TEST_F(GuideManagerTest, RowsOfAModuleApartFromEachOtherJoinTheFirstRunWithAnError) {
    // The portal row splits the gamestart rows into two runs.
    Table({Row(1, "gamestart", 1, false, "sendMsg", "MsgA"),
           Row(2, "portal", 1, false, "sendMsg", "MsgB"),
           Row(3, "gamestart", 2, false, "sendMsg", "MsgC")});
    ASSERT_EQ(Guide().Modules().size(), 2u);
    const std::vector<EntityData_GuideCfg>& units = Guide().Modules().at("gamestart").unitList;
    ASSERT_EQ(units.size(), 2u);
    // Row 3 was appended to the module that row 1 opened and did not replace it, so its message is
    // sent as the second group.
    EXPECT_EQ(units[1].ID, 3);
    EXPECT_EQ(Guide().Modules().at("portal").unitList.size(), 1u);
    Raise("gamestart");
    ASSERT_TRUE(Finished("gamestart"));
    EXPECT_EQ(heard, (std::vector<std::string>{"MsgA", "MsgC", "complete:gamestart"}));
}

TEST_F(GuideManagerTest, FriendSocialAtTheSecondHouseWithoutAFarmerIsIgnored) {
    Table({Row(1, "firendsocial", 1, false, "sendMsg", "MsgA")});
    GameData& data = GameDataManager::Instance().GetGameData();
    data.playerInfo.UserLevel(99);
    data.playerInfo.MaxHouseId(1002);
    engine::GameObject* object = app->GetScene().CreateObject("house");
    // The house is built bare, with nothing but its id, so it has no farmer.
    auto* house = object->AddComponent<DogHouseController>();
    house->HouseId = 1002;
    WorldHouseController::Instance().InitDogHouse(1002, house);
    // Makes sure of the precondition: if another house were the newest, the request could be
    // ignored for a different reason and the test would prove nothing.
    ASSERT_EQ(WorldHouseController::Instance().GetNewestHouse(), house);
    // Set before the request so that the check below can show that an ignored request does not use
    // the flag up.
    data.otherInfo.GuideClickFriend = true;

    Raise("firendsocial");
    EXPECT_FALSE(Guide().ISAnyGuidePlaying());
    Step(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(data.otherInfo.GuideClickFriend);
    EXPECT_EQ(Guide().GetCurrentModule(), "");
}

TEST_F(GuideManagerTest, LegacyStoreKeysFillTheRecordSkippingValuesThatAreNoNumbers) {
    // Lies inside the test's own folder, so TearDown removes it together with the assets.
    engine::KeyValueStore store(root / "legacy");
    ASSERT_TRUE(store.IsOpen());
    store.SetString("GuideCurrentModule", "energyfull");
    store.SetInt("CompleteModulegamestart", 1);
    // A stored zero is a value, not a missing key: the module gets an entry in the record, but one
    // that says not complete.
    store.SetInt("CompleteModuleenergyfull", 0);
    store.SetInt("Guide_DoingStep_energyfull", 3);
    store.SetInt("Guide_CompleteStep_energyfull", 2);
    store.SetString("Guide_CompleteStep_portal", "two");  // not a number: skipped
    store.SetInt("CompleteModulemuseum", 1);              // not a legacy module name
    GuideManager& guide = Guide();
    // No table is loaded: reading the old keys does not depend on the modules having been built.
    guide.GuideInfo = {};
    guide.ResaveGuideInfo(store);
    EXPECT_EQ(guide.GetCurrentModule(), "energyfull");
    EXPECT_TRUE(guide.IsCompleteModule("gamestart"));
    EXPECT_FALSE(guide.IsCompleteModule("energyfull"));
    // The count tells an entry that says false from no entry, which IsCompleteModule alone cannot.
    EXPECT_EQ(guide.GuideInfo.CompleteModule.count("energyfull"), 1u);
    EXPECT_EQ(guide.GuideInfo.Guide_DoingStep.at("energyfull"), 3);
    // The stored complete step is 2, so the next one is 3.
    EXPECT_EQ(guide.GetNextStep("energyfull"), 3);
    EXPECT_EQ(guide.GuideInfo.Guide_CompleteStep.count("portal"), 0u);
    EXPECT_EQ(guide.GuideInfo.CompleteModule.count("museum"), 0u);
    EXPECT_FALSE(guide.IsCompleteModule("museum"));
}

}  // namespace
}  // namespace hx::testing
