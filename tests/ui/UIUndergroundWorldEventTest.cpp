// The event welcome panel in the booted game: the button of each phase of the event's record,
// the change at the begin second, the countdown (1 d 1 h 1 m for 90,061 s, never below 0), the
// reward button's hand-over to the reward panel, and a record that is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TimeUtil.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "progression/UIEventRewardLayer.h"
#include "tests/core/BootFixture.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

// The event id forms the first part of a record's key, followed by the begin time: "7_12345" for
// an event that begins at 12345.
constexpr int kEvent = 7;
// The house used as the event scene. The map's layout path "event_1110" below spells out the same
// number, so the two have to change together.
constexpr int kHouse = 1110;

// Each test writes a record into the player's save, opens the panel with only the ids and the
// start time, and then reads the phase from the visible buttons and the countdown. The panel has
// to find the record by itself through the key.
class UIUndergroundWorldEventTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootAndHearGuideConditions();
    }
    // Cut to whole seconds, the unit of the record's four times.
    static int Now() { return static_cast<int>(TimeUtil::GetTimeStamp()); }
    // Puts an event record with the times (relative to now) into the player record.
    static int AddEvent(int iNotice, int iBegin, int iEnd, int iDeadline) {
        // Read once, so that the four times share one base even if the clock's second changes
        // meanwhile.
        const int now = Now();
        EventDataInfo record;
        record.ID = kEvent;
        record.RelatedId = kHouse;
        record.NoticeBeginTime = now + iNotice;
        record.BeginTime = now + iBegin;
        record.EndTime = now + iEnd;
        record.RewardDeadLine = now + iDeadline;
        // The key holds the absolute begin time, not the offset, so callers need the returned
        // begin time to find the record again. A record with the same key is replaced.
        const std::string key = EventDataInfo::GenerateEventKey(kEvent, record.BeginTime);
        record.Key = key;
        GameDataManager::Instance().GetGameData().playerInfo.EventDatas[key] = record;
        return record.BeginTime;
    }
    // Waits up to 3 seconds for the panel. Running out of time is not an error here: the result is
    // then null and the caller asserts on it.
    UIUndergroundWorldEvent* Open(int iStartTime) {
        auto data = std::make_shared<UIUndergroundWorldEventData>();
        data->eventId = kEvent;
        data->startTime = iStartTime;
        data->relatedId = kHouse;
        UIMgr::OpenPanel(UIUndergroundWorldEvent::NAME, data, PanelLevel::PopUI);
        StepUntil([] { return UIMgr::GetPanel<UIUndergroundWorldEvent>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<UIUndergroundWorldEvent>();
    }
    // Presses the panel's button found by its name in the layout.
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        // A missing button and a refused press both give false, so an assertion on the result
        // covers the two.
        return button != nullptr && button->Press();
    }
    static bool Shown(engine::ui::Button* iButton) {
        return iButton != nullptr && iButton->GetGameObject()->ActiveSelf();
    }
    // Which of notice, begin and end show, as "n", "b", "e".
    static std::string Buttons(UIUndergroundWorldEvent& iPanel) {
        // The order is fixed, so one string comparison checks all three buttons: "b" also says
        // that notice and end are hidden.
        return std::string(Shown(iPanel.NoticeButton()) ? "n" : "") +
               (Shown(iPanel.BeginButton()) ? "b" : "") + (Shown(iPanel.EndButton()) ? "e" : "");
    }
};

TEST_F(UIUndergroundWorldEventTest, TheNoticeGivesWayToTheEnterButtonWithinASecondOfTheBegin) {
    // Noticed 100 seconds ago and beginning in 3, so the panel opens in the notice phase and the
    // change can be watched.
    const int begin = AddEvent(-100, 3, 3600, 7200);
    UIUndergroundWorldEvent* panel = Open(begin);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Record(), nullptr);
    EXPECT_EQ(Buttons(*panel), "n");
    EXPECT_LE(panel->RemainSeconds(), 3);
    // The text has no seconds, so anything under a minute reads as zero although the count is
    // still running.
    EXPECT_EQ(panel->TimeText(), "0d 0h 0m");
    // First lets the begin second pass entirely, then allows the panel one more second to swap its
    // buttons.
    ASSERT_TRUE(StepUntil([begin] { return Now() > begin; }, 6.0));
    EXPECT_TRUE(StepUntil([panel] { return Buttons(*panel) == "b"; }, 1.0));
    // Running: the countdown goes to the end, an hour away.
    EXPECT_GT(panel->RemainSeconds(), 3590);
    // The clock is now at least 4 seconds past the record's base, so at most 3,596 seconds are
    // left. That is 59 whole minutes; the remainder is dropped, not rounded up.
    EXPECT_EQ(panel->TimeText(), "0d 0h 59m");
    // Enter loads the event's house as the event scene; every panel closes, this one too.
    ASSERT_TRUE(Press(*panel, "img_bg/btn_begin"));
    // Read straight after the press, before a frame is stepped, so the event state must be set by
    // the press itself. The start time is kept beside the id because the two together make the
    // record's key.
    const BuildingManager& building = BuildingManager::Instance();
    EXPECT_TRUE(building.isEventScene);
    EXPECT_EQ(building.CurEventID, kEvent);
    EXPECT_EQ(building.CurEventStartTime, begin);
    EXPECT_EQ(HouseController::currentHouseId, kHouse);
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIUndergroundWorldEvent>(), nullptr);
}

TEST_F(UIUndergroundWorldEventTest, CloseLeavesTheIslandAsItWas) {
    const int begin = AddEvent(-100, -50, 3600, 7200);
    UIUndergroundWorldEvent* panel = Open(begin);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Buttons(*panel), "b");
    ASSERT_TRUE(Press(*panel, "img_bg/btn_close"));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIUndergroundWorldEvent>(), nullptr);
    // Both buttons end with the panel gone, so this is what tells a close from an entry into the
    // event.
    EXPECT_FALSE(BuildingManager::Instance().isEventScene);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
}

TEST_F(UIUndergroundWorldEventTest,
       AfterTheEndTheRewardButtonCountsToTheDeadlineAndOpensTheRewards) {
    const int begin = AddEvent(-7200, -3600, -60, 90061);
    UIUndergroundWorldEvent* panel = Open(begin);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Buttons(*panel), "e");
    // Right after the clock's second changes, the deadline 90,061 s ahead: the next frame still
    // reads the same second.
    const int before = Now();
    ASSERT_TRUE(StepUntil([before] { return Now() != before; }, 2.0));
    // Changes the stored record behind the open panel, which must count from the saved deadline
    // and not from a copy of the time made on opening.
    GameDataManager::Instance()
        .GetGameData()
        .playerInfo.EventDatas[EventDataInfo::GenerateEventKey(kEvent, begin)]
        .RewardDeadLine = Now() + 90061;
    Step();
    EXPECT_EQ(panel->RemainSeconds(), 90061);
    EXPECT_EQ(panel->TimeText(), "1d 1h 1m");
    // The key is static and outlives a panel. Clearing it means the comparison below can only pass
    // on a value written by this press.
    UIEventRewardLayer::eventKey.clear();
    ASSERT_TRUE(Press(*panel, "img_bg/btn_end"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIEventRewardLayer>() != nullptr; }, 3.0));
    EXPECT_EQ(UIEventRewardLayer::eventKey, EventDataInfo::GenerateEventKey(kEvent, begin));
    EXPECT_EQ(UIMgr::GetPanel<UIUndergroundWorldEvent>(), nullptr);
    UIEventRewardLayer* rewards = UIMgr::GetPanel<UIEventRewardLayer>();
    // A record here shows that the key handed over leads the reward panel to the same event.
    EXPECT_NE(rewards->Record(), nullptr);
    ASSERT_TRUE(Press(*rewards, "View/btn_close"));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIEventRewardLayer>(), nullptr);
}

TEST_F(UIUndergroundWorldEventTest, TheCountdownNeverGoesBelowZero) {
    struct Case {
        const char* what;
        int notice, begin, end, deadline;
        int wait;  // seconds stepped with the panel open
    };
    // The first case runs out after the end, the third loses both times at once, and the second
    // has a deadline earlier than the end, so the order of the times cannot be relied on.
    const Case cases[] = {
        {"the deadline passes while open", -7200, -3600, -60, 2, 4},
        {"a deadline before the end", -100, -50, 3600, 10, 0},
        {"the end passes with the deadline gone", -100, -50, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases share a begin offset. If both run within one second they also share a
        // key, and the later record replaces the earlier one.
        const int begin = AddEvent(c.notice, c.begin, c.end, c.deadline);
        UIUndergroundWorldEvent* panel = Open(begin);
        ASSERT_NE(panel, nullptr);
        // Thirty frames for each second: a wait of 4 gives 120 frames, and a wait of 0 reads the
        // panel as it opened.
        Step(c.wait * 30);
        EXPECT_GE(panel->RemainSeconds(), 0);
        // Looks for a minus sign anywhere, since a negative remainder could surface in the days,
        // the hours or the minutes.
        EXPECT_EQ(panel->TimeText().find('-'), std::string::npos) << panel->TimeText();
        // The second case is read at once with time still left, so an exact zero is asked for only
        // where the times have passed.
        if (c.wait > 0) {
            EXPECT_EQ(panel->TimeText(), "0d 0h 0m");
        }
        panel->PressClose();
        Step(2);
    }
}

TEST_F(UIUndergroundWorldEventTest, WithoutARecordTheTemplateStaysAndShowsZero) {
    AddEvent(-10, 100, 200, 300);  // another event is current; none has the key asked for
    // Has to exist before the panel opens, because the error is logged during the opening.
    engine::LogCapture log;
    UIUndergroundWorldEvent* panel = Open(12345);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Record(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EventKey:7_12345"), 1);
    EXPECT_EQ(Buttons(*panel), "nbe");  // the template's buttons, unchanged
    // At 30 frames a second this is one and a half seconds, more than the second a running event
    // gets to change its buttons.
    Step(45);
    EXPECT_EQ(Buttons(*panel), "nbe");
    EXPECT_EQ(panel->TimeText(), "0d 0h 0m");
    // The close button must work without a record too, or the player could not leave the panel.
    ASSERT_TRUE(Press(*panel, "img_bg/btn_close"));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIUndergroundWorldEvent>(), nullptr);
}

TEST_F(UIUndergroundWorldEventTest, TheEventButtonsShowWithACurrentEventAndOpenTheWelcome) {
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    engine::Transform* list = menu->GetGameObject()->GetTransform().Find("layer_btn/layer_event");
    ASSERT_NE(list, nullptr);
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    player.EventDatas.clear();  // the server's sample event
    Step(40);
    EXPECT_EQ(list->ChildCount(), 0U);  // no event yet
    const int begin = AddEvent(-100, -50, 3600, 7200);
    const int unlock = ConstValue::GetUnlockLevel(FuncUnLockType::Event);
    // The next step goes one level below the unlock, which needs an unlock level above 1 to be a
    // real level.
    ASSERT_GT(unlock, 1);
    player.UserLevel(unlock - 1);
    // Both entrances show only from the events' unlock level on.
    Step(40);
    EXPECT_EQ(list->ChildCount(), 0U);
    UIMgr::OpenPanel("UIWorldLayer", PanelLevel::PopUI);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIWorldLayer") != nullptr; }, 5.0));
    Panel* map = UIMgr::GetPanel("UIWorldLayer");
    engine::Transform* mapTitle =
        map->GetGameObject()->GetTransform().Find("event_1110/layer_title");
    ASSERT_NE(mapTitle, nullptr);
    Step(40);
    EXPECT_FALSE(mapTitle->GetGameObject().ActiveSelf());
    // Nothing but the level changes here. The open map and the menu must both notice it on their
    // own, without being reopened.
    player.UserLevel(unlock);
    ASSERT_TRUE(StepUntil([mapTitle] { return mapTitle->GetGameObject().ActiveSelf(); }, 1.5));
    ASSERT_TRUE(StepUntil([list] { return list->ChildCount() == 1; }, 1.5));
    // The map's entrance is tried first and the menu's afterwards. The welcome is closed in
    // between, so the last wait cannot be met by the panel opened from the map.
    ASSERT_TRUE(Press(*map, "event_1110/btn"));
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIUndergroundWorldEvent>() != nullptr; }, 3.0));
    UIUndergroundWorldEvent& panel = *UIMgr::GetPanel<UIUndergroundWorldEvent>();
    EXPECT_EQ(panel.EventKey(), EventDataInfo::GenerateEventKey(kEvent, begin));
    EXPECT_EQ(Buttons(panel), "b");
    ASSERT_TRUE(Press(panel, "img_bg/btn_close"));
    Step(2);
    ASSERT_TRUE(Press(*menu, "layer_btn/layer_event/EventEntanceBtn"));
    EXPECT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIUndergroundWorldEvent>() != nullptr; }, 3.0));
}

}  // namespace
}  // namespace hx::testing
