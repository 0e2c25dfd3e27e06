// The event buttons and the event screen in the booted game: the unlock level of the map's
// event house button and of the island's entry list (built once), the map button's phases, an
// event whose house has no row, and in the event scene the screen's time label, the camera
// buttons' fades and moves, collect-all, the floor missions badge and the buttons' panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ResEventTimeItem.h"
#include "progression/EventBtn.h"
#include "progression/EventBtnList.h"
#include "progression/EventSceneBtns.h"
#include "progression/UIEvent.h"
#include "progression/UIEventIsOver.h"
#include "progression/UIEventRankLayer.h"
#include "progression/UIEventRewardLayer.h"
#include "tests/core/BootFixture.h"
#include "ui/UITip.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

constexpr int kEvent = 1;
constexpr int kHouse = 1110;

class EventButtonsTest : public BootFixture {
  protected:
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BootFixture::TearDown();
    }
    static int Now() { return static_cast<int>(TimeUtil::GetTimeStamp()); }
    // Moves the record's times to these offsets from now.
    static void SetTimes(EventDataInfo& ioRecord, int iNotice, int iBegin, int iEnd,
                         int iDeadline) {
        const int now = Now();
        ioRecord.NoticeBeginTime = now + iNotice;
        ioRecord.BeginTime = now + iBegin;
        ioRecord.EndTime = now + iEnd;
        ioRecord.RewardDeadLine = now + iDeadline;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // Puts an event record with the times (relative to now) into the player record; its key.
    static std::string AddEvent(int iNotice, int iBegin, int iEnd, int iDeadline,
                                int iEventId = kEvent, int iHouse = kHouse) {
        EventDataInfo record;
        record.ID = iEventId;
        record.RelatedId = iHouse;
        SetTimes(record, iNotice, iBegin, iEnd, iDeadline);
        const std::string key = EventDataInfo::GenerateEventKey(iEventId, record.BeginTime);
        record.Key = key;
        Player().EventDatas[key] = record;
        return key;
    }
    // Boots past the tutorial; the server's own sample event is dropped so each test sees only
    // its own records.
    void Boot(const char* iSave = "past-gamestart.json") {
        BootFromSave(iSave);
        Step(60);
        Player().EventDatas.clear();
    }
    static engine::Transform* Find(Panel& iPanel, const std::string& iPath) {
        return iPanel.GetGameObject()->GetTransform().Find(iPath);
    }
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = Find(iPanel, iPath);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    static std::string Text(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = Find(iPanel, iPath);
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    static bool Shown(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = Find(iPanel, iPath);
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    Panel* OpenMap() {
        UIMgr::OpenPanel("UIWorldLayer", PanelLevel::PopUI);
        StepUntil([] { return UIMgr::GetPanel("UIWorldLayer") != nullptr; }, 5.0);
        return UIMgr::GetPanel("UIWorldLayer");
    }
    // Enters the event of the key as the welcome panel's start button does and waits for the
    // event screen.
    UIEvent* Enter(const std::string& iKey) {
        const EventDataInfo& record = Player().EventDatas.at(iKey);
        LoadingController::Instance().LoadEventScene(record.RelatedId, record.ID, record.BeginTime,
                                                     nullptr);
        StepUntil([] { return UIMgr::GetPanel<UIEvent>() != nullptr; }, 30.0);
        Step(10);
        return UIMgr::GetPanel<UIEvent>();
    }
    // Boots from the save at the events' unlock level with one running event and enters it.
    UIEvent* BootIntoEvent(std::string& oKey, const char* iSave = "past-gamestart.json",
                           int iEnd = 3600) {
        Boot(iSave);
        Player().UserLevel(11);
        oKey = AddEvent(-100, -50, iEnd, 7200);
        return Enter(oKey);
    }
    static float Alpha(engine::ui::Button* iButton) {
        return iButton->GetGameObject()->GetComponent<engine::ui::Image>()->Colour().a;
    }
};

TEST_F(EventButtonsTest, TheButtonsShowFromLevelElevenAndTheListIsBuiltOnce) {
    Boot();
    const int unlock = ConstValue::GetUnlockLevel(FuncUnLockType::Event);
    ASSERT_EQ(unlock, 11);
    Player().UserLevel(unlock - 1);
    const std::string key = AddEvent(-100, -50, 3600, 7200);
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    auto* list = Find(*menu, "layer_btn/layer_event")->GetGameObject().GetComponent<EventBtnList>();
    ASSERT_NE(list, nullptr);
    list->CheckShowEvent();
    Panel* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Step(40);
    // Level 10: no title over the map's event house, no entry button.
    EXPECT_FALSE(Shown(*map, "event_1110/layer_title"));
    EXPECT_TRUE(list->lists.empty());
    EXPECT_FALSE(list->boolInitialized);

    Player().UserLevel(unlock);  // the level-up's bus event makes both look again
    Step(2);
    EXPECT_TRUE(Shown(*map, "event_1110/layer_title"));
    EXPECT_EQ(Text(*map, "event_1110/layer_title/txt_title"), "Ends in");
    ASSERT_EQ(list->lists.size(), 1U);
    ASSERT_TRUE(list->lists.contains(key));
    EXPECT_TRUE(Shown(*menu, "layer_btn/layer_event/EventEntanceBtn/layer_begin"));
    EXPECT_FALSE(Shown(*menu, "layer_btn/layer_event/EventEntanceBtn/layer_noticeBegin"));
    EXPECT_EQ(Text(*menu, "layer_btn/layer_event/EventEntanceBtn/layer_begin/txt_time"),
              "0d 0h 59m");

    // Built once: an event that becomes valid later gets no button, however often it looks.
    AddEvent(-10, 100, 3600, 7200, 2);
    list->CheckShowEvent();
    list->OnTimeRefresh(60.0f, 60.0f);
    EventListenerManager::Instance().Trigger(ListenerType::OnPlayerLevelUp);
    Step(2);
    EXPECT_EQ(list->lists.size(), 1U);
    EXPECT_EQ(list->GetTransform()->ChildCount(), 1U);
    // The game server's event list arriving makes the buttons anew at once: the later event
    // has its button without waiting for the next refresh.
    Player().AddEventLists({}, {});
    Step(2);
    EXPECT_EQ(list->lists.size(), 2U);

    // The map's button opens the event's welcome panel.
    ASSERT_TRUE(Press(*map, "event_1110/btn"));
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIUndergroundWorldEvent>() != nullptr; }, 3.0));
    EXPECT_EQ(UIMgr::GetPanel<UIUndergroundWorldEvent>()->EventKey(), key);
}

// The list's checks every minute say once that there is nothing to build, not every minute.
TEST_F(EventButtonsTest, TheListSaysOnceThatItHasNothingToBuild) {
    Boot();
    Player().UserLevel(ConstValue::GetUnlockLevel(FuncUnLockType::Event));
    AddEvent(-100, -50, 3600, 7200);
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    auto* list = Find(*menu, "layer_btn/layer_event")->GetGameObject().GetComponent<EventBtnList>();
    ASSERT_NE(list, nullptr);
    GameLog::SetLevel(GameLogLevel::Max);
    engine::LogCapture log;
    for (int minute = 0; minute < 30; ++minute) {
        list->OnTimeRefresh(60.0f, 60.0f);
    }
    EXPECT_LE(log.Count(engine::LogLevel::Warning, "无需生成活动副本"), 1);
}

// Inside the event scene the top bar shows the event's tower, not the island's house.
TEST_F(EventButtonsTest, InTheEventSceneTheTopBarShowsTheEventsHouse) {
    std::string key;
    ASSERT_NE(BootIntoEvent(key), nullptr);
    Panel* bar = UIMgr::GetPanel("UITopLayer");
    ASSERT_NE(bar, nullptr);
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerBuildPercentChange);
    Step(2);
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(kHouse);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(*bar, "layer_state/layer_houseBG/txt_houseName"),
              Localization::Instance().Get(row->Name));
    ASSERT_NE(HouseController::GetBuildingHouseInfo(), nullptr);
    EXPECT_EQ(HouseController::GetBuildingHouseInfo()->HouseId(), kHouse);
    EXPECT_EQ(Text(*bar, "layer_state/layer_houseBG/txt_houseProgress"),
              std::to_string(Player().EventDatas.at(key).GetHouseInfo().BuildIndex() %
                             ConstValue::BuildStepCount) +
                  "/" + std::to_string(ConstValue::BuildStepCount));
}

// Staying in the event scene past the reward deadline: the scene ends as an event's end does
// (the notice whose button goes home), and nothing of the scene reads its record as gone.
TEST_F(EventButtonsTest, PastTheRewardDeadlineInsideTheSceneTheNoticeShowsAndNothingFloods) {
    std::string key;
    ASSERT_NE(BootIntoEvent(key), nullptr);
    EventDataInfo& record = Player().EventDatas.at(key);
    SetTimes(record, -9000, -5000, -60, 5);
    GameLog::SetLevel(GameLogLevel::Max);
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIEventIsOver") != nullptr; }, 15.0));
    Step(30 * 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "活动副本数据不存在"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "不存在该活动副本数据"), 0);
    EXPECT_LT(log.Count(engine::LogLevel::Error), 10);
    EXPECT_TRUE(BuildingManager::Instance().isEventScene);
    // The notice's button takes the player home, where the record goes with the next list.
    auto* notice = dynamic_cast<UIEventIsOver*>(UIMgr::GetPanel("UIEventIsOver"));
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->HomeButton(), nullptr);
    ASSERT_TRUE(notice->HomeButton()->Press());
    ASSERT_TRUE(StepUntil([] { return !BuildingManager::Instance().isEventScene; }, 30.0));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 30.0));
    Player().AddEventLists({}, {});
    EXPECT_EQ(Player().EventDatas.count(key), 0U);
}

TEST_F(EventButtonsTest, TheMapButtonShowsThePhaseTitleAndCountdown) {
    Boot();
    Player().UserLevel(11);
    struct Case {
        const char* what;
        int notice, begin, end, deadline;
        const char* title;
        const char* time;  // nullptr: the time layer is hidden
    };
    const Case cases[] = {
        {"the exact start second reads as announced", -100, 0, 3600, 7200, "Starts in", "0d 0h 0m"},
        {"announced", -100, 90061, 100000, 200000, "Starts in", "1d 1h 1m"},
        {"running", -100, -50, 3660, 7200, "Ends in", "0d 1h 1m"},
        {"ended", -7200, -3600, -60, 7200, "Event ended", nullptr},
    };
    // One record whose times change; the button keeps the record it found first.
    const std::string key = AddEvent(-100, 0, 3600, 7200);
    Panel* map = OpenMap();
    ASSERT_NE(map, nullptr);
    auto* button = Find(*map, "event_1110")->GetGameObject().GetComponent<EventBtn>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->houseId, kHouse);
    EventDataInfo& record = Player().EventDatas.at(key);
    for (const Case& c : cases) {  // the ended case last: its hidden time layer stays hidden
        SCOPED_TRACE(c.what);
        SetTimes(record, c.notice, c.begin, c.end, c.deadline);
        button->UpdateState();
        EXPECT_TRUE(Shown(*map, "event_1110/layer_title"));
        EXPECT_EQ(Text(*map, "event_1110/layer_title/txt_title"), c.title);
        EXPECT_EQ(Shown(*map, "event_1110/layer_title/layer_time"), c.time != nullptr);
        if (c.time != nullptr) {
            EXPECT_EQ(Text(*map, "event_1110/layer_title/layer_time/txt_time"), c.time);
        }
    }
}

TEST_F(EventButtonsTest, AnEventWhoseHouseHasNoRowIsNeitherShownNorEntered) {
    Boot();
    Player().UserLevel(11);
    const std::string key = AddEvent(-100, -50, 3600, 7200, 9, 987654);
    Panel* menu = UIMgr::GetPanel("UIMenu");
    auto* list = Find(*menu, "layer_btn/layer_event")->GetGameObject().GetComponent<EventBtnList>();
    ASSERT_NE(list, nullptr);
    engine::LogCapture log;
    list->CheckShowEvent();
    EXPECT_TRUE(list->lists.empty());
    EXPECT_EQ(list->GetTransform()->ChildCount(), 0U);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "987654"), 1);

    // The start is refused before anything changes: no loading panel, the island stays.
    const EventDataInfo& record = Player().EventDatas.at(key);
    LoadingController::Instance().LoadEventScene(record.RelatedId, record.ID, record.BeginTime,
                                                 nullptr);
    Step(30);
    EXPECT_FALSE(BuildingManager::Instance().isEventScene);
    EXPECT_EQ(UIMgr::GetPanel(UILoading::NAME), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
}

TEST_F(EventButtonsTest, TheEventScreenShowsTheTimeOfEachPhaseAndMovesTheCamera) {
    std::string key;
    UIEvent* screen = BootIntoEvent(key, "past-gamestart.json", 3725);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(BuildingManager::Instance().isEventScene);
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(*menu, "layer_btn"));

    EventDataInfo& record = Player().EventDatas.at(key);
    struct Case {
        const char* what;
        int notice, begin, end, deadline;  // relative to now
        const char* text;
    };
    const Case cases[] = {
        {"announced: to the start", -100, 61, 5000, 9000, "1m 1s"},
        {"running: to the end", -100, -50, 3725, 9000, "1h 2m"},
        {"ended: to the deadline", -9000, -5000, -10, 90061, "1d 1h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTimes(record, c.notice, c.begin, c.end, c.deadline);
        screen->UpdateTime();
        EXPECT_EQ(screen->TimeText(), c.text);
    }

    // Below the first floor the up button fades in over 0.8 s, and out again above it. The
    // camera pans down to 20 units below the floor being built: floor 6 lets it pass the first.
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    house->HouseInfo->BuildIndex(6 * ConstValue::BuildStepCount);
    house->UpdateSundriesPos();
    Step(30);
    engine::Transform* rig = engine::SceneCamera::Main()->GetTransform()->Parent();
    ASSERT_NE(rig, nullptr);
    engine::ui::Button* up = screen->UpButton();
    ASSERT_NE(up, nullptr);
    auto placeRig = [rig](float y) {
        glm::vec3 p = rig->Position();
        p.y = y;
        rig->SetPosition(p);
    };
    placeRig(5.0f);
    Step(30);
    EXPECT_EQ(Alpha(up), 0.0f);
    placeRig(-20.0f);
    Step(12);  // 0.4 s: on its way
    EXPECT_GT(Alpha(up), 0.0f);
    EXPECT_LT(Alpha(up), 1.0f);
    Step(15);
    EXPECT_EQ(Alpha(up), 1.0f);
    placeRig(5.0f);
    Step(27);
    EXPECT_EQ(Alpha(up), 0.0f);

    // The up button's press moves the rig to the top in 0.8 s.
    placeRig(-30.0f);
    Step();
    ASSERT_TRUE(Press(*screen, "btn_up"));
    Step(27);
    EXPECT_NEAR(rig->Position().y, UIEvent::kTopY, 0.01f);

    // At the top, far from the floor being built, the down button has faded in; its press
    // moves the rig down to that floor, where the button fades out again.
    float floorY = 0.0f;
    house->GetCurrentSundriesPosY(floorY);
    Step(27);
    engine::ui::Button* down = screen->DownButton();
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(Alpha(down), 1.0f);
    ASSERT_TRUE(Press(*screen, "btn_down"));
    Step(27);
    EXPECT_NEAR(rig->Position().y, floorY, 0.01f);
    Step(27);
    EXPECT_EQ(Alpha(down), 0.0f);
}

TEST_F(EventButtonsTest, CollectAllIsGreyWhileNothingWaitsAndPaysTheEventHousesHarvest) {
    std::string key;
    UIEvent* screen = BootIntoEvent(key, "farm-and-fishery-at-work.json");
    ASSERT_NE(screen, nullptr);
    const std::string collect = "layer_eventBtns/btn_collect";
    auto* button = Find(*screen, collect)->GetGameObject().GetComponent<EventCollectBtn>();
    ASSERT_NE(button, nullptr);
    auto* background = Find(*screen, collect)->GetGameObject().GetComponent<engine::ui::Image>();
    EXPECT_TRUE(button->gray);
    EXPECT_TRUE(background->IsGrey());

    // Nothing to collect: the tip says so and nothing is paid.
    EventDataInfo& record = Player().EventDatas.at(key);
    const std::string goldBefore = record.Gold;
    const std::string materialBefore = Player().CurrentBrickResources();
    ASSERT_TRUE(Press(*screen, collect));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 3.0));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Nothing to collect yet");
    EXPECT_EQ(record.Gold, goldBefore);
    EXPECT_EQ(Player().CurrentBrickResources(), materialBefore);

    // A long-ripe farm block of the event house (its farmer makes material, as every shipped
    // guest does): normal within 5 s; a press pays the material and restarts the point.
    HarvestPointUnit ripe;
    ripe.Index = 0;
    ripe.WorkerId = 5001;
    ripe.EntityId = 201;
    ripe.BeginTime = Now() - 1000000;
    ripe.Type = HarvestType::Farm;
    HarvestPointsInfo& harvest = record.GetHouseInfo().GetHarvestPointsInfo();
    harvest.FarmPoints.push_back(ripe);
    const int waiting = harvest.GetHouseMaterial();
    ASSERT_GT(waiting, 0);
    EXPECT_EQ(harvest.GetHouseGold(), "0");
    EXPECT_TRUE(StepUntil([button] { return !button->gray; }, 5.1));
    EXPECT_FALSE(background->IsGrey());
    ASSERT_TRUE(Press(*screen, collect));
    Step(2);
    EXPECT_EQ(std::stoll(Player().CurrentBrickResources()), std::stoll(materialBefore) + waiting);
    EXPECT_EQ(harvest.GetHouseMaterial(), 0);
    EXPECT_TRUE(button->gray);
}

TEST_F(EventButtonsTest, TheFloorMissionsBadgeFollowsTheFloorAndTheClaims) {
    std::string key;
    UIEvent* screen = BootIntoEvent(key);
    ASSERT_NE(screen, nullptr);
    EventDataInfo& record = Player().EventDatas.at(key);
    const std::string quest = "layer_eventBtns/btn_quest";
    EventListenerManager& bus = EventListenerManager::Instance();
    // Floor 1: the first mission needs floor 2.
    record.GetHouseInfo().BuildIndex(19);
    bus.Trigger(ListenerType::OnStepFinished);
    EXPECT_FALSE(Shown(*screen, quest + "/redPoint"));
    EXPECT_FALSE(BtnEventQuest::CanEventItemClaim());
    // A finished step reaches floor 4: missions 1 and 2 are open.
    record.GetHouseInfo().BuildIndex(40);
    bus.Trigger(ListenerType::OnStepFinished);
    EXPECT_TRUE(Shown(*screen, quest + "/redPoint"));
    record.EventQuest[1] = true;
    bus.Trigger(ListenerType::OnEventQuestClaimed);
    EXPECT_TRUE(Shown(*screen, quest + "/redPoint"));  // mission 2 still waits
    record.EventQuest[2] = true;
    bus.Trigger(ListenerType::OnEventQuestClaimed);
    EXPECT_FALSE(Shown(*screen, quest + "/redPoint"));

    // The button opens the floor missions of the running event.
    UIEventRewardLayer::eventKey.clear();
    ASSERT_TRUE(Press(*screen, quest));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIEventRewardLayer>() != nullptr; }, 3.0));
    EXPECT_EQ(UIEventRewardLayer::eventKey, key);
}

TEST_F(EventButtonsTest, TheRankingButtonOpensTheRunningEventsRanking) {
    std::string key;
    UIEvent* screen = BootIntoEvent(key);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(*screen, "layer_eventBtns/btn_rank"));
    ASSERT_TRUE(Press(*screen, "layer_eventBtns/btn_task"));  // only its sound
    Step(30);
    auto* ranking = UIMgr::GetPanel<UIEventRankLayer>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->EventKey(), key);
    EXPECT_NE(UIMgr::GetPanel<UIEvent>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
