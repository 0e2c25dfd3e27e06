// The settled event ranking's reward in the booted game: paid once into the player record with
// the reward-list popup showing the settled place, at the login's settlement or at the event's
// end notice, whichever comes first; a band without rewards opens nothing.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/ListenerType.h"
#include "data/save/EventDataInfo.h"
#include "engine/time/SimulatedClock.h"
#include "net/ResEventTimeItem.h"
#include "tests/platform/PlatformBootFixture.h"
#include "ui/UIExploreRewardLayer.h"
#include "world/BuildingManager.h"

namespace hx::testing {
namespace {

constexpr int kGemItem = 2;

class EventRankRewardBootTest : public PlatformBootFixture {
  protected:
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        PlatformBootFixture::TearDown();
    }
    engine::SimulatedClock& Clock() {
        auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        EXPECT_NE(clock, nullptr);
        return *clock;
    }
    int Now() { return static_cast<int>(Clock().UnixTime()); }
    // An event that started an hour ago and ends in iEndsIn seconds, as the event list makes it.
    std::string ListEvent(int iEndsIn) {
        ResEventTimeItem item;
        item.event_id = 1;
        item.related_id = 1110;
        item.show_start_time = static_cast<std::int64_t>(Now() - 7200) * 1000;
        item.start_time = static_cast<std::int64_t>(Now() - 3600) * 1000;
        item.end_time = static_cast<std::int64_t>(Now() + iEndsIn) * 1000;
        item.show_end_time = static_cast<std::int64_t>(Now() + iEndsIn + 86400) * 1000;
        Player().AddEventLists({item}, {});
        return EventDataInfo::GenerateEventKey(1, Now() - 3600);
    }
    static ResEventSettlementData Settlement(const std::string& iKey, int iRank, int iGems) {
        ResEventSettlementData settlement;
        settlement.event_id = 1;
        settlement.start_time = std::stoll(iKey.substr(iKey.find('_') + 1)) * 1000;
        settlement.rank = iRank;
        ResEventDataRankRewardItem band;
        band.minRankNo = 2;
        band.maxRankNo = 3;
        if (iGems > 0) {
            band.rewards.push_back({kGemItem, iGems});
        }
        settlement.rank_reward = band;
        return settlement;
    }
    UIExploreRewardLayer* Popup() {
        for (int i = 0; i < 60 && UIMgr::GetPanel<UIExploreRewardLayer>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UIExploreRewardLayer>();
    }
    void ClosePopup() {
        if (UIExploreRewardLayer* popup = Popup()) {
            popup->PressClose();
        }
        Frames(10);
    }
};

// The login's settlement pays the band once with the popup at the settled place; the same
// settlement at the next login, a second hand-out and the end notice pay nothing more.
TEST_F(EventRankRewardBootTest, TheSettledBandIsPaidOnce) {
    Boot();
    const std::string key = ListEvent(2);
    const int gems = Player().Gem();
    Player().AddEventLists({}, {Settlement(key, 3, 500)});
    EventDataInfo* record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->RankRewarded);
    EXPECT_EQ(record->RankSettlementRewards.MyRankNo, 3);
    EXPECT_EQ(record->GetSelfRankNo(), 2);
    EXPECT_EQ(Player().Gem(), gems + 500);
    UIExploreRewardLayer* popup = Popup();
    ASSERT_NE(popup, nullptr);
    auto data = std::dynamic_pointer_cast<UIExploreRewardLayerData>(popup->Data());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->rankItem.has_value());
    EXPECT_EQ(data->rankItem->MyRankNo, 3);
    EXPECT_FALSE(data->autoSendReward);
    ASSERT_EQ(data->Datas().size(), 1u);
    EXPECT_EQ(data->Datas()[0].num, "500");
    ClosePopup();

    Player().AddEventLists({}, {Settlement(key, 3, 500)});
    record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    record->SendRankReward();
    Frames(30 * 4);  // past the end notice
    EXPECT_TRUE(record->IsEndNoticed);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Player().Gem(), gems + 500);
}

// A band without rewards opens nothing and leaves the reward open; the end notice is raised
// once and opens nothing either.
TEST_F(EventRankRewardBootTest, ABandWithoutRewardsOpensNothing) {
    Boot();
    int ended = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnEventEnd, this,
        EventListenerManager::CallbackPrm([&ended](const EventArgs&) { ++ended; }));
    const std::string key = ListEvent(2);
    const int gems = Player().Gem();
    Player().AddEventLists({}, {Settlement(key, 40, 0)});
    EventDataInfo* record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RankSettlementRewards.MyRankNo, 40);
    Frames(30 * 4);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(record->IsEndNoticed);
    EXPECT_FALSE(record->RankRewarded);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Player().Gem(), gems);
}

// A band that is stored but not yet handed out (saved before it could be) is paid at the
// event's end notice.
TEST_F(EventRankRewardBootTest, TheEndNoticeHandsOutAnOpenBand) {
    Boot();
    const std::string key = ListEvent(2);
    EventDataInfo* record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    record->RankSettlementRewards.MyRankNo = 1;
    record->RankSettlementRewards.Reward.emplace();
    record->RankSettlementRewards.Reward->Rewards.push_back({kGemItem, 70});
    const int gems = Player().Gem();
    Frames(30 * 4);
    EXPECT_TRUE(record->RankRewarded);
    EXPECT_EQ(Player().Gem(), gems + 70);
    EXPECT_NE(Popup(), nullptr);
}

}  // namespace
}  // namespace hx::testing
