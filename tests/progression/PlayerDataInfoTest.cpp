// The player record's timed events on a set clock: the server's event list makes and refreshes
// records (bad events skipped), records done with are dropped, and entering an event finds or
// makes its record.
#include <gtest/gtest.h>

#include <string>

#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "net/ResEventTimeItem.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kDay = 86'400;

class PlayerEventsTest : public SaveFixture {
  protected:
    PlayerDataInfo& Player() { return Data().playerInfo; }
    void SetNow(std::int64_t iNow) { clock.SetUnixTime(static_cast<double>(iNow)); }

    // Event 1 on house 1110: announced a day before its start, running five days, shown one
    // more; times in milliseconds as the server sends them.
    static ResEventTimeItem Listed(std::int64_t iStart) {
        ResEventTimeItem item;
        item.event_id = 1;
        item.related_id = 1110;
        item.event_title = "UITexts_B_68";
        item.show_start_time = (iStart - kDay) * 1000;
        item.start_time = iStart * 1000;
        item.end_time = (iStart + 5 * kDay) * 1000;
        item.show_end_time = (iStart + 6 * kDay) * 1000;
        ResEventMissionReward reward;
        reward.mission_rewards.push_back({1, 1, 2, 1, 20, "EventQuest_Desc_1"});
        reward.settings = ResEventSettings{0.5f, 2.0f};
        item.reward = reward;
        ResEventDataRankRewardItem band;
        band.minRankNo = 1;
        band.maxRankNo = 1;
        band.rewards.push_back({2, 500});
        item.rank_reward.push_back(band);
        return item;
    }
    static std::string Key(std::int64_t iStart) {
        return EventDataInfo::GenerateEventKey(1, static_cast<int>(iStart));
    }

    engine::SimulatedClock clock{static_cast<double>(kNow), 0};
    engine::Time frameTime{clock};
};

// A listed event is announced at its start time, running at its end time and gone after its
// deadline; a second login keeps the play state and takes the server's missions, ratios and
// bands; a new start time makes a new record beside the old one.
TEST_F(PlayerEventsTest, TheEventListMakesAndRefreshesRecords) {
    Player().AddEventLists({Listed(kNow + kDay)}, {});
    EventDataInfo* record = Player().GetEventDataByKey(Key(kNow + kDay));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RelatedId, 1110);
    EXPECT_EQ(record->NoticeBeginTime, kNow);
    EXPECT_TRUE(Player().EventPurchaseInfos.contains(1110));
    SetNow(kNow + kDay);
    EXPECT_TRUE(record->IsNoticeBegin());
    SetNow(kNow + 6 * kDay);
    EXPECT_FALSE(record->IsNoticeBegin());
    EXPECT_TRUE(record->IsBegin());

    record->Gold = "777";
    record->EventQuest[1] = true;
    record->RankRewarded = true;
    record->MergeItemsInfo.unitInfoList.at(0).ItemId = 1003;
    ResEventTimeItem again = Listed(kNow + kDay);
    again.reward->mission_rewards[0].RwdNum = 40;
    again.reward->settings = ResEventSettings{0.25f, 3.0f};
    again.rank_reward[0].rewards[0].num = 900;
    Player().AddEventLists({again}, {});
    Player().EventPurchaseInfos.erase(1110);  // a save that holds the event without its pack
    Player().EventPurchaseInfos[1110 + 1].IncomeBuff = true;
    Player().AddEventLists({again}, {});
    EXPECT_TRUE(Player().EventPurchaseInfos.contains(1110));
    EXPECT_EQ(Player().EventPurchaseInfos.size(), 2u);
    record = Player().GetEventDataByKey(Key(kNow + kDay));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Gold, "777");
    EXPECT_TRUE(record->EventQuest.at(1));
    EXPECT_TRUE(record->RankRewarded);
    EXPECT_EQ(record->MergeItemsInfo.unitInfoList.at(0).ItemId, 1003);
    ASSERT_EQ(record->MissionRewards.size(), 1u);
    EXPECT_EQ(record->MissionRewards[0].RwdNum, 40);
    EXPECT_FLOAT_EQ(record->Settings.BuyRatio, 0.25f);
    ASSERT_EQ(record->RankRewards.size(), 1u);
    EXPECT_EQ(record->RankRewards[0].Rewards.at(0).Num, 900);

    Player().AddEventLists({Listed(kNow + 7 * kDay)}, {});
    EXPECT_EQ(Player().EventDatas.size(), 2u);
    SetNow(kNow + 7 * kDay + 1);
    EXPECT_EQ(Player().GetValidEventDatas().size(), 1u);
    EXPECT_EQ(Player().GetValidEventDatas().front().first, Key(kNow + 7 * kDay));
}

// Events whose times are out of order, or with a band whose lowest place is above its
// highest, are skipped with an error line; the others of the list are kept. The open-ended
// last band (-1) is fine.
TEST_F(PlayerEventsTest, BadEventsAreSkippedWithAnError) {
    auto shifted = [](std::int64_t ResEventTimeItem::*iField, std::int64_t iBy) {
        ResEventTimeItem item = Listed(kNow + kDay);
        item.*iField += iBy * 1000;
        return item;
    };
    ResEventTimeItem inverted = Listed(kNow + kDay);
    inverted.rank_reward[0].minRankNo = 11;
    inverted.rank_reward[0].maxRankNo = 3;
    struct Case {
        const char* name;
        ResEventTimeItem item;
        const char* error;
    } cases[] = {
        {"notice after start", shifted(&ResEventTimeItem::show_start_time, 2 * kDay), "时间"},
        {"end before start", shifted(&ResEventTimeItem::end_time, -6 * kDay), "时间"},
        {"deadline before end", shifted(&ResEventTimeItem::show_end_time, -2 * kDay), "时间"},
        {"band min above max", inverted, "minRankNo:11 maxRankNo:3"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        ResEventTimeItem good = Listed(kNow + kDay);
        good.event_id = 2;
        Player().EventDatas.clear();
        Player().AddEventLists({c.item, good}, {});
        EXPECT_EQ(Player().EventDatas.size(), 1u) << c.name;
        EXPECT_TRUE(Player().EventDatas.contains(
            EventDataInfo::GenerateEventKey(2, static_cast<int>(kNow + kDay))))
            << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddEventData():"), 1) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.name;
    }
    ResEventTimeItem open = Listed(kNow + kDay);
    open.rank_reward[0].minRankNo = 101;
    open.rank_reward[0].maxRankNo = -1;
    Player().EventDatas.clear();
    Player().AddEventLists({open}, {});
    EXPECT_EQ(Player().EventDatas.size(), 1u);
}

// At each event list, records past their reward deadline are dropped once nothing is owed;
// a settled band that was not handed out keeps its record, and the shown event scene keeps
// its own.
TEST_F(PlayerEventsTest, RecordsPastTheirDeadlineAreDroppedOnceNothingIsOwed) {
    auto record = [&](const char* key, std::int64_t deadline) -> EventDataInfo& {
        EventDataInfo& r = Player().EventDatas[key];
        r.Key = key;
        r.NoticeBeginTime = static_cast<int>(kNow - 10 * kDay);
        r.BeginTime = static_cast<int>(kNow - 9 * kDay);
        r.EndTime = static_cast<int>(deadline - kDay);
        r.RewardDeadLine = static_cast<int>(deadline);
        return r;
    };
    record("paid", kNow - 1).RankRewarded = true;
    record("unsettled", kNow);
    EventDataInfo& owed = record("owed", kNow - 1);
    owed.RankSettlementRewards.Reward.emplace();
    owed.RankSettlementRewards.Reward->Rewards.push_back({2, 10});
    EventDataInfo& emptyBand = record("emptyBand", kNow - 1);
    emptyBand.RankSettlementRewards.Reward.emplace();
    record("current", kNow + 1);
    record("shown", kNow - 1);
    BuildingManager::Instance().isEventScene = true;
    BuildingManager::Instance().CurEventKey = "shown";
    Player().AddEventLists({}, {});
    std::vector<std::string> kept;
    for (const auto& [key, r] : Player().EventDatas) {
        kept.push_back(key);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"current", "owed", "shown"}));
}

// Entering finds the valid record; without one a record is made over the usual schedule
// around the start; an event that is not current is refused.
TEST_F(PlayerEventsTest, EnteringFindsOrMakesTheRecord) {
    Player().AddEventLists({Listed(kNow - kDay)}, {});
    EventDataInfo* listed = Player().GetEventDataByKey(Key(kNow - kDay));
    ASSERT_NE(listed, nullptr);
    listed->Gold = "4242";
    EXPECT_EQ(Player().FindOrCreateEventData(1, static_cast<int>(kNow - kDay), 1110), listed);

    EventDataInfo* made = Player().FindOrCreateEventData(5, static_cast<int>(kNow - 3600), 1110);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Player().GetEventDataByKey(
                  EventDataInfo::GenerateEventKey(5, static_cast<int>(kNow - 3600))),
              made);
    EXPECT_EQ(made->ID, 5);
    EXPECT_EQ(made->RelatedId, 1110);
    EXPECT_TRUE(made->IsBegin());
    EXPECT_EQ(made->EndTime, kNow - 3600 + 5 * kDay);
    EXPECT_EQ(made->Gold, "13");
    EXPECT_FALSE(made->MergeItemsInfo.unitInfoList.empty());

    engine::LogCapture log;
    EXPECT_EQ(Player().FindOrCreateEventData(6, static_cast<int>(kNow - 30 * kDay), 1110), nullptr);
    EXPECT_EQ(Player().FindOrCreateEventData(6, static_cast<int>(kNow + 30 * kDay), 1110), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FindOrCreateEventData()"), 2);
    EXPECT_EQ(Player().EventDatas.size(), 2u);
}

}  // namespace
}  // namespace hx::test
