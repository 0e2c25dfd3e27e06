/*
 * Drives the panel manager through its whole life cycle in a headless app: opening, loading,
 * hiding, closing, sorting, queueing and going back. Each test gets a temporary asset folder with
 * small panel templates, opens panels by type or name and steps frames, because most templates
 * arrive only after the call that asked for them. The panels count the hooks they receive, so a
 * test can tell a real opening from an ignored one. Static managers are reset between tests, since
 * they would otherwise outlive the app they were built in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/PanelMarkers.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace hx {
namespace uitest {

namespace fs = std::filesystem;

// Data handed to a panel on opening. Tests compare the pointer and not the value, so a panel has
// to hold the very record it was given.
struct Record : PanelData {
    explicit Record(int v) : value(v) {}
    int value;
};

// Counts the hooks the manager drives.
class CountingPanel : public Panel {
  public:
    // One counter for each hook. A reopened panel that was kept goes on counting, while a rebuilt
    // one starts at 0 again, which tells the two apart.
    int inits = 0, opens = 0, shows = 0, hides = 0, closes = 0, topStates = 0;
    // ShowTopState() belongs to ITopState and not to Panel, so TopPanel forwards its call here.
    void ShowTopStateCounted() { ++topStates; }

  protected:
    void OnInit(const UIDataPtr&) override { ++inits; }
    void OnOpen(const UIDataPtr&) override { ++opens; }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    void OnClose() override { ++closes; }
};

class PlainPanel : public CountingPanel {
  public:
    // The name by which UIMgr's typed calls find the panel. In this file it also names the
    // template and the registered component type, SyncPanel being the exception.
    static constexpr const char* NAME = "PlainPanel";
};
class OtherPanel : public CountingPanel {
  public:
    static constexpr const char* NAME = "OtherPanel";
};
// IBaseUI marks a kind of panel; the bulk operations below take it as their filter.
class BasePanel : public CountingPanel, public IBaseUI {
  public:
    static constexpr const char* NAME = "BasePanel";
};
class TopPanel : public CountingPanel, public ITopState {
  public:
    static constexpr const char* NAME = "TopPanel";
    void ShowTopState() override { ShowTopStateCounted(); }
};
// Loaded at once: its name is on the manager's list of panels loaded without waiting.
class SyncPanel : public CountingPanel {
  public:
    // Differs from the class name: the template and its bundle are called UIPopCoin, while the
    // component inside is registered as SyncPanel.
    static constexpr const char* NAME = "UIPopCoin";
};

// The smallest template that works as a panel: one object with a RectTransform and the panel
// component. Both strings are inserted without escaping, so they must not contain quotes.
std::string Layout(const std::string& name, const std::string& type) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": ")" +
           type + R"("}]})";
}

void WriteFile(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so they have to exist first.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Builds a fresh app, runtime and manager over a temporary asset folder for each test.
class UIManagerTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite, because the component registry is a singleton that outlives
    // the single tests.
    static void SetUpTestSuite() {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<PlainPanel>("PlainPanel");
        registry.Register<OtherPanel>("OtherPanel");
        registry.Register<BasePanel>("BasePanel");
        registry.Register<TopPanel>("TopPanel");
        registry.Register<SyncPanel>("SyncPanel");
    }

    void SetUp() override {
        // The process id and the test's name keep runs that happen at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("hx-uimanager-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder with the same name.
        fs::remove_all(root);
        const fs::path assets = root / "assets";
        fs::create_directories(assets / "resources");
        // The root comes from the game's real content, so the layer tests check the layout that is
        // shipped.
        fs::copy_file(fs::path(HALVORNIX_SOURCE_DIR) / "content/ui/UIRoot.json",
                      assets / "resources/UIRoot.json");
        // The folder is derived with the manager's own naming function, so the files lie where the
        // manager will look for them.
        for (const char* name : {"PlainPanel", "OtherPanel", "BasePanel", "TopPanel"}) {
            WriteFile(assets / "bundles" / UIManager::PanelBundleName(name) /
                          (std::string(name) + ".json"),
                      Layout(name, name));
        }
        WriteFile(assets / "bundles/uipopcoin_prefab/UIPopCoin.json",
                  Layout("UIPopCoin", "SyncPanel"));
        // Broken on purpose, for the test of templates that fail to load.
        WriteFile(assets / "bundles/brokenpanel_prefab/BrokenPanel.json", "{not json");

        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = (root / "assets").string();
        options.dataDir = (root / "data").string();
        app = std::make_unique<engine::App>(options);
        runtime = std::make_unique<engine::Runtime>(*app);
        // Done once the app and runtime exist, so that Instance() builds its root in this app and
        // not on anything left from the test before.
        UIManager::ResetInstance();
        manager = UIManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    void TearDown() override {
        // The runtime was built on the app, so it has to go first. The static managers are cleared
        // afterwards, and the folder goes last.
        runtime.reset();
        app.reset();
        UIManager::ResetInstance();
        engine::AssetManager::Instance().Reset();
        EventListenerManager::ResetInstance();
        fs::remove_all(root);
    }

    // Three frames are enough for a template in these tests to load and its panel to open.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }

    template <class T>
    T* Get() {
        return UIMgr::GetPanel<T>();
    }

    // Returns -1 both for a panel that is not there and for one without a canvas; the orders
    // expected below are all positive.
    int SortingOrderOf(const std::string& name) {
        Panel* panel = manager->GetUI(name);
        auto* canvas =
            panel != nullptr ? panel->GetGameObject()->GetComponent<engine::ui::Canvas>() : nullptr;
        return canvas != nullptr ? canvas->SortingOrder() : -1;
    }

    fs::path root;
    // Declared before runtime, so that if a test ends without TearDown() the runtime is still
    // destroyed first.
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Runtime> runtime;
    // Not owned: the pointer is valid as long as the root object lives, and one test below
    // destroys that object.
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, RootHasItsEightLayers) {
    EXPECT_EQ(manager->GetGameObject()->Name(), "UIRoot");
    EXPECT_TRUE(manager->GetGameObject()->SurvivesReload());
    for (PanelLevel level : {PanelLevel::Bg, PanelLevel::AnimationUnderPage, PanelLevel::Common,
                             PanelLevel::AnimationOnPage, PanelLevel::PopUI, PanelLevel::Const,
                             PanelLevel::Toast, PanelLevel::Forward}) {
        EXPECT_NE(manager->LayerOf(level), nullptr) << static_cast<int>(level);
    }
    // These levels exist in the enum but have no layer in the root, so asking for one gives null.
    for (PanelLevel level : {PanelLevel::AlwayBottom, PanelLevel::Guide, PanelLevel::AlwayTop}) {
        EXPECT_EQ(manager->LayerOf(level), nullptr);
    }
    UIMgr::SetResolution(750, 1334, 0);
    EXPECT_EQ(UIMgr::GetResolution(), glm::vec2(750, 1334));
    EXPECT_EQ(UIManager::Instance(), manager);
}

TEST_F(UIManagerTest, TwoOpensBeforeTheTemplateArriveMakeOnePanelWithTheFirstRecord) {
    auto first = std::make_shared<Record>(1);
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::PopUI, first);
    // Asks for another level and another record while the first load is running. Both are dropped:
    // the panel ends up on PopUI with the first record.
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::Common, std::make_shared<Record>(2));
    EXPECT_TRUE(manager->IsOpen("PlainPanel"));
    EXPECT_EQ(Get<PlainPanel>(), nullptr);  // still loading
    Frames();
    auto* panel = Get<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(panel->opens, 1);
    EXPECT_EQ(panel->Data(), first);
    EXPECT_EQ(panel->PanelInfo()->Level, PanelLevel::PopUI);
    // The panel's object must hang directly under the layer of its level.
    EXPECT_EQ(&panel->GetGameObject()->GetTransform().Parent()->GetGameObject(),
              &manager->LayerOf(PanelLevel::PopUI)->GetGameObject());
    EXPECT_EQ(app->GetScene().FindAll<PlainPanel>().size(), 1u);
}

TEST_F(UIManagerTest, PanelsOfTheSyncListOpenAtOnce) {
    // No frame is stepped before the lookup, so the panel has to exist and be shown when
    // OpenPanel() returns.
    UIMgr::OpenPanel<SyncPanel>(PanelLevel::Forward);
    auto* panel = Get<SyncPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shows, 1);
    EXPECT_TRUE(panel->HasPanelLoader());
}

TEST_F(UIManagerTest, CloseWhileLoadingCancelsTheOpening) {
    engine::LogCapture capture;
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::Common);
    // The panel is known although it is still loading, so closing it is no error and gives no
    // warning.
    UIMgr::ClosePanel<PlainPanel>();
    Frames();
    EXPECT_FALSE(manager->IsOpen("PlainPanel"));
    EXPECT_FALSE(manager->IsRegistered("PlainPanel"));
    EXPECT_TRUE(app->GetScene().FindAll<PlainPanel>().empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Close Error UI"), 0);

    // Closed, then opened again while the first load is in flight: the second opening wins.
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::Common, std::make_shared<Record>(1));
    UIMgr::ClosePanel<PlainPanel>();
    auto second = std::make_shared<Record>(2);
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::PopUI, second);
    Frames();
    ASSERT_NE(Get<PlainPanel>(), nullptr);
    EXPECT_EQ(Get<PlainPanel>()->Data(), second);
    // A count of 1 shows that the cancelled first load did not open the panel as well when it
    // arrived.
    EXPECT_EQ(Get<PlainPanel>()->opens, 1);
    EXPECT_EQ(app->GetScene().FindAll<PlainPanel>().size(), 1u);
}

TEST_F(UIManagerTest, ATemplateThatFailsToLoadClearsTheOpenMarkAndLogs) {
    struct Case {
        const char* name;
    } cases[] = {{"MissingPanel"}, {"BrokenPanel"}};
    for (const auto& c : cases) {
        // A new capture for each case, so that the errors of one name cannot satisfy the check of
        // the next.
        engine::LogCapture capture;
        UIMgr::OpenPanel(c.name);
        // The failure is noticed when the load finishes, so the open mark is checked after these
        // frames.
        Frames();
        EXPECT_FALSE(manager->IsOpen(c.name)) << c.name;
        EXPECT_FALSE(manager->IsRegistered(c.name)) << c.name;
        EXPECT_GE(capture.Count(engine::LogLevel::Error, c.name), 1) << c.name;
    }
    // A template without a Panel component is refused the same way.
    UIMgr::OpenPanel("UIRoot", PanelLevel::Common, "");  // no bundle uiroot_prefab
    Frames();
    EXPECT_FALSE(manager->IsOpen("UIRoot"));
}

// Deeply nested layouts end in an error line and no panel: the hostile-input fixture, and the
// same nesting 200,000 levels deep in a field and in the object tree.
TEST_F(UIManagerTest, ADeeplyNestedTemplateEndsInACleanError) {
    const fs::path assets = root / "assets";
    auto bundle = [&](const std::string& name) {
        return assets / "bundles" / UIManager::PanelBundleName(name) / (name + ".json");
    };
    fs::create_directories(bundle("UIDeep").parent_path());
    fs::copy_file(fs::path(HALVORNIX_SOURCE_DIR) / "tests/data/hostile/deep-template.json",
                  bundle("UIDeep"));
    // Far beyond the limit of 512 levels named in the error line, and deep enough that a parser
    // recursing without a limit would be likely to exhaust the stack.
    const int depth = 200000;
    // The nesting sits in the value of a field here, so the objects themselves are few.
    WriteFile(bundle("UIDeepField"),
              R"({"name":"UIDeepField","components":[{"type":"RectTransform","fields":{"pivot":)" +
                  std::string(depth, '[') + std::string(depth, ']') + "}}]}");
    // Each level opens an object and its list of children, and the second loop closes both again,
    // so the text is well formed and nothing but its depth can be refused.
    std::string tree;
    for (int i = 0; i < depth; ++i) {
        tree += R"({"name":"n","children":[)";
    }
    for (int i = 0; i < depth; ++i) {
        tree += "]}";
    }
    WriteFile(bundle("UIDeepTree"), tree);
    for (const char* name : {"UIDeep", "UIDeepField", "UIDeepTree"}) {
        engine::LogCapture capture;
        UIMgr::OpenPanel(name);
        Frames();
        EXPECT_FALSE(manager->IsOpen(name)) << name;
        EXPECT_EQ(manager->GetUI(name), nullptr) << name;
        // Exactly one line for each template: the error must not be repeated on the way out of the
        // nesting.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "nesting deeper than 512 levels"), 1)
            << name;
    }
    // The root template itself: no manager, one error line.
    UIManager::ResetInstance();
    // The root survives reloads, so it is destroyed by hand. From here on the fixture's manager
    // pointer dangles, and the rest of the test goes through UIManager::Instance().
    engine::DestroyImmediate(manager->GetGameObject());
    // Clears what was loaded before, so that the next Instance() reads the new UIRoot.json and not
    // the good one from set-up.
    engine::AssetManager::Instance().Reset();
    WriteFile(assets / "resources/UIRoot.json", tree);
    engine::LogCapture capture;
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_GE(capture.Count(engine::LogLevel::Error, "UIRoot"), 1);
}

TEST_F(UIManagerTest, CloseOfAnUnknownNameWarns) {
    engine::LogCapture capture;
    UIMgr::ClosePanel("Nothing");
    // The message ends in "UI" and the name follows without a space, hence "UINothing".
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Close Error UINothing"), 1);
}

TEST_F(UIManagerTest, HideAndShowKeepTheOpenMark) {
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    auto* panel = Get<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    UIMgr::HidePanel<PlainPanel>();
    // Hiding just deactivates the object; the panel still counts as open, which is why the next
    // OpenPanel() does nothing.
    EXPECT_TRUE(manager->IsOpen("PlainPanel"));
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    UIMgr::OpenPanel<PlainPanel>();  // open of a hidden panel is ignored
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->opens, 1);
    UIMgr::ShowPanel<PlainPanel>();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->hides, 1);
    // One show from opening and one from ShowPanel(), while opens stayed at 1: showing again does
    // not run OnOpen().
    EXPECT_EQ(panel->shows, 2);
}

TEST_F(UIManagerTest, CloseAllButKeepsOnlyTheGivenKind) {
    UIMgr::OpenPanel<BasePanel>();
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    auto* kept = Get<BasePanel>();
    auto* closed = Get<PlainPanel>();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(closed, nullptr);
    bool closedAction = false;
    closed->SetOnClosed([&] { closedAction = true; });
    UIMgr::CloseAllBut<IBaseUI>();
    EXPECT_EQ(closed->closes, 1);  // the bulk close runs the panel's Close
    EXPECT_TRUE(closedAction);
    EXPECT_FALSE(manager->IsRegistered("PlainPanel"));
    EXPECT_TRUE(manager->IsRegistered("BasePanel"));
    // The kept panel stays registered and visible but loses its open mark. That is what allows the
    // OpenPanel() below to reach it, where a panel still marked open would be ignored.
    EXPECT_FALSE(manager->IsOpen("BasePanel"));
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
    // The closed panel's object is looked for after one more frame, so its removal need not be
    // immediate.
    Frames(1);
    EXPECT_TRUE(app->GetScene().FindAll<PlainPanel>().empty());

    // A kept panel opened again gets Open and Show but no second Init.
    UIMgr::OpenPanel<BasePanel>();
    EXPECT_EQ(kept->inits, 1);
    EXPECT_EQ(kept->opens, 2);
    EXPECT_EQ(kept->shows, 2);

    // With a marker no panel carries, every panel goes.
    UIMgr::CloseAllBut<IGuideLock>();
    // BasePanel does not carry IGuideLock, so being kept by the earlier call does not protect it
    // from this one.
    EXPECT_EQ(kept->closes, 1);
    EXPECT_FALSE(manager->IsRegistered("BasePanel"));
}

// A panel still loading is judged by the filter once it arrives: the kind kept shows (the photo
// screen of a finished house opened just before a tutorial module closes the rest), the others
// never do.
TEST_F(UIManagerTest, CloseAllButJudgesAPanelStillLoadingWhenItArrives) {
    UIMgr::OpenPanel<BasePanel>();
    UIMgr::OpenPanel<PlainPanel>();
    // Guards the point of the test: if the panel had loaded already, the bulk close would take the
    // ordinary path.
    ASSERT_TRUE(manager->IsLoading("BasePanel"));
    UIMgr::CloseAllBut<IBaseUI>();
    Frames();
    auto* kept = Get<BasePanel>();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(manager->IsRegistered("BasePanel"));
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
    // The panel opens once, on arrival; the bulk close neither repeats nor undoes it.
    EXPECT_EQ(kept->opens, 1);
    EXPECT_EQ(kept->shows, 1);
    EXPECT_FALSE(manager->IsRegistered("PlainPanel"));
    EXPECT_FALSE(manager->IsOpen("PlainPanel"));
    EXPECT_TRUE(app->GetScene().FindAll<PlainPanel>().empty());

    // Opened again while the load is still to be judged: that opening wins, with its record,
    // whatever the bulk close keeps.
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::Common, std::make_shared<Record>(1));
    UIMgr::CloseAllBut<IBaseUI>();
    auto again = std::make_shared<Record>(2);
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::Common, again);
    Frames();
    ASSERT_NE(Get<PlainPanel>(), nullptr);
    EXPECT_EQ(Get<PlainPanel>()->Data(), again);
    EXPECT_EQ(app->GetScene().FindAll<PlainPanel>().size(), 1u);
    // Leaves no PlainPanel behind for the last part of the test.
    UIMgr::ClosePanel<PlainPanel>();

    // A second bulk close that keeps nothing drops a load the first one let through.
    UIMgr::ClosePanel<BasePanel>();
    Frames();
    UIMgr::OpenPanel<BasePanel>();
    UIMgr::CloseAllBut<IBaseUI>();
    // Both filters apply to the load in flight: the first would keep BasePanel, the second does
    // not, so it is dropped on arrival.
    UIMgr::CloseAllBut<IGuideLock>();
    Frames();
    EXPECT_FALSE(manager->IsRegistered("BasePanel"));
    EXPECT_TRUE(app->GetScene().FindAll<BasePanel>().empty());
}

TEST_F(UIManagerTest, CloseAllRunsEveryCloseAndCancelsLoads) {
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    auto* panel = Get<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    UIMgr::OpenPanel<OtherPanel>();  // still loading
    // Has to deal with two states at once: the open panel gets its OnClose(), and the one still
    // loading is cancelled before it exists.
    UIMgr::CloseAllPanel();
    EXPECT_EQ(panel->closes, 1);
    Frames();
    EXPECT_FALSE(manager->IsRegistered("OtherPanel"));
    EXPECT_FALSE(manager->IsOpen("OtherPanel"));
    EXPECT_TRUE(app->GetScene().FindAll<OtherPanel>().empty());
}

TEST_F(UIManagerTest, SortingOrdersByLevelAndOpeningOrder) {
    // The root canvas sorts at 100: PopUI panels get 1100, 1110, 1120; a Const one 2100.
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::PopUI);
    Frames();
    // Opened between the PopUI panels on purpose. Each level counts for itself, so this one takes
    // no step of 10 away from them.
    UIMgr::OpenPanel<TopPanel>(PanelLevel::Const);
    Frames();
    UIMgr::OpenPanel<OtherPanel>(PanelLevel::PopUI);
    UIMgr::OpenPanel<BasePanel>(PanelLevel::PopUI);  // same frame: kept in opening order
    Frames();
    EXPECT_EQ(SortingOrderOf("PlainPanel"), 1100);
    EXPECT_EQ(SortingOrderOf("OtherPanel"), 1110);
    EXPECT_EQ(SortingOrderOf("BasePanel"), 1120);
    EXPECT_EQ(SortingOrderOf("TopPanel"), 2100);

    // Closing does not re-sort; the next registration does.
    UIMgr::ClosePanel<PlainPanel>();
    Frames();
    EXPECT_EQ(SortingOrderOf("OtherPanel"), 1110);
    UIMgr::OpenPanel<SyncPanel>(PanelLevel::Forward);
    Frames(1);
    // PlainPanel's place is free, so the remaining two move down by 10 each.
    EXPECT_EQ(SortingOrderOf("OtherPanel"), 1100);
    EXPECT_EQ(SortingOrderOf("BasePanel"), 1110);
    EXPECT_EQ(SortingOrderOf("UIPopCoin"), 3100);
}

TEST_F(UIManagerTest, AnEntryWhoseObjectIsGoneIsDropped) {
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    auto* panel = Get<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    // Destroys the object without telling the manager, which still has an entry for it.
    engine::DestroyImmediate(panel->GetGameObject());
    // The lookup itself finds the object gone and removes the entry, so the next check sees the
    // name unregistered.
    EXPECT_EQ(Get<PlainPanel>(), nullptr);
    EXPECT_FALSE(manager->IsRegistered("PlainPanel"));
    UIMgr::ClosePanel<PlainPanel>();
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    ASSERT_NE(Get<PlainPanel>(), nullptr);
    // The count is 1 because this is a new object that was initialised once, not the old one
    // coming back.
    EXPECT_EQ(Get<PlainPanel>()->inits, 1);
}

TEST_F(UIManagerTest, TopStateList) {
    UIMgr::OpenPanel<TopPanel>();
    Frames();
    auto* top = Get<TopPanel>();
    ASSERT_NE(top, nullptr);
    // Opening a top-state panel calls ShowTopState() once.
    EXPECT_EQ(top->topStates, 1);
    UIMgr::OpenPanel<PlainPanel>();  // not a top-state panel: not listed by opening
    Frames();
    EXPECT_EQ(manager->TopStates(), std::vector<std::string>{"TopPanel"});
    UIMgr::ShowPanel<PlainPanel>();  // showing lists every panel
    EXPECT_EQ(manager->TopStates(), (std::vector<std::string>{"TopPanel", "PlainPanel"}));
    UIMgr::HidePanel<PlainPanel>();  // the top-state panel is on top again
    // Hiding PlainPanel takes it off the list and leaves TopPanel last, so its ShowTopState() runs
    // a second time.
    EXPECT_EQ(top->topStates, 2);
    EXPECT_EQ(manager->TopStates(), std::vector<std::string>{"TopPanel"});
    UIMgr::ClosePanel<TopPanel>();
    EXPECT_TRUE(manager->TopStates().empty());
}

TEST_F(UIManagerTest, QueueOpensOneAfterAnother) {
    manager->EnqueueUI<PlainPanel>(PanelLevel::PopUI);
    manager->EnqueueUI<OtherPanel>(PanelLevel::PopUI);
    Frames();
    EXPECT_NE(Get<PlainPanel>(), nullptr);
    // The second panel has to wait although three frames have passed, since just the head of the
    // queue is opened.
    EXPECT_EQ(Get<OtherPanel>(), nullptr);
    engine::LogCapture capture;
    manager->Dequeue("OtherPanel");  // not the head: logged, head stays
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "不是头部界面"), 1);
    EXPECT_EQ(manager->QueueCount(), 2u);
    // Removing the head opens the next one. PlainPanel itself is not closed here; the queue moves
    // on through Dequeue().
    manager->Dequeue("PlainPanel");
    Frames();
    // An opened panel stays in the queue as its head until it is dequeued, so OtherPanel still
    // counts.
    EXPECT_EQ(manager->QueueCount(), 1u);
    EXPECT_NE(Get<OtherPanel>(), nullptr);
}

TEST_F(UIManagerTest, PushAndBackReopenWithTheRecord) {
    auto record = std::make_shared<Record>(7);
    UIMgr::OpenPanel<PlainPanel>(PanelLevel::PopUI, record);
    Frames();
    // Pushing takes the panel off the manager but remembers how it was opened, so that Back() can
    // open it again.
    UIMgr::Push(Get<PlainPanel>());
    EXPECT_FALSE(manager->IsRegistered("PlainPanel"));
    UIMgr::OpenPanel<OtherPanel>();
    Frames();
    // Closes the named panel and reopens the one on top of the stack, whose template has to load
    // again, hence the frames that follow.
    manager->Back("OtherPanel");
    Frames();
    EXPECT_EQ(manager->StackCount(), 0u);
    EXPECT_FALSE(manager->IsRegistered("OtherPanel"));
    // The pushed panel comes back with its record and level.
    auto* back = Get<PlainPanel>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Data(), record);
    EXPECT_EQ(back->PanelInfo()->Level, PanelLevel::PopUI);
}

TEST_F(UIManagerTest, HideAllBtnFadesOnlyTheGivenKind) {
    UIMgr::OpenPanel<BasePanel>();
    UIMgr::OpenPanel<PlainPanel>();
    Frames();
    // Despite its name the call fades the panels that do carry the marker: BasePanel goes to alpha
    // 0 and PlainPanel is left alone.
    UIMgr::HideAllBut<IBaseUI>();
    auto* group = Get<BasePanel>()->GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);
    // The templates contain no CanvasGroup, so finding none here shows that PlainPanel was not
    // touched.
    EXPECT_EQ(Get<PlainPanel>()->GetGameObject()->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    EXPECT_TRUE(manager->IsOpen("BasePanel"));
    // Restores the alpha on the same group; the panel stayed open throughout.
    UIMgr::ShowAllBut<IBaseUI>();
    EXPECT_EQ(group->Alpha(), 1.0f);
}

}  // namespace uitest
}  // namespace hx
