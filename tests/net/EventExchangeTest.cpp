// The client's event exchanges against the real game server: what the server sends reads into
// the client's records (upload, event ranking, event list with its settlement).
#include <gtest/gtest.h>

#include <atomic>

#include "server/GameServer.h"
#include "tests/net/LocalGameServer.h"
#include "tests/net/NetFixture.h"

namespace hx::testing {
namespace {

// The fixture runs a game server of its own on the test's data directory and points the client at
// it. The test asks through ServerUtil, and Step keeps the app going until the reply callback has
// set a local flag or value. Each request must be waited for in this way before its result is
// read.
class EventExchangeTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        local.Start(dataDir);
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
    }
    void TearDown() override {
        // The server stops before the base fixture tears down, the reverse of the order in SetUp.
        local.Stop();
        NetFixture::TearDown();
    }

    LocalGameServer local;
    // A reference to the server's own clock and not a copy, so an assignment to now in the test
    // moves the time the server works with.
    std::atomic<std::int64_t>& now = local.now;
};

TEST_F(EventExchangeTest, TheShippedEventIsPlayedRankedAndSettledThroughTheClientsRecords) {
    ASSERT_FALSE(server::ShippedSeeds().events.empty());
    const server::SeedEvent& event = server::ShippedSeeds().events.front();
    now = event.startTime + 3600;  // the first instance runs

    bool loggedIn = false;
    ServerUtil::Login([&](const ResUserLoginData& reply) {
        // The test stores the user id itself; the ranking rows are compared with it further down.
        ServerUtil::userId = reply.data.user.user_id;
        loggedIn = true;
    });
    ASSERT_TRUE(Step([&] { return loggedIn; }));
    Quiet();

    // Thirty digits are more than a 64-bit integer can hold, so the gold has to travel as text.
    // The ranking must give back the same digits, without rounding.
    const std::string gold = "123456789012345678901234567890";
    bool uploaded = false;
    ServerUtil::UploadEventBuildInfo(static_cast<int>(event.eventId), 4, gold,
                                     [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(Step([&] { return uploaded; }));

    std::optional<ResEventRankInfo> ranking;
    // No player has this id, so the friend ranking can hold only the player, just as the total
    // ranking does. That is why one loop can check both lists.
    const std::vector<std::string> friends = {"nobody"};
    ServerUtil::PullEventRankInfo(static_cast<int>(event.eventId), &friends,
                                  [&](const ResEventRankInfo& reply) { ranking = reply; });
    ASSERT_TRUE(Step([&] { return ranking.has_value(); }));
    for (const ResEventRankList* list : {&ranking->data.total, &ranking->data.friend_}) {
        ASSERT_EQ(list->list.size(), 1u);
        EXPECT_EQ(list->list[0].user_id, ServerUtil::userId);
        EXPECT_EQ(list->list[0].nickname, "Tess");
        EXPECT_EQ(list->list[0].event_gold, gold);
        EXPECT_EQ(list->list[0].event_stage, 4);
        // The position counts from 0, while the rank in the settlement below counts from 1: the
        // same first place is 0 here and 1 there.
        EXPECT_EQ(list->mypos, 0);
    }

    // After the end: the list carries the settlement of the first place. Days on, the game
    // logs in again (its token, unused that long, has expired).
    now = event.endTime + 1;
    loggedIn = false;
    // This reply is not read, as the user id from the first login still stands.
    ServerUtil::Login([&](const ResUserLoginData&) { loggedIn = true; });
    ASSERT_TRUE(Step([&] { return loggedIn; }));
    std::vector<ResEventTimeItem> events;
    std::vector<ResEventSettlementData> settlements;
    bool listed = false;
    ServerUtil::GetNewestEventList([&](const std::vector<ResEventTimeItem>& iEvents,
                                       const std::vector<ResEventSettlementData>& iSettlements) {
        events = iEvents;
        settlements = iSettlements;
        listed = true;
    });
    ASSERT_TRUE(Step([&] { return listed; }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event_id, event.eventId);
    EXPECT_EQ(events[0].related_id, 1110);
    // The seed keeps its times in seconds and the client's records hold milliseconds, hence the
    // factor 1000.
    EXPECT_EQ(events[0].start_time, event.startTime * 1000);
    ASSERT_TRUE(events[0].reward.has_value());
    EXPECT_EQ(events[0].reward->mission_rewards.size(), 10u);
    ASSERT_TRUE(events[0].reward->settings.has_value());
    EXPECT_EQ(events[0].reward->settings->buy_ratio, 1.0f);
    ASSERT_EQ(events[0].rank_reward.size(), 6u);
    EXPECT_EQ(events[0].rank_reward[5].maxRankNo, -1);
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(settlements[0].event_id, event.eventId);
    EXPECT_EQ(settlements[0].start_time, event.startTime * 1000);
    EXPECT_EQ(settlements[0].rank, 1);
    ASSERT_TRUE(settlements[0].rank_reward.has_value());
    EXPECT_EQ(settlements[0].rank_reward->minRankNo, 1);
    EXPECT_EQ(settlements[0].rank_reward->maxRankNo, 1);
    ASSERT_EQ(settlements[0].rank_reward->rewards.size(), 2u);
    EXPECT_EQ(settlements[0].rank_reward->rewards[0].id, 2);
    EXPECT_EQ(settlements[0].rank_reward->rewards[0].num, 500);
}

}  // namespace
}  // namespace hx::testing
