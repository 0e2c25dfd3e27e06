// The play-test tools in a booted game: they exist only with the debug tools on, their button
// columns sit at their places above every panel, and their buttons (pressed by name) change the
// game as they say; the demo panel MainUI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/AudioManager.h"
#include "core/DebugCanvas.h"
#include "core/DebugUtil.h"
#include "core/FindTest.h"
#include "core/GameBoot.h"
#include "core/GameLog.h"
#include "core/MainUI.h"
#include "core/NumberUtil.h"
#include "core/ShowChildren.h"
#include "core/StorageImage.h"
#include "core/TestScipt.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "net/ServerUtil.h"
#include "tasks/ResourceStationManager.h"
#include "ui/UIExploreRewardLayer.h"
#include "world/HouseController.h"
#include "world/HouseMesh.h"

namespace hx::testing {
namespace {

// Boots the game with the debug flag each test asks for, then steps it by hand, so a test decides
// how many frames pass between a press and a check. The helpers build on each other: Boot and the
// tests wait through WaitFor, which steps through Frame, and Press finds its buttons through
// Tools.
class DebugToolsTest : public BootFixture {
  protected:
    // The flag has to be set before the game controller is created, since that start decides
    // whether the debug objects come into being. Boot returns once the UIMenu panel exists, so a
    // test can read player data and press buttons straight away.
    void Boot(bool iDebug) {
        MakeApp();
        ServerUtil::bIsDebug = iDebug;
        // The hook reads the scripted mouse once per frame, in the Input phase. Without it the
        // events queued on script would never reach the game.
        app->AddHook(engine::FramePhase::Input, [this] { input.BeginFrame(); });
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel("UIMenu") != nullptr; }))
            << "the game did not boot";
    }
    // The time scale and isShowAd outlive a single test, and the tests here leave them changed,
    // for example at scale 5 or with the ad spots hidden. Both are put back so that the next test
    // in the process starts from the same state.
    void TearDown() override {
        engine::Time::Current().SetTimeScale(1.0f);
        TestScipt::isShowAd = true;
        BootFixture::TearDown();
    }
    // Asks the condition before each frame, so one that already holds costs no frame. The default
    // limit is 30 * 30 = 900 frames, which is 30 seconds of steps.
    bool WaitFor(const std::function<bool()>& iDone, int iFrames = 30 * 30) {
        for (int i = 0; i < iFrames && !iDone(); ++i) {
            Frame();
        }
        // The condition is asked once more after the loop, even when it has just ended it, so
        // iDone must be free of side effects.
        return iDone();
    }
    // A fixed step of a thirtieth of a second: 30 calls are one second of steps, however fast the
    // machine is.
    void Frame() { app->Step(1.0 / 30.0); }
    // Searched anew on every call, so no test keeps a pointer to the tools across a restart of the
    // game. It is null when the game was booted without the flag.
    TestScipt* Tools() { return app->GetScene().FindFirst<TestScipt>(); }
    // Presses the button of that label on the debug canvas (the TestScipt column by default).
    void Press(const std::string& iLabel) {
        engine::ui::Button* button = Tools()->Button(iLabel);
        // Ends the helper before the button is used, so an unknown label is a named failure and
        // not a null access.
        ASSERT_NE(button, nullptr) << iLabel;
        EXPECT_TRUE(button->Press()) << iLabel;
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }

    // Declared before input, which is built with its address: members are constructed in this
    // order and destroyed in reverse.
    engine::ScriptedInputSource script;
    engine::Input input{&script};
};

// Looks both by object name and by component type, so a debug tool that was created under another
// name would still be caught.
TEST_F(DebugToolsTest, WithoutTheFlagNoDebugObjectExists) {
    Boot(false);
    EXPECT_EQ(app->GetScene().Find(DebugCanvas::kObjectName), nullptr);
    EXPECT_EQ(app->GetScene().Find(DebugCanvas::kToolsName), nullptr);
    EXPECT_EQ(Tools(), nullptr);
    EXPECT_EQ(app->GetScene().FindFirst<DebugUtil>(), nullptr);
}

TEST_F(DebugToolsTest, BothColumnsSitAtTheirPlacesAboveEveryPanel) {
    Boot(true);
    ASSERT_NE(Tools(), nullptr);
    engine::GameObject* canvasObject = app->GetScene().Find(DebugCanvas::kObjectName);
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The bound is the AlwayTop level times 500, and the debug canvas must lie strictly above it.
    EXPECT_GT(canvas->EffectiveSortingOrder(), static_cast<int>(PanelLevel::AlwayTop) * 500);

    auto placeOf = [](engine::ui::Button* iButton) {
        auto* rect = iButton->GetGameObject()->GetComponent<engine::ui::RectTransform>();
        return std::pair{rect->AnchoredPosition(), rect->SizeDelta()};
    };
    // The labels' order is the order on screen: the index of a label gives the place of its
    // button.
    const auto& labels = TestScipt::ButtonLabels();
    ASSERT_EQ(labels.size(), 18u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        engine::ui::Button* button = Tools()->Button(labels[i]);
        ASSERT_NE(button, nullptr) << labels[i];
        const auto [at, size] = placeOf(button);
        // The first button is at y = -150 and the last, index 17, at -(150 + 45 * 17) = -915. With
        // a height of 40 and a step of 45, a gap of 5 stays between neighbours. All values are
        // whole numbers that a float holds exactly, so plain equality is enough.
        EXPECT_EQ(at, glm::vec2(130.0f, -(150.0f + 45.0f * static_cast<float>(i)))) << labels[i];
        EXPECT_EQ(size, glm::vec2(100.0f, 40.0f)) << labels[i];
    }
    engine::GameObject* utilColumn = app->GetScene().Find("DebugCanvas/DebugUtilColumn");
    ASSERT_NE(utilColumn, nullptr);
    const auto& utilLabels = DebugUtil::ButtonLabels();
    // The count is compared first, so GetChild stays in range below and a button without a label
    // also fails.
    ASSERT_EQ(utilColumn->GetTransform().ChildCount(), utilLabels.size());
    for (std::size_t i = 0; i < utilLabels.size(); ++i) {
        engine::Transform* child = utilColumn->GetTransform().GetChild(i);
        EXPECT_EQ(child->GetGameObject().Name(), utilLabels[i]);
        const auto [at, size] = placeOf(child->GetGameObject().GetComponent<engine::ui::Button>());
        // Step and height are both 100 here, so these buttons touch: the third one, index 2, is at
        // y = -450.
        EXPECT_EQ(at, glm::vec2(0.0f, -(250.0f + 100.0f * static_cast<float>(i))));
        EXPECT_EQ(size, glm::vec2(100.0f, 100.0f));
    }

    // The strip collapses the column and opens it again.
    engine::GameObject* column = app->GetScene().Find("DebugCanvas/TestSciptColumn");
    ASSERT_NE(column, nullptr);
    Press("<");
    // The tools' own flag and the column object are checked separately, since either could change
    // without the other.
    EXPECT_TRUE(Tools()->uiHidden);
    EXPECT_FALSE(column->ActiveSelf());
    Press(">");
    EXPECT_TRUE(column->ActiveSelf());
}

TEST_F(DebugToolsTest, GoldSaveSlotsAndLoadingThemBack) {
    Boot(true);
    Press("加金币");
    EXPECT_EQ(Player().GetGold(), TestScipt::RichGold());
    EXPECT_EQ(Player().Gem(), 1000000);
    // The event is raised by hand in place of a real merge; the tools count merges by listening
    // for it.
    EventListenerManager::Instance().Trigger("OnMergeItem", {0, 1, 1002, 1001});
    EXPECT_EQ(Tools()->totalMerge(), 1);
    Press("存档1");
    // The slot number is the end of the key, so each slot keeps its own merge count beside its
    // save.
    EXPECT_EQ(StorageUtil::Store()->GetInt("totalMerge_1"), 1);

    // Gold and merge count are both moved away from the saved values, 7 and 2 against the rich
    // amount and 1. Otherwise the checks after loading would pass even if nothing was loaded.
    Player().SetGold("7");
    EventListenerManager::Instance().Trigger("OnMergeItem", {0, 1, 1002, 1001});
    EXPECT_EQ(Tools()->totalMerge(), 2);
    Press("读档1");
    // The merge count is back as soon as the press returns, while the gold may need frames,
    // because the game restarts over the loaded save.
    EXPECT_EQ(Tools()->totalMerge(), 1);
    ASSERT_TRUE(WaitFor([this] { return Player().GetGold() == TestScipt::RichGold(); }));
    ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel("UIMenu") != nullptr; }));
    EXPECT_EQ(Player().Gem(), 1000000);
    ASSERT_NE(Tools(), nullptr) << "the tools survive the restart";
}

TEST_F(DebugToolsTest, AnEmptySlotChangesNothing) {
    Boot(true);
    Player().SetGold("42");
    engine::LogCapture log;
    // The level is raised to Max so that the filter does not hold back the line expected below.
    GameLog::SetLevel(GameLogLevel::Max);
    Press("读档2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "slot save_record2 is empty"), 1);
    // One second of frames gives a load that was started by mistake the time to show itself in the
    // gold.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(Player().GetGold(), "42");
}

TEST_F(DebugToolsTest, SpeedPauseAndQuickBuild) {
    Boot(true);
    engine::Time& time = engine::Time::Current();
    // One button switches between two speeds: the first press sets 5, the second goes back to 1.
    Press("加速功能");
    EXPECT_FLOAT_EQ(time.TimeScale(), 5.0f);
    Press("加速功能");
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // Pausing is time scale 0. The app can still be stepped and buttons still answer, so the same
    // button can resume.
    Press("暂停/恢复游戏");
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
    Press("暂停/恢复游戏");
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // The other column has a button for each direction, with 7 as its fast speed. DebugUtil::Press
    // is static and reports through its result whether the press worked.
    EXPECT_TRUE(DebugUtil::Press("速度加速"));
    EXPECT_FLOAT_EQ(time.TimeScale(), 7.0f);
    EXPECT_TRUE(DebugUtil::Press("速度正常"));
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);

    // Resources are decimal texts, so the expected sum is built with GalaxyAdd; a plain + would
    // join the two strings.
    const std::string bricks = Player().CurrentBrickResources();
    EXPECT_TRUE(DebugUtil::Press("加材料"));
    EXPECT_EQ(Player().CurrentBrickResources(), NumberUtil::GalaxyAdd(bricks, "100"));

    Press("快速建完");
    HouseInfo* house = HouseController::GetHouseInfo(1001, true);
    ASSERT_NE(house, nullptr);
    // The finished flag may come only after some frames, so it is waited for within the usual
    // limit.
    ASSERT_TRUE(WaitFor([] { return GameDataManager::Instance().GetGameData().isFinishedBuild; }));
    EXPECT_TRUE(GameDataManager::Instance().GetGameData().isFinishedBuild);
}

TEST_F(DebugToolsTest, HiddenHudPanelsComeBackWithALowerLeftRelease) {
    Boot(true);
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    engine::GameObject* column = app->GetScene().Find("DebugCanvas/TestSciptColumn");
    ASSERT_NE(column, nullptr);
    Press("隐藏左右两列UI");
    EXPECT_TRUE(Tools()->hide);
    // The menu is checked through the hierarchy, so it counts as hidden even when a parent was
    // switched off; the column is checked by its own flag.
    EXPECT_FALSE(menu->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(column->ActiveSelf()) << "hiding the HUD hides the column too";

    // A release outside the corner changes nothing; one inside shows the HUD again.
    script.MouseDown({200.0f, 200.0f}).MouseUp({200.0f, 200.0f}, 1);
    // Two frames are stepped so that both the press and its release are read before the check.
    Frame();
    Frame();
    EXPECT_TRUE(Tools()->hide);
    // The point (10, 10) counts as the corner and (200, 200) does not, so the border of the corner
    // lies somewhere between them.
    script.MouseDown({10.0f, 10.0f}).MouseUp({10.0f, 10.0f}, 1);
    Frame();
    Frame();
    EXPECT_FALSE(Tools()->hide);
    EXPECT_TRUE(menu->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(column->ActiveSelf());
}

TEST_F(DebugToolsTest, PrintInfoAndEventSceneWithoutAnEvent) {
    Boot(true);
    GameLog::SetLevel(GameLogLevel::Max);
    // The capture starts after the boot, so lines logged while the game started do not enter the
    // counts.
    engine::LogCapture log;
    Press("打印信息");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "当前MAX工人等级:"), 1);
    // The line break is part of the expected text: the time starts on a new line of the message.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\n当前系统时间:"), 1);
    const int house = HouseController::GetCurrentHouseId();
    Press("活动副本");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "活动副本: there is no valid timed event"), 1);
    // Without an event the button must only log; the player stays in the house recorded before the
    // press.
    EXPECT_EQ(HouseController::GetCurrentHouseId(), house);

    const int tickets = GameDataManager::Instance().GetGameData().exploreDataInfo.ExploreTicket();
    Press("冒险券+10");
    EXPECT_EQ(GameDataManager::Instance().GetGameData().exploreDataInfo.ExploreTicket(),
              tickets + 10);
    const int level = Player().UserLevel();
    Press("添加等级");
    EXPECT_EQ(Player().UserLevel(), level + 1);
    // Hiding the ad spots also takes the drifting box away.
    Player().MaxItemId(1004);
    DriftingBox::InitForHouse(false);
    DriftingBox* drifting = DriftingBox::Find();
    ASSERT_NE(drifting, nullptr);
    // The box has to exist before the button is pressed. Otherwise the null check below would pass
    // without the button having removed anything.
    ASSERT_TRUE(WaitFor([drifting] { return drifting->boxGO.Get() != nullptr; }));
    Press("隐藏广告口");
    EXPECT_FALSE(TestScipt::isShowAd);
    // Only the box object goes away. The DriftingBox component stays in the scene, stopped, which
    // is why it can still be read here.
    EXPECT_EQ(drifting->boxGO.Get(), nullptr);
    EXPECT_TRUE(drifting->isStop);
}

TEST_F(DebugToolsTest, TheDemoPanelsButtonOnlyClicks) {
    Boot(false);
    UIMgr::OpenPanel(MergeDemo::MainUI::NAME, PanelLevel::PopUI);
    ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel(MergeDemo::MainUI::NAME) != nullptr; }));
    auto* panel = dynamic_cast<MergeDemo::MainUI*>(UIMgr::GetPanel(MergeDemo::MainUI::NAME));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->BuyButton(), nullptr);
    const std::string gold = Player().GetGold();
    // A reference to the live list, so the second count below sees the sound that the press adds.
    const auto& played = AudioManager::Instance()->PlayedSounds();
    // Counted beforehand because the same sound may have played earlier in the run; only the
    // difference of one matters.
    const auto before = std::count(played.begin(), played.end(), "Audio/touch");
    EXPECT_TRUE(panel->BuyButton()->Press());
    EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/touch"), before + 1);
    EXPECT_EQ(Player().GetGold(), gold);
    GameLog::SetLevel(GameLogLevel::Max);
    engine::LogCapture log;
    // The panel answers a message with false and a single log line.
    EXPECT_FALSE(panel->OnMessage(6001));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not implemented"), 1);
}

// A test scene's buttons named after the play-test functions run them: the child count, the
// highest item, the time scale, the station clear, the unlock banner, the two guest cards with
// their popup, and the profile picture from the picture cache.
TEST_F(DebugToolsTest, ATestScenesButtonsRunTheFunctionsTheyAreNamedAfter) {
    Boot(false);
    engine::GameObject* root = app->GetScene().CreateObject("TestScene");
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Image>();
    auto* tools = root->AddComponent<ShowChildren>();
    // The .invalid domain is reserved and never resolves, so the picture can only come from the
    // cache.
    tools->profilePictureUrl = "https://example.invalid/profile.png";
    // One button for each name in the list, so a function added there gets its button here by
    // itself.
    for (const std::string& name : ShowChildren::FunctionNames()) {
        engine::GameObject* child = app->GetScene().CreateObject(name, &root->GetTransform());
        child->AddComponent<engine::ui::RectTransform>();
        child->AddComponent<engine::ui::Image>();
        child->AddComponent<engine::ui::Button>();
    }
    // All children are in place before this first frame, and nothing is pressed until it has run,
    // so the component can find its buttons when it starts.
    Frame();
    auto press = [root](const std::string& iName) {
        engine::Transform* t = root->GetTransform().Find(iName);
        // A missing child gives false, which fails the caller's ASSERT, and the button is then
        // never touched.
        return t != nullptr && t->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    };
    GameLog::SetLevel(GameLogLevel::Max);
    engine::LogCapture log;
    ASSERT_TRUE(press("ShowChildCount"));
    // The root's children are exactly the buttons made above, so 8 is the number of function
    // names. Adding a name changes this number too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "childen count: 8"), 1);
    ASSERT_TRUE(press("updateMaxItem"));
    EXPECT_EQ(Player().MaxItemId(), 1020);
    ASSERT_TRUE(press("speed"));
    EXPECT_FLOAT_EQ(engine::Time::Current().TimeScale(), 5.0f);
    // Back to normal speed before the waits below, so their frames advance the game by the usual
    // amount.
    engine::Time::Current().SetTimeScale(1.0f);
    ASSERT_TRUE(press("pr"));
    ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel("UIUnlockLayer") != nullptr; }));
    UIMgr::ClosePanel("UIUnlockLayer");
    const GuestInfo* first = SpecialGuestInfo::GetDataById(5001);
    ASSERT_NE(first, nullptr);
    // The guest's state is recorded first because it decides what the grant does: a locked guest
    // is unlocked, an open one gets more shards. The check below follows the same two cases.
    const bool locked = first->Lock();
    const int shards = first->Shard();
    ASSERT_TRUE(press("AddBrick"));
    EXPECT_TRUE(locked ? !first->Lock() : first->Shard() > shards);
    ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }));
    auto* popup = UIMgr::GetPanel<UIExploreRewardLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Rewards().size(), 2u);
    // The popup only shows the cards: a second grant would unlock or add shards again.
    Frame();
    const int shardsAfter = first->Shard();
    const bool lockAfter = first->Lock();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(first->Shard(), shardsAfter);
    EXPECT_EQ(first->Lock(), lockAfter);
    // The picture cache holds no such address yet: a line, the image unchanged; once cached,
    // the picture is shown.
    ASSERT_TRUE(press("LoadImage"));
    // Exactly one such line after the first press; the second press comes only after the picture
    // was saved under the same address.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadImage():the picture cache holds no"), 1);
    engine::Texture2D picture(2, 2);
    StorageImage::Instance().SaveTexture2D(tools->profilePictureUrl, picture);
    ASSERT_TRUE(press("LoadImage"));
    EXPECT_NE(root->GetComponent<engine::ui::Image>()->CurrentSprite(), nullptr);
    ASSERT_TRUE(press("clear"));
    EXPECT_TRUE(ResourceStationManager::Instance().Records().empty());
}

// The path viewer draws its two obstacle outlines and the detours found around them, each
// detour in its own colour, and follows the objects as they move.
TEST_F(DebugToolsTest, ThePathViewerDrawsTheOutlinesAndTheDetoursAroundThem) {
    Boot(false);
    engine::Scene& scene = app->GetScene();
    engine::GameObject* viewer = scene.CreateObject("FindTest");
    auto* find = viewer->AddComponent<FindTest>();
    // Makes a point on the ground plane, y = 0, as a scene object, because the viewer takes
    // handles to objects and not coordinates.
    auto point = [&scene](float x, float z) {
        engine::GameObject* go = scene.CreateObject("p");
        go->GetTransform().SetPosition(glm::vec3(x, 0.0f, z));
        return engine::Handle<engine::GameObject>(go);
    };
    // A square with sides of 2 around the origin. The straight line from (-5, 0) to (5, 0) runs
    // through its middle, so each path has to bend. The second obstacle gets no points.
    find->blockList1 = {point(-1, -1), point(1, -1), point(1, 1), point(-1, 1)};
    find->start = point(-5, 0);
    find->end = point(5, 0);
    find->colors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    Frame();
    // There are two outlines even though only the first obstacle has corners.
    ASSERT_EQ(find->Outlines().size(), 2u);
    EXPECT_EQ(find->Outlines()[0].size(), 4u);
    ASSERT_FALSE(find->Paths().empty());
    std::size_t segments = 0;
    for (const auto& path : find->Paths()) {
        // A straight path would have two points, so a third one proves a bend.
        ASSERT_GE(path.size(), 3u);  // around the square, not through it
        EXPECT_EQ(path.front(), glm::vec3(-5, 0, 0));
        EXPECT_EQ(path.back(), glm::vec3(5, 0, 0));
        // A path of n points is drawn with n - 1 bars.
        segments += path.size() - 1;
    }
    // The closed square takes 4 bars and the obstacle without points none. Two detours of 4 points
    // each, for example, would give 4 + 3 + 3 = 10.
    EXPECT_EQ(find->LineCount(), 4 + segments);
    // The first detour's first bar has the first colour.
    std::vector<HouseMesh*> bars;
    for (std::size_t i = 0; i < viewer->GetTransform().ChildCount(); ++i) {
        engine::GameObject& bar = viewer->GetTransform().GetChild(i)->GetGameObject();
        // Bars that are switched off are not drawn, so they are left out to match LineCount.
        if (bar.ActiveSelf()) {
            bars.push_back(bar.GetComponent<HouseMesh>());
        }
    }
    ASSERT_EQ(bars.size(), find->LineCount());
    // The bars follow drawing order: indices 0 to 3 are the sides of the square, so index 4 is the
    // first piece of the first detour.
    EXPECT_EQ(bars[4]->Colour, glm::vec4(1, 0, 0, 1));
    // Without the end there is no path: only the outline stays drawn.
    find->end = {};
    // One frame is enough, because the viewer works from its objects anew as it runs; the bars of
    // the old detours must no longer count.
    Frame();
    EXPECT_TRUE(find->Paths().empty());
    EXPECT_EQ(find->LineCount(), 4u);
}

}  // namespace
}  // namespace hx::testing
