// The floor missions panel in the booted game: the mission of the floor reached, which rows can
// be claimed, the claim paid once and kept on reopening, the list opened at the first mission
// not claimed, the rank label, a key without a record and a reward id without an item row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "progression/UIEventItem.h"
#include "progression/UIEventRewardLayer.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {
namespace {

// Only part of the event's identity: the record's key is generated from this id together with its
// begin time.
constexpr int kEvent = 3;
// An item id that resolves to a gem reward, so a paid claim can be read off the player's gem
// balance.
constexpr int kGemItem = 2;
// An item id with no item row behind it, so a mission that pays it has no reward to show.
constexpr int kNoItem = 987654;
constexpr const char* kRankRewards = "UIEventRankRewardsLayer";

// Each test plants an event record in the live player data, opens the panel through UIMgr and
// reads the result from the panel, its rows and the same record. Because the record lives in the
// player data and not in the panel, claims outlast a close and can be checked after reopening.
// Panel and row pointers belong to one opening and must be fetched again after Close().
class UIEventRewardLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootAndHearGuideConditions();
        StopTutorial();
    }
    void TearDown() override {
        // The listener is registered under this fixture and captures a counter local to the test
        // body, which is gone by now, so it must be removed before anything raises the event
        // again.
        EventListenerManager::Instance().RemoveEventListener(this);
        // The key is static and would otherwise carry over into the next test.
        UIEventRewardLayer::eventKey.clear();
        BootFixture::TearDown();
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // iCondition is the floor the mission asks for, iId the key its claim is stored under in
    // EventQuest, and iText a localization key, not the text shown.
    static EventMissionRewardItem Mission(int iCondition, int iId, int iItem, int iNum,
                                          const std::string& iText) {
        EventMissionRewardItem m;
        m.Condition = iCondition;
        m.ID = iId;
        m.RwdID = iItem;
        m.RwdType = 2;
        m.RwdNum = iNum;
        m.Discrip = iText;
        return m;
    }
    // A running event with the missions, its house built to the floor; returns its key.
    static std::string AddEvent(const std::vector<EventMissionRewardItem>& iMissions, int iFloor) {
        // All times hang on one reading of the clock: the event began an hour ago, ends in an hour
        // and pays rewards for an hour after that, so it is running whenever the test runs.
        const int now = static_cast<int>(TimeUtil::GetTimeStamp());
        EventDataInfo record;
        record.ID = kEvent;
        record.RelatedId = 1110;
        record.NoticeBeginTime = now - 7200;
        record.BeginTime = now - 3600;
        record.EndTime = now + 3600;
        record.RewardDeadLine = now + 7200;
        const std::string key = EventDataInfo::GenerateEventKey(kEvent, record.BeginTime);
        record.Key = key;
        record.MissionRewards = iMissions;
        // Ten build steps make a floor: floor 3 is build index 30.
        record.GetHouseInfo().BuildIndex(iFloor * 10);
        // The map holds its own copy, so later changes have to go through Record(key), not through
        // this local.
        Player().EventDatas[key] = record;
        return key;
    }
    static EventDataInfo& Record(const std::string& iKey) { return Player().EventDatas[iKey]; }
    UIEventRewardLayer* Open(const std::string& iKey) {
        // The panel data passed below names no event; the static key is what selects it, so it has
        // to be set before the panel opens.
        UIEventRewardLayer::eventKey = iKey;
        UIMgr::OpenPanel(UIEventRewardLayer::NAME, std::make_shared<UIEventRewardLayerData>(),
                         PanelLevel::Common);
        // Opening may take several steps. If the panel never appears the wait gives up and null is
        // returned, which is why callers assert on the result.
        StepUntil([] { return UIMgr::GetPanel<UIEventRewardLayer>() != nullptr; }, 3.0);
        Step(2);
        return UIMgr::GetPanel<UIEventRewardLayer>();
    }
    void Close() {
        UIMgr::ClosePanel(UIEventRewardLayer::NAME);
        Step(3);
        // A failed ASSERT in a helper leaves only the helper; the test records the failure and
        // runs on.
        ASSERT_EQ(UIMgr::GetPanel<UIEventRewardLayer>(), nullptr);
    }
    // The shown row of the list position.
    static UIEventItem* Row(UIEventRewardLayer& iPanel, int iKey) {
        ListViewCtrl* list = iPanel.List();
        if (list == nullptr) {
            return nullptr;
        }
        for (const auto& handle : list->Items) {
            // An empty handle casts to null and is skipped like an item of another type.
            auto* row = dynamic_cast<UIEventItem*>(handle.Get());
            // The list may also hold rows that are not on show, so a matching position alone is
            // not enough; the row must be active too.
            if (row != nullptr && row->EntityKey == iKey &&
                row->GetGameObject()->ActiveInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }
    static int ShownRows(UIEventRewardLayer& iPanel) {
        int n = 0;
        for (const auto& handle : iPanel.List()->Items) {
            n += handle.Get() != nullptr && handle->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
        }
        return n;
    }
    static engine::ui::Button* ClaimButton(UIEventItem& iRow) {
        engine::Transform* t = iRow.GetGameObject()->GetTransform().Find("claimBtn");
        return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    }
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        // False means either that no button is at the path or that the button refused, so only a
        // true result is conclusive.
        return button != nullptr && button->Press();
    }
    static float ContentTop(UIEventRewardLayer& iPanel) {
        // Grows as the list is scrolled further down.
        return iPanel.List()->content->AnchoredPosition().y;
    }
    static int Logged(const std::string& iName, const std::string& iType) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            // Both the event name and the payload type must match, counted over everything logged
            // so far.
            n += name == iName && payload.type == iType ? 1 : 0;
        }
        return n;
    }
};

TEST_F(UIEventRewardLayerTest, AtFloorThreeTheMissionsUpToThreeAreClaimableOnceAndStayClaimed) {
    // Ids 11 to 14 sit at list positions 0 to 3. Two missions share floor 3, which shows that the
    // later one is taken as the mission reached, and floor 5 lies beyond the house.
    const std::string key = AddEvent({Mission(1, 11, kGemItem, 5, "EventQuest_Desc_1"),
                                      Mission(3, 12, kGemItem, 6, "EventQuest_Desc_2"),
                                      Mission(3, 13, kGemItem, 7, "EventQuest_Desc_3"),
                                      Mission(5, 14, kGemItem, 8, "EventQuest_Desc_4")},
                                     3);
    int claimedEvents = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnEventQuestClaimed, this,
                                                      [&claimedEvents] { ++claimedEvents; });
    UIEventRewardLayer* panel = Open(key);
    ASSERT_NE(panel, nullptr);
    // The mission of the floor reached is the last one whose floor is 3.
    EXPECT_EQ(panel->CurrentMission(), 2);
    EXPECT_EQ(panel->ArriveLabel(), Localization::Instance().Get("EventQuest_Desc_3"));
    EXPECT_TRUE(panel->TimeShown());
    // With the house at floor 3, the missions of floors 1, 3 and 3 are open and the one of floor 5
    // is not.
    const UIEventItem::State expected[] = {
        UIEventItem::State::Claimable, UIEventItem::State::Claimable, UIEventItem::State::Claimable,
        UIEventItem::State::Locked};
    for (int i = 0; i < 4; ++i) {
        // Rows are looked up by list position, not by mission id: position 1 is mission 12.
        UIEventItem* row = Row(*panel, i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->GetState(), expected[i]) << i;
        ASSERT_NE(ClaimButton(*row), nullptr);
        EXPECT_EQ(ClaimButton(*row)->Interactable(), i < 3) << i;
        ASSERT_NE(row->ShownReward(), nullptr) << i;
        EXPECT_EQ(row->Reward().type, RewardType::Gem);
    }
    EXPECT_EQ(Row(*panel, 1)->FloorText(), Localization::Instance().Get("EventQuest_Desc_2"));
    // The locked row refuses its claim.
    EXPECT_FALSE(ClaimButton(*Row(*panel, 3))->Press());
    // Calling the row directly goes past the button, so this checks that the row itself refuses
    // and not merely that its button is disabled.
    Row(*panel, 3)->SendReward();
    // count() looks without inserting, so the check cannot create the entry it is looking for.
    EXPECT_EQ(Record(key).EventQuest.count(14), 0u);

    // The second row's claim pays 6 gems once, however often it is pressed.
    const int gems = Player().Gem();
    UIEventItem* second = Row(*panel, 1);
    EXPECT_TRUE(ClaimButton(*second)->Press());
    // No step runs between the two presses, so the claim has to take effect within the first one.
    EXPECT_FALSE(ClaimButton(*second)->Press());
    second->SendReward();
    Step(5);
    // Exactly one payment of mission 12's 6 gems; a second one would give 12.
    EXPECT_EQ(Player().Gem(), gems + 6);
    EXPECT_TRUE(Record(key).EventQuest.at(12));
    EXPECT_EQ(second->GetState(), UIEventItem::State::Claimed);
    EXPECT_FALSE(ClaimButton(*second)->Interactable());
    // The refused claim of the locked row and the repeated claims of this one must not raise the
    // event.
    EXPECT_EQ(claimedEvents, 1);
    // The logged type is the event key, an underscore and the mission id, not the row's position.
    EXPECT_EQ(Logged("event_reward_claim", key + "_12"), 1);
    EXPECT_NE(UIMgr::GetPanel("UIExploreRewardLayer"), nullptr);
    UIMgr::ClosePanel("UIExploreRewardLayer");
    Step(3);

    // Reopened: the claim is kept and the list opens at the first mission not claimed (the
    // first row, still open).
    Close();
    panel = Open(key);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Row(*panel, 1), nullptr);
    EXPECT_EQ(Row(*panel, 1)->GetState(), UIEventItem::State::Claimed);
    EXPECT_EQ(Row(*panel, 0)->GetState(), UIEventItem::State::Claimable);
    // Row 1 was claimed out of order, so the first open mission is still position 0, not 2.
    EXPECT_EQ(panel->FirstUnclaimed(), 0);
    EXPECT_TRUE(ClaimButton(*Row(*panel, 0))->Press());
    Step(3);
    UIMgr::ClosePanel("UIExploreRewardLayer");
    Close();
    panel = Open(key);
    ASSERT_NE(panel, nullptr);
    // Positions 0 and 1 are now claimed, which leaves mission 13 at position 2 as the first open
    // one.
    EXPECT_EQ(panel->FirstUnclaimed(), 2);
    // An offset larger than one gap shows that the list really moved down and is not resting at
    // its top.
    EXPECT_GT(ContentTop(*panel), panel->List()->spacing);
    EXPECT_EQ(Player().Gem(), gems + 6 + 5);
    // The close button closes the panel.
    ASSERT_TRUE(Press(*panel, "View/btn_close"));
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UIEventRewardLayer>(), nullptr);
}

TEST_F(UIEventRewardLayerTest, WithEveryMissionClaimedTheListOpensAtItsTop) {
    const std::string key = AddEvent({Mission(1, 1, kGemItem, 5, "EventQuest_Desc_1"),
                                      Mission(2, 2, kGemItem, 5, "EventQuest_Desc_2"),
                                      Mission(3, 3, kGemItem, 5, "EventQuest_Desc_3")},
                                     4);
    // Set before opening, because the list picks its starting position as it opens.
    Record(key).EventQuest = {{1, true}, {2, true}, {3, true}};
    UIEventRewardLayer* panel = Open(key);
    ASSERT_NE(panel, nullptr);
    // Zero is also the answer when nothing is left to claim, so this value alone does not tell
    // that row 0 is open.
    EXPECT_EQ(panel->FirstUnclaimed(), 0);
    // At the top: no further down than the first row's own gap.
    EXPECT_LE(ContentTop(*panel), panel->List()->spacing);
    // No mission is of floor 4.
    EXPECT_EQ(panel->ArriveLabel(), "0");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Row(*panel, i), nullptr);
        EXPECT_EQ(Row(*panel, i)->GetState(), UIEventItem::State::Claimed);
    }
}

TEST_F(UIEventRewardLayerTest, TheRankShowsTheNumberPlusOneUpToAThousand) {
    const std::string key = AddEvent({Mission(1, 1, kGemItem, 5, "EventQuest_Desc_1")}, 0);
    struct Case {
        int rankNo;  // counted from 0; -1 is no rank
        const char* shown;
    };
    // The cases sit on both sides of each limit. Number -1 is stored as place 0 and shows a dash,
    // 999 is stored as 1000 and is the last shown exactly, and 1000 is stored as 1001 and shows
    // "1000+".
    const Case cases[] = {{-1, "-"}, {0, "1"}, {998, "999"}, {999, "1000"}, {1000, "1000+"}};
    for (const Case& c : cases) {
        // The settled place (1-based) stands for the rank while the ranking has no own row.
        Record(key).RankSettlementRewards.MyRankNo = c.rankNo + 1;
        UIEventRewardLayer* panel = Open(key);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->RankLabel(), c.shown) << c.rankNo;
        Close();
    }
    // The text can be made without a panel, and a null rank row reads as no rank.
    EXPECT_EQ(UIEventRewardLayer::RankText(nullptr), "-");
}

TEST_F(UIEventRewardLayerTest, AKeyWithoutARecordShowsNoRankNoMissionAndNoTime) {
    // No record was added for event 99, so the panel has to open on a key that finds nothing.
    UIEventRewardLayer* panel = Open(EventDataInfo::GenerateEventKey(99, 12345));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Record(), nullptr);
    EXPECT_EQ(panel->RankLabel(), "-");
    EXPECT_EQ(panel->ArriveLabel(), "0");
    EXPECT_FALSE(panel->TimeShown());
    EXPECT_EQ(ShownRows(*panel), 0);
    // Both reward buttons open the rank rewards list by name, above this panel.
    for (const char* button : {"View/img_rewardBox", "View/img_checkBG"}) {
        ASSERT_TRUE(Press(*panel, button)) << button;
        EXPECT_TRUE(UIManager::Instance()->IsOpen(kRankRewards)) << button;
        UIMgr::ClosePanel(kRankRewards);
        Step(3);
        // Closing the rank list must leave this panel open beneath it, which also lets the second
        // button be pressed.
        EXPECT_NE(UIMgr::GetPanel<UIEventRewardLayer>(), nullptr);
    }
}

TEST_F(UIEventRewardLayerTest, AMissionWhoseRewardHasNoItemRowShowsNoRewardAndCannotBeClaimed) {
    // Both missions ask for floor 1 and the house stands at 2, so the missing item row is the only
    // thing that can lock the first.
    const std::string key = AddEvent({Mission(1, 1, kNoItem, 5, "EventQuest_Desc_1"),
                                      Mission(1, 2, kGemItem, 5, "EventQuest_Desc_2")},
                                     2);
    UIEventRewardLayer* panel = Open(key);
    ASSERT_NE(panel, nullptr);
    UIEventItem* broken = Row(*panel, 0);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->ShownReward(), nullptr);
    EXPECT_EQ(broken->GetState(), UIEventItem::State::Locked);
    ASSERT_NE(ClaimButton(*broken), nullptr);
    EXPECT_FALSE(ClaimButton(*broken)->Interactable());
    const int gems = Player().Gem();
    // The claim is tried past the disabled button as well; it must store nothing, pay nothing and
    // open no reward popup.
    broken->SendReward();
    Step(3);
    EXPECT_EQ(Record(key).EventQuest.count(1), 0u);
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_EQ(UIMgr::GetPanel("UIExploreRewardLayer"), nullptr);
    // The row beside it is untouched.
    ASSERT_NE(Row(*panel, 1), nullptr);
    EXPECT_EQ(Row(*panel, 1)->GetState(), UIEventItem::State::Claimable);
}

// A shown row redrawn after its event's missions or its record went reports it to the server
// with the event's key and hides.
TEST_F(UIEventRewardLayerTest, ARowWithoutItsMissionsOrItsRecordReportsItAndHides) {
    std::vector<std::string> reports;
    // Only the reported value is kept, since it carries both the kind of error and the event's
    // key.
    ServerUtil::SetErrorSink([&reports](const std::string&, const std::string& iValue, int,
                                        const std::string&, int,
                                        int) { reports.push_back(iValue); });
    const std::string key = AddEvent({Mission(1, 1, kGemItem, 5, "EventQuest_Desc_1")}, 1);
    UIEventRewardLayer* panel = Open(key);
    ASSERT_NE(panel, nullptr);
    UIEventItem* row = Row(*panel, 0);
    ASSERT_NE(row, nullptr);
    // The record stays and only its missions go, which leads to the "Error Mission:" report.
    Record(key).MissionRewards.clear();
    row->updateItem(0, 0);
    // Checks the row's own flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
    // Now the whole record goes, and the same redraw reports "Error Item:" instead.
    Player().EventDatas.erase(key);
    row->updateItem(0, 0);
    // The sink refers to the local vector, so it must be taken away before that vector goes out of
    // scope.
    ServerUtil::SetErrorSink(nullptr);
    // Comparing the whole list checks the order too, and that each redraw reported exactly once.
    EXPECT_EQ(reports, (std::vector<std::string>{"Error Mission:" + key, "Error Item:" + key}));
    // A row with nothing to show refuses a claim.
    row->SendReward();
    EXPECT_EQ(UIMgr::GetPanel("UIExploreRewardLayer"), nullptr);
}

}  // namespace
}  // namespace hx::testing
