// The workbench: coin cycles for delivered gold, the board over the builder, the icon paths,
// taps that open the quick-build panel, and the quick-build panel's build button.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "tasks/Workbench.h"
#include "tests/progression/GuideTable.h"
#include "tests/world/build/BuildFixture.h"
#include "ui/UIQuickBuildLayer.h"
#include "world/BoxEffect.h"
#include "world/CameraUtil.h"

namespace hx::test {
namespace {

// Runs a house's workbench inside the build fixture, mostly by triggering events and stepping
// frames, then checks gold, the coin queue, the board, the flying boxes, the event record and the
// quick-build panel. The base fixture loads two build steps with two achievements and starts a
// four-block house at zero gold. Two further fixtures build on it, one adding an event record with
// markers, the other a camera and scripted clicks. Several flags and managers are shared by the
// whole process, so what a fixture sets there has to be put back in its TearDown.
EntityData_achievementCfg AchievementRow(int id, int condition, const std::string& need,
                                         const std::string& icon) {
    EntityData_achievementCfg r;
    r.ID = id;
    r.HouseID = 1001;
    r.Icon = icon;
    r.Condition = condition;
    r.Need = need;
    return r;
}

class WorkbenchTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // The first achievement has condition 0 and needs 800, the second has condition 2 and
        // needs 960. 800 is therefore the price the board and the panel show until the first build
        // moves the build index to 2. Changing these numbers breaks the gold checks in the board
        // and button tests.
        LoadTables(
            {StepRow(1001, kHouse, 0, 1, "3"), StepRow(1002, kHouse, 2, 3, "4")}, {}, 100, "",
            {AchievementRow(101, 0, "800", "Ach_Icon_1"), AchievementRow(102, 2, "960", "1_2")});
        house_ = MakeHouse(
            {BuildBlock("a", 1), BuildBlock("b", 1), BuildBlock("c", 1), BuildBlock("d", 1)}, 0);
        bench_ = house_->WorkShop.Get();
        Data().playerInfo.SetGold("0");
    }
    void TearDown() override {
        // These flags and the camera settings are static, so a value left by a tap test would
        // carry over into the next test.
        ConstValue::TOUCHED_ANIMALS = false;
        ConstValue::ISCAMERA_FOCUS = false;
        CameraUtil::Reset();
        BuildFixture::TearDown();
    }
    // The coin marker and the board's parts, as the house template gives them.
    void Dress() {
        // The board and its parts are joined to the bench through handles set here, while the coin
        // marker is only a child with its name. Tests that skip this step run the bench without
        // marker and board.
        engine::Transform& t = *bench_->GetTransform();
        engine::GameObject* coins = Scene().CreateObject("ResourcePoint_Ani", &t);
        Scene().CreateObject("Resource", &coins->GetTransform());
        engine::GameObject* board = Scene().CreateObject("Board", &t);
        board->AddComponent<engine::ui::CanvasGroup>();
        bench_->canvas = engine::Handle<engine::GameObject>(board);
        engine::GameObject* need = Scene().CreateObject("needGroup", &board->GetTransform());
        need->AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject* count = Scene().CreateObject("txt_count", &need->GetTransform());
        count->AddComponent<engine::ui::Text>();
        engine::GameObject* enough = Scene().CreateObject("enoughGroup", &board->GetTransform());
        enough->AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject* symbol = Scene().CreateObject("img_symbol", &enough->GetTransform());
        symbol->AddComponent<engine::ui::Image>();
        bench_->needGroup = engine::Handle<engine::GameObject>(need);
        bench_->enoughGroup = engine::Handle<engine::GameObject>(enough);
        bench_->txt_count = engine::Handle<engine::GameObject>(count);
        bench_->img_symbol = engine::Handle<engine::GameObject>(symbol);
    }
    static float Alpha(const engine::Handle<engine::GameObject>& go) {
        // Reads the group's component without a check, so Dress has to run first.
        return go->GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
    DogHouseController* house_ = nullptr;
    Workbench* bench_ = nullptr;
};

// A delivery's gold is the player's the moment it is handed in: a quit or a kill while its coins
// still wait for their cycle loses nothing. The coins pop one per cycle, as a picture only.
TEST_F(WorkbenchTest, DeliveriesArePaidOnArrivalAndPopOnePerCycleInArrivalOrder) {
    Dress();
    Data().playerInfo.SetGold("10");
    for (const char* amount : {"121", "121", "121"}) {
        EventListenerManager::Instance().Trigger("OnWorkBenchAnimation", {EventArg(amount)});
    }
    // 10 + 3 * 121 = 373, checked before any frame has run: payment does not wait for the coin
    // cycles.
    EXPECT_EQ(Gold(), "373");
    EXPECT_TRUE(bench_->bPlaying);
    EXPECT_EQ(bench_->brickQueue, (std::deque<std::string>{"121", "121", "121"}));
    std::vector<std::size_t> waiting;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // A size is noted only when it differs from the last one. The list 3, 2, 1, 0 thus shows
        // that no frame took two coins and that nothing was put back.
        if (waiting.empty() || waiting.back() != bench_->brickQueue.size()) {
            waiting.push_back(bench_->brickQueue.size());
        }
        // Checked in each frame, because a pop that paid again would raise the gold to 494 at the
        // first coin.
        ASSERT_EQ(Gold(), "373") << "frame " << frame;
    }
    EXPECT_EQ(waiting, (std::vector<std::size_t>{3, 2, 1, 0}));
    EXPECT_FALSE(bench_->bPlaying);
}

// Dress is left out on purpose, so there is no marker to animate. The gold must still arrive, and
// the queue must empty instead of holding the amount back.
TEST_F(WorkbenchTest, AnAmountWithoutTheMarkerIsStillCredited) {
    EventListenerManager::Instance().Trigger("OnWorkBenchAnimation", {EventArg("9")});
    Step(30);
    EXPECT_EQ(Gold(), "9");
    EXPECT_TRUE(bench_->brickQueue.empty());
}

TEST_F(WorkbenchTest, ACycleWithoutAHouseEndsAndKeepsTheQueue) {
    // The state of a running cycle is set by hand and its end called directly, with the house
    // controller reset just before. The cycle has to clear the playing flag even on this failure,
    // while the amount stays queued.
    bench_->brickQueue = {"4"};
    bench_->bPlaying = true;
    WorldHouseController::ResetInstance();
    engine::LogCapture log;
    bench_->FinishCoinAnimCallback();
    EXPECT_FALSE(bench_->bPlaying);
    EXPECT_EQ(bench_->brickQueue.size(), 1u);
    EXPECT_TRUE(log.Contains("FinishCoinAnimCallback():GetNewestHouse Failed!!"));
}

TEST_F(WorkbenchTest, BadAmountsAreLoggedAndNotCredited) {
    // The cases are no argument, text that is no number, a negative as text and as integer, a
    // fraction, and empty text. Each gets its own log capture, so exactly one error per call is
    // proved and not just six in total.
    const EventArgs cases[] = {
        {}, {EventArg("abc")}, {EventArg("-5")}, {EventArg(-3)}, {EventArg(1.5f)}, {EventArg("")}};
    for (const EventArgs& args : cases) {
        engine::LogCapture log;
        bench_->AddCoin(args);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddCoin()"), 1);
    }
    EXPECT_TRUE(bench_->brickQueue.empty());
    EXPECT_EQ(Gold(), "0");
    // A whole number passed as an integer is accepted like one passed as text, and is both queued
    // and paid.
    bench_->AddCoin({EventArg(6)});
    EXPECT_EQ(bench_->brickQueue.size(), 1u);
    EXPECT_EQ(Gold(), "6");
}

TEST_F(WorkbenchTest, IconPaths) {
    // A name that starts with a digit gets the prefix, so 1_2 becomes buildiingicon_1_2. Other
    // names keep their form but are put in lower case, as Ach_Icon_1 shows.
    const std::pair<const char*, const char*> cases[] = {
        {"house_12", "Texture/BuildingIcon/house_12"},
        {"1_2", "Texture/BuildingIcon/buildiingicon_1_2"},
        {"Ach_Icon_1", "Texture/BuildingIcon/ach_icon_1"},
        {"12", "Texture/BuildingIcon/buildiingicon_12"},
    };
    for (const auto& [icon, path] : cases) {
        EXPECT_EQ(Workbench::IconPath(icon), path) << icon;
    }
    // Names with a slash, a backslash or two dots, and the empty name, yield an empty path and one
    // error each, so no path outside the icon folder is formed from them.
    for (const char* bad : {"../ui/secret", "a/b", "..", "x\\y", ""}) {
        engine::LogCapture log;
        EXPECT_EQ(Workbench::IconPath(bad), "") << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "IconPath()"), 1) << bad;
    }
}

TEST_F(WorkbenchTest, TheBoardShowsTheIconOnceTheGoldIsThereAndTheBuilderFree) {
    Dress();
    StartBuilder();
    EventListenerManager::Instance().Trigger("OnShowworkBenchUI");
    ASSERT_TRUE(bench_->bShowUI);
    struct Case {
        const char* gold;
        bool enough;
    };
    // The two amounts sit on either side of the need of 800: 799 shows the missing amount, exactly
    // 800 already counts as enough. The two groups swap their alpha, so one is visible at a time.
    for (const Case c : {Case{"799", false}, Case{"800", true}}) {
        SCOPED_TRACE(c.gold);
        Data().playerInfo.SetGold(c.gold);
        bench_->UpdateUI();
        EXPECT_EQ(Alpha(bench_->enoughGroup), c.enough ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(bench_->needGroup), c.enough ? 0.0f : 1.0f);
        if (!c.enough) {
            EXPECT_EQ(bench_->txt_count->GetComponent<engine::ui::Text>()->GetText(), "800");
        }
    }
    EXPECT_EQ(bench_->ShownIcon(), "Texture/BuildingIcon/ach_icon_1");
    EXPECT_EQ(bench_->img_symbol->GetComponent<engine::ui::Image>()->SpriteName(),
              "Texture/BuildingIcon/ach_icon_1");
}

// The check sequence: once the check clip is nearly over (its length minus 1.1 s) the brick boxes
// start flying from the workbench to the builder, one after another.
TEST_F(WorkbenchTest, TheCheckSequenceFliesTheBrickBoxesToTheBuilder) {
    Dress();
    StartBuilder();
    engine::GameObject* fx = Scene().CreateObject("BoxEffect", bench_->GetTransform());
    auto* boxes = fx->AddComponent<BoxEffect>();
    engine::GameObject* layer = Scene().CreateObject("Boxes", &fx->GetTransform());
    boxes->bxoLayer = engine::Handle<engine::GameObject>(layer);
    // The count matches the three boxes made below, which start inactive so that becoming active
    // marks the start of a flight. With gaps of 0.2 s the boxes start at about 0.9, 1.1 and 1.3 s.
    boxes->num = 3;
    boxes->IntervalDuration = {0.2f, 0.2f};
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(Scene().CreateObject("box", &layer->GetTransform()));
        made.back()->SetActive(false);
    }
    bench_->effect = engine::Handle<BoxEffect>(boxes);
    EventListenerManager::Instance().Trigger("OnShowworkBenchUI");
    ASSERT_TRUE(bench_->bShowUI);
    EventListenerManager::Instance().Trigger("OnCheckWorkBenchUI");
    EXPECT_FALSE(bench_->bShowUI);
    EventListenerManager::Instance().Trigger("OnCheckWorkBenchUI");  // hidden: no second run
    Step(24);  // 0.8 s: the clip (2 s) is not yet 1.1 s from its end
    EXPECT_FALSE(made[0]->ActiveSelf());
    // Thirty frames make 1.0 s. The flight begins at 2 - 1.1 = 0.9 s, so the first box is out,
    // while the third is not due until about 1.3 s.
    Step(6);
    EXPECT_TRUE(made[0]->ActiveSelf());
    EXPECT_FALSE(made[2]->ActiveSelf());
    EXPECT_EQ(Alpha(bench_->canvas), 0.0f);
    const glm::vec3 from = made[0]->GetTransform().Position();
    Step(6);
    // Along the ground the box closes in on the builder (the arc lifts it meanwhile).
    auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    const glm::vec2 builder = flat(WorkersFactory::Instance().Player->GetTransform()->Position());
    EXPECT_LT(glm::distance(flat(made[0]->GetTransform().Position()), builder),
              glm::distance(flat(from), builder));
    Step(60);
    for (engine::GameObject* b : made) {
        EXPECT_FALSE(b->ActiveSelf());  // each box is hidden at the end of its flight
    }
}

// The event tower's station points: the workbench records a floor's stone markers (and on
// floor 0 its tree markers) once in the running event's record and hands back those of the
// last floors.
class WorkbenchEventPointsTest : public WorkbenchTest {
  protected:
    // The record must be stored under the same key that is set as current, and the scene flag must
    // be on, or the bench records nothing. The markers hang in two groups, Stones and Trees, below
    // the root given to the bench.
    void SetUp() override {
        WorkbenchTest::SetUp();
        EventDataInfo record = OpenEvent(kKey);
        Data().playerInfo.EventDatas[kKey] = record;
        BuildingManager::Instance().CurEventKey = kKey;
        BuildingManager::Instance().isEventScene = true;
        engine::GameObject* root =
            Scene().CreateObject("EventResourcePoints", bench_->GetTransform());
        bench_->EventResourcePoints = engine::Handle<engine::Transform>(&root->GetTransform());
        stones_ = Group(root, "Stones", {{-7, 0, -2}, {-6.5f, 0, 2}});
        trees_ = Group(root, "Trees", {{5.5f, 0, -5}});
    }
    void TearDown() override {
        // The building manager outlives the test, so the flag and the key are cleared before the
        // base fixture is taken down.
        BuildingManager::Instance().isEventScene = false;
        BuildingManager::Instance().CurEventKey.clear();
        WorkbenchTest::TearDown();
    }
    std::vector<engine::GameObject*> Group(engine::GameObject* root, const char* name,
                                           std::vector<glm::vec3> at) {
        engine::GameObject* group = Scene().CreateObject(name, &root->GetTransform());
        std::vector<engine::GameObject*> markers;
        for (const glm::vec3& p : at) {
            markers.push_back(Scene().CreateObject("point", &group->GetTransform()));
            markers.back()->GetTransform().SetPosition(p);
        }
        return markers;
    }
    // Gives a reference into the saved data, so tests can add points directly. It reads the
    // fixture's own key, even when a test has switched the current key to another event.
    EventDataInfo& Record() { return Data().playerInfo.EventDatas[kKey]; }
    static constexpr const char* kKey = "7_100";
    std::vector<engine::GameObject*> stones_;
    std::vector<engine::GameObject*> trees_;
};

TEST_F(WorkbenchEventPointsTest, StonesAreRecordedOncePerFloorAndTreesOnFloorZeroOnly) {
    engine::LogCapture log;
    // Floor 0 is refreshed twice and must add its stones and trees once, without a warning. Floor
    // 1 adds stones only, which makes three entries: stone 0, wood 0, stone 1.
    bench_->RefreshEventResourcePoints(0);
    bench_->RefreshEventResourcePoints(0);
    bench_->RefreshEventResourcePoints(1);
    const std::vector<ResourceStationPoint>& saved = Record().UnlockResourcePoints();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Type, ResourceStationType::STONE);
    EXPECT_EQ(saved[0].FloorNo, 0);
    EXPECT_EQ(saved[0].Points, (std::vector<glm::vec3>{{-7, 0, -2}, {-6.5f, 0, 2}}));
    EXPECT_EQ(saved[1].Type, ResourceStationType::WOOD);
    EXPECT_EQ(saved[1].Points, (std::vector<glm::vec3>{{5.5f, 0, -5}}));
    EXPECT_EQ(saved[2].Type, ResourceStationType::STONE);
    EXPECT_EQ(saved[2].FloorNo, 1);
    // Recorded markers are switched off, so the active state also tells whether a refresh took
    // them.
    EXPECT_FALSE(stones_[0]->ActiveSelf());
    EXPECT_FALSE(trees_[0]->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AddFloorResourcePoints()"), 0);
}

TEST_F(WorkbenchEventPointsTest, TheLastFloorsPointsComeBackByFloor) {
    // Recorded out of floor order; floor 3 has two lists, kept in record order.
    for (int floor : {9, 3, 0, 4, 5}) {
        ResourceStationPoint p;
        p.FloorNo = floor;
        p.Type = ResourceStationType::STONE;
        Record().UnlockResourcePoints().push_back(p);
    }
    ResourceStationPoint wood;
    wood.FloorNo = 3;
    wood.Type = ResourceStationType::WOOD;
    Record().UnlockResourcePoints().push_back(wood);
    auto floors = [&](int current) {
        std::vector<std::pair<int, ResourceStationType>> out;
        const std::optional<std::vector<ResourceStationPoint>> got =
            bench_->GetResourceStationPointsOfEvent(current);
        EXPECT_TRUE(got.has_value());
        // EXPECT_TRUE does not stop the test, so the empty fallback keeps the loop from reading a
        // missing result.
        for (const ResourceStationPoint& p : got.value_or(std::vector<ResourceStationPoint>{})) {
            out.emplace_back(p.FloorNo, p.Type);
        }
        return out;
    };
    using P = std::pair<int, ResourceStationType>;
    // Seen from floor 3, the lists of floors 4, 5 and 9 are left out, although 9 was recorded
    // first.
    EXPECT_EQ(floors(3), (std::vector<P>{{0, ResourceStationType::STONE},
                                         {3, ResourceStationType::STONE},
                                         {3, ResourceStationType::WOOD}}));
    // From floor 9 the older floors 0 and 3 drop out, and the rest come back in ascending order,
    // not in the order of recording.
    EXPECT_EQ(floors(9), (std::vector<P>{{4, ResourceStationType::STONE},
                                         {5, ResourceStationType::STONE},
                                         {9, ResourceStationType::STONE}}));
}

TEST_F(WorkbenchEventPointsTest, WithoutTheEventRecordNothingIsRecordedOrReturned) {
    // This key has no record. Each of the two calls reports that once under its own name, and the
    // lookup returns no value at all, which differs from an empty list. The stones stay active
    // because nothing was taken.
    BuildingManager::Instance().CurEventKey = "8_1";
    engine::LogCapture log;
    bench_->RefreshEventResourcePoints(0);
    EXPECT_FALSE(bench_->GetResourceStationPointsOfEvent(0).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "RefreshEventResourcePoints():活动副本数据不存在!(EventKey:8_1)"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "GetResourceStationPointsOfEvent():活动副本数据不存在!(EventKey:8_1)"),
              1);
    EXPECT_TRUE(Record().UnlockResourcePoints().empty());
    EXPECT_TRUE(stones_[0]->ActiveSelf());
    // Outside the event scene the points are not touched at all.
    BuildingManager::Instance().CurEventKey = kKey;
    // The key is valid again here, so only the scene flag can be what stops the recording.
    BuildingManager::Instance().isEventScene = false;
    bench_->RefreshEventResourcePoints(0);
    EXPECT_TRUE(Record().UnlockResourcePoints().empty());
}

class WorkbenchTapTest : public WorkbenchTest {
  protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        input_ = std::make_unique<engine::Input>(&script_);
        // The scripted input is read in the frame's input phase, so a click takes effect only once
        // a frame is stepped.
        app_->AddHook(engine::FramePhase::Input, [this] { input_->BeginFrame(); });
        auto* collider = bench_->GetGameObject()->AddComponent<engine::BoxCollider>();
        collider->SetSize(glm::vec3(1.6f, 0.8f, 0.9f));
        // With a height of 0.8 the centre at 0.4 puts the box's bottom level with the bench's
        // origin. BenchOnScreen aims at the same 0.4, so a click there goes through the middle of
        // the collider.
        collider->SetCentre(glm::vec3(0, 0.4f, 0));
        engine::GameObject* cam = Scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition(glm::vec3(0, 12.5f, -19));
        cam->GetTransform().LookAt(glm::vec3(0, 1.8f, 0));
        camera_ = cam->AddComponent<engine::SceneCamera>();
        CameraUtil::InitDefaultParam();
        StartBuilder();
    }
    glm::vec2 BenchOnScreen() const {
        return glm::vec2(camera_->WorldToScreenPoint(bench_->GetTransform()->Position() +
                                                     glm::vec3(0, 0.4f, 0)));
    }
    bool QuickBuildOpen() {
        UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->IsOpen(UIQuickBuildLayer::NAME);
    }
    engine::ScriptedInputSource script_;
    // Holds a pointer to script_. Being declared after it, it is destroyed first, and this order
    // should stay.
    std::unique_ptr<engine::Input> input_;
    engine::SceneCamera* camera_ = nullptr;
};

TEST_F(WorkbenchTapTest, ATapOpensTheQuickBuildPanelADragDoesNot) {
    // A press that dragged the camera: the touch handler has cleared the flag by the release.
    script_.Click(BenchOnScreen());
    Step();
    ConstValue::TOUCHED_ANIMALS = false;
    Step(2);
    EXPECT_FALSE(QuickBuildOpen());
    ConstValue::TOUCHED_ANIMALS = true;
    // "gamestart" runs, held at a unit that waits for the merge board (none here).
    testing::LoadGuideTable({{"1", "m", "gamestart", "", "0", "0", "dropItem", "1001", ""}});
    GuideManager& guide = GuideManager::Instance();
    guide.Init();
    // Progress is emptied before the event, so that the module starts from its beginning.
    guide.GuideInfo = {};
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"gamestart"});
    Step(2);
    ASSERT_TRUE(guide.IsPlayingModule("gamestart"));
    // With 1 as the completed step the tap must open nothing and leave the camera alone. With 3
    // further down, the same click opens the panel, so the difference comes from the tutorial's
    // progress alone.
    guide.GuideInfo.Guide_CompleteStep["gamestart"] = 1;
    script_.Click(BenchOnScreen());
    Step(3);
    EXPECT_FALSE(QuickBuildOpen());  // the tutorial waits on another step
    EXPECT_FALSE(ConstValue::ISCAMERA_FOCUS);
    GuideManager::Instance().GuideInfo.Guide_CompleteStep["gamestart"] = 3;
    script_.Click(BenchOnScreen());
    Step(3);
    EXPECT_TRUE(QuickBuildOpen());
}

// A tap while the builder is free turns the camera to the builder and narrows its view.
TEST_F(WorkbenchTapTest, ATapWithTheBuilderFreeTurnsTheCameraToTheBuilder) {
    ConstValue::TOUCHED_ANIMALS = true;
    // Taken before the click, because the tap narrows the view and the check below needs the old
    // value.
    const float fov = camera_->FieldOfView();
    script_.Click(BenchOnScreen());
    Step(3);
    ASSERT_TRUE(QuickBuildOpen());
    EXPECT_TRUE(ConstValue::ISCAMERA_FOCUS);
    // Just over a second of frames lets the turn and the zoom come to rest. A dot product above
    // 0.999 then means the camera points within about 2.6 degrees of the builder.
    Step(35);
    const glm::vec3 eye = camera_->GetTransform()->Position();
    const glm::vec3 toBuilder =
        glm::normalize(WorkersFactory::Instance().Player->GetTransform()->Position() - eye);
    EXPECT_GT(glm::dot(camera_->GetTransform()->Forward(), toBuilder), 0.999f);
    EXPECT_NEAR(camera_->FieldOfView(), fov - CameraUtil::distanceFov, 1e-3f);
}

TEST_F(WorkbenchTapTest, TheBuildButtonPaysAndStartsTheBuilderOnlyWhenItCan) {
    ConstValue::TOUCHED_ANIMALS = true;
    Data().playerInfo.SetGold("500");
    script_.Click(BenchOnScreen());
    Step(3);
    ASSERT_TRUE(QuickBuildOpen());
    auto* panel =
        dynamic_cast<UIQuickBuildLayer*>(UIManager::Instance()->GetUI(UIQuickBuildLayer::NAME));
    ASSERT_NE(panel, nullptr);
    engine::Transform& board = panel->GetGameObject()->GetTransform();
    ASSERT_NE(board.Find("img_box/item/btn_claim/layout/txt_gold"), nullptr);
    EXPECT_NE(board.Find("img_box/item/btn_claim/layout/txt_gold")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Text>()
                  ->GetText()
                  .find("800"),
              std::string::npos);
    // Short of gold the claim button stays, greyed, and claiming takes nothing.
    engine::GameObject& claim = board.Find("img_box/item/btn_claim")->GetGameObject();
    EXPECT_TRUE(claim.ActiveInHierarchy());
    EXPECT_TRUE(claim.GetComponent<engine::ui::Image>()->IsGrey());
    // The greyed button still accepts the press, so grey is only a look. The claim itself has to
    // refuse: gold stays at 500 and the build index at 0.
    EXPECT_TRUE(claim.GetComponent<engine::ui::Button>()->Press());
    EXPECT_EQ(Gold(), "500");
    EXPECT_EQ(Info().BuildIndex(), 0);
    Data().playerInfo.SetGold("1000");
    script_.Click(BenchOnScreen());
    Step(3);
    // The panel and its button are looked up again after the second click, so the test does not
    // rely on pointers from the first opening.
    panel = dynamic_cast<UIQuickBuildLayer*>(UIManager::Instance()->GetUI(UIQuickBuildLayer::NAME));
    ASSERT_NE(panel, nullptr);
    engine::GameObject& claimNow =
        panel->GetGameObject()->GetTransform().Find("img_box/item/btn_claim")->GetGameObject();
    EXPECT_FALSE(claimNow.GetComponent<engine::ui::Image>()->IsGrey());
    EXPECT_TRUE(claimNow.GetComponent<engine::ui::Button>()->Press());
    // 1000 - 800 = 200. The first step spans blocks 0 and 1, so the index goes from 0 to 2, which
    // meets the condition of achievement 102 and makes it the next one.
    EXPECT_EQ(Gold(), "200");
    EXPECT_EQ(Info().BuildIndex(), 2);
    EXPECT_EQ(ArchivementMgr::GetFirstCanArchiveID(kHouse), 102);
    EXPECT_TRUE(WorkersFactory::Instance().GetPlayerBuilding());
    // Payment and index change at once, but the blocks appear through the builder's work. Only
    // when it is idle again can both be expected to show.
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Shown(*house_, 0) + Shown(*house_, 1), 2);
}

}  // namespace
}  // namespace hx::test
