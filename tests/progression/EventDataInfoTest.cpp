// The event record's rankings: server rows stored and updated by user id, the own position,
// the views with their fill-in rows while the server has sent none, and the own numbers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Format.h"
#include "data/save/EventDataInfo.h"
#include "engine/base/Log.h"
#include "net/EventRankData.h"
#include "net/ServerUtil.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

constexpr const char* kKey = "1_100";
constexpr const char* kSelf = "me";

class EventRankTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        EventDataInfo event;
        event.Key = kKey;
        event.NoticeBeginTime = 0;
        event.RewardDeadLine = std::numeric_limits<int>::max();
        event.AccumulateGold = "5000";
        event.GetHouseInfo().BuildIndex(43);
        Data().playerInfo.EventDatas[kKey] = event;
        Data().playerInfo.UserName("Ragna");
        ServerUtil::userId = kSelf;
    }
    void TearDown() override {
        ServerUtil::Reset();
        SaveFixture::TearDown();
    }
    EventDataInfo& Event() { return Data().playerInfo.EventDatas[kKey]; }

    static ResEventRankItem Server(const std::string& id, const std::string& gold, int stage = 1) {
        ResEventRankItem row;
        row.user_id = id;
        row.nickname = Format("n_{0}", id);
        row.avatar = "avatar_icon_1";
        row.user_exp = "7";
        row.event_gold = gold;
        row.event_stage = stage;
        return row;
    }
    static std::vector<std::string> Ids(const std::vector<EventRankItem>& rows) {
        std::vector<std::string> ids;
        for (const EventRankItem& row : rows) {
            ids.push_back(row.UserId.value_or(""));
        }
        return ids;
    }
    static std::vector<std::string> Golds(const std::vector<EventRankItem>& rows) {
        std::vector<std::string> golds;
        for (const EventRankItem& row : rows) {
            golds.push_back(row.Gold.value_or(""));
        }
        return golds;
    }
};

// An empty global ranking shows the seven fill-ins and the own row, ordered by gold (equal
// gold by the numbers they were added with) and numbered 0 to 7; the own row carries the
// record's score and floor. The first real server row removes every fill-in.
TEST_F(EventRankTest, AnEmptyGlobalRankingShowsEightFillInsUntilARealRowArrives) {
    std::optional<EventRankItem> self;
    std::vector<EventRankItem> view = Event().GetGlobalRank(self);
    ASSERT_EQ(view.size(), 8u);
    EXPECT_EQ(Golds(view), (std::vector<std::string>{
                               "1978004310943165690398094463209643191161",
                               "1978004310943165690398094463209643191161", "12313141231231",
                               "555555555555", "555555555555", "215264889366", "987654", "5000"}));
    for (std::size_t i = 0; i < view.size(); ++i) {
        EXPECT_EQ(view[i].GlobalRankNo, static_cast<int>(i));
        EXPECT_TRUE(view[i].IsFake);
    }
    EXPECT_EQ(view[5].Avatar, "avatar_icon_09");
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(self->UserId, kSelf);
    EXPECT_EQ(self->NickName, "Ragna");
    EXPECT_EQ(self->Stage, 4);
    EXPECT_EQ(self->GlobalRankNo, 7);
    // A second look adds nothing.
    EXPECT_EQ(Event().GetGlobalRank(self).size(), 8u);
    EXPECT_EQ(Event().RankList.size(), 8u);
    EXPECT_EQ(Event().GetSelfRankNo(), -1);  // a fill-in place is no place
    Event().RankSettlementRewards.MyRankNo = 12;
    EXPECT_EQ(Event().GetSelfRankNo(), 11);

    Event().AddGlobalRankItem(Server("p1", "42"), false, 0, false);
    view = Event().GetGlobalRank(self);
    EXPECT_EQ(Ids(view), std::vector<std::string>{"p1"});
    EXPECT_FALSE(self.has_value());
    EXPECT_EQ(Event().RankList.size(), 1u);
}

// The friends ranking's fill-ins reuse three global rows: with the global ones present they
// are the same rows, now in both rankings; four rows with the own one.
TEST_F(EventRankTest, FriendFillInsShareTheGlobalRows) {
    std::optional<EventRankItem> self;
    (void)Event().GetGlobalRank(self);
    const std::vector<EventRankItem> friends = Event().GetFriendsRank(self);
    ASSERT_EQ(friends.size(), 4u);
    EXPECT_EQ(Golds(friends), (std::vector<std::string>{"1978004310943165690398094463209643191161",
                                                        "555555555555", "215264889366", "5000"}));
    EXPECT_EQ(Event().RankList.size(), 8u);
    int both = 0;
    for (const EventRankItem& row : Event().RankList) {
        both += row.IsGlobalRank && row.IsFriend ? 1 : 0;
    }
    EXPECT_EQ(both, 4);
    EXPECT_TRUE(Event().GetFbFriendsList().empty());
}

// Offline (no server id yet) the own fill-in row still shows, and stays one row once the id
// is known.
TEST_F(EventRankTest, TheOwnFillInRowShowsBeforeTheServerIdIsKnown) {
    ServerUtil::userId.clear();
    std::optional<EventRankItem> self;
    EXPECT_EQ(Event().GetGlobalRank(self).size(), 8u);
    ASSERT_TRUE(self.has_value());
    ServerUtil::userId = kSelf;
    EXPECT_EQ(Event().GetGlobalRank(self).size(), 8u);
    EXPECT_EQ(self->UserId, kSelf);
}

// Server rows: stored by user id and updated in place; a row without id is skipped with an
// error line; gold that is not a whole number is stored as 0; friend rows are never written to
// the error log.
TEST_F(EventRankTest, ServerRowsAreStoredByUserId) {
    engine::LogCapture log;
    EventDataInfo& event = Event();
    event.AddGlobalRankItem(Server("", "1"), false, 0, false);
    event.AddFriendRankItem(Server("", "1"), false, 0, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddRankItem():用户ID为空或null!(Data:{"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddFriendRankItem():用户ID为空或null!(Data:{"),
              1);
    EXPECT_TRUE(event.RankList.empty());

    struct Case {
        const char* gold;
        const char* stored;
    } golds[] = {{"123", "123"}, {"abc", "0"}, {"", "0"}, {"-5", "0"}, {"1.5", "0"}};
    int n = 0;
    for (const Case& c : golds) {
        const std::string id = Format("g{0}", n);
        event.AddGlobalRankItem(Server(id, c.gold), false, n++, false);
        EventRankItem* row = nullptr;
        ASSERT_TRUE(event.IsRankItemExist(id, row));
        EXPECT_EQ(row->Gold, c.stored) << c.gold;
    }
    log.Clear();
    event.AddFriendRankItem(Server("g1", "77", 9), false, 3, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(event.RankList.size(), 5u);
    EventRankItem* row = nullptr;
    ASSERT_TRUE(event.IsRankItemExist("g1", row));
    EXPECT_TRUE(row->IsGlobalRank);
    EXPECT_EQ(row->GlobalRankNo, 1);
    EXPECT_TRUE(row->IsFriend);
    EXPECT_EQ(row->FriendRankNo, 3);
    EXPECT_EQ(row->Gold, "77");
    EXPECT_EQ(row->Stage, 9);
    EXPECT_EQ(Ids(event.GetFbFriendsList()), std::vector<std::string>{"g1"});
}

// The own position: out of the top 100 (or none) adds the own row from the player record,
// kept out of the view; a top-100 place only renumbers an own row of that side.
TEST_F(EventRankTest, TheOwnPositionAddsOrRenumbersTheOwnRow) {
    EventDataInfo& event = Event();
    event.AddGlobalRankItem(Server("p1", "900"), false, 0, false);
    event.AddSelfRankData(5, true);
    EXPECT_EQ(event.RankList.size(), 1u);
    event.AddSelfRankData(150, true);
    ASSERT_EQ(event.RankList.size(), 2u);
    const EventRankItem& own = event.RankList[1];
    EXPECT_EQ(own.UserId, kSelf);
    EXPECT_EQ(own.Gold, "5000");
    EXPECT_EQ(own.Stage, 4);
    EXPECT_TRUE(own.IsSelf);
    EXPECT_FALSE(own.IsFake);
    EXPECT_EQ(own.GlobalRankNo, 150);
    std::optional<EventRankItem> self;
    EXPECT_EQ(Ids(event.GetGlobalRank(self)), std::vector<std::string>{"p1"});
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(self->GlobalRankNo, 150);
    EXPECT_EQ(event.GetSelfRankNo(), 150);
    event.AddSelfRankData(42, true);
    EXPECT_EQ(event.RankList[1].GlobalRankNo, 42);
    // The friends side: the same row, no second own row.
    event.AddSelfRankData(-7, false);
    ASSERT_EQ(event.RankList.size(), 2u);
    EXPECT_TRUE(event.RankList[1].IsFriend);
    EXPECT_EQ(event.RankList[1].FriendRankNo, -1);
    EXPECT_EQ(event.GetSelfFriendRankNo(), -1);
}

// Real own data is not turned into a fill-in when the other ranking is still empty.
TEST_F(EventRankTest, TheRealOwnRowStaysRealBesideFriendFillIns) {
    EventDataInfo& event = Event();
    event.AddGlobalRankItem(Server(kSelf, "5000"), true, 0, false);
    std::optional<EventRankItem> self;
    const std::vector<EventRankItem> friends = event.GetFriendsRank(self);
    EXPECT_EQ(friends.size(), 3u);
    const std::vector<EventRankItem> global = event.GetGlobalRank(self);
    EXPECT_EQ(Ids(global), std::vector<std::string>{kSelf});
    ASSERT_TRUE(self.has_value());
    EXPECT_FALSE(self->IsFake);
}

// The own number: the own row's global number when 0 or more, else the settled place (the
// server's 1-based rank) minus 1, else -1.
TEST_F(EventRankTest, TheSelfRankNumberCountsFromZero) {
    struct Case {
        int ownNo;  // -2: no real own row
        int settled;
        int expected;
    } cases[] = {{0, 0, 0},  {0, 9, 0},   {37, 5, 37}, {-1, 5, 4},
                 {-2, 1, 0}, {-1, 0, -1}, {-2, 0, -1}};
    for (const Case& c : cases) {
        EventDataInfo& event = Event();
        event.RankList.clear();
        event.AddGlobalRankItem(Server("p1", "1"), false, 0, false);
        if (c.ownNo != -2) {
            event.AddGlobalRankItem(Server(kSelf, "1"), true, 1, false);
            event.RankList.back().GlobalRankNo = c.ownNo;
        }
        event.RankSettlementRewards.MyRankNo = c.settled;
        EXPECT_EQ(event.GetSelfRankNo(), c.expected) << c.ownNo << " " << c.settled;
    }
}

}  // namespace
}  // namespace hx::test
