// The function locks and the exploration, social and special-guest badges, read from a saved
// state made in the test.
#include <gtest/gtest.h>

#include <vector>

#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/const/ConstValue.h"
#include "economy/BuffController.h"
#include "engine/base/Log.h"
#include "net/SocialContactManager.h"
#include "progression/RedPointController.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// A price row for guests of ProduceType 1, the type SetUp gives both test guests. The ID repeats
// the level, so rows stay unique as long as the levels differ.
EntityData_SpecialGuestLvlUpbyCoinCfg CoinLevel(int level, int cost) {
    EntityData_SpecialGuestLvlUpbyCoinCfg r;
    r.ID = level;
    r.ProduceType = 1;
    r.Level = level;
    r.Cost = cost;
    r.Star = 1;
    return r;
}

// Starts each test with two guests that share one price table, player levels 1 to 20 and no social
// manager.
class RedPointControllerTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The manager is dropped here and again in TearDown, because the social badge test needs
        // to start without an instance and must not leave its own behind.
        SocialContactManager::ResetInstance();
        Tables t = StandardTables();
        EntityData_SpecialGuestInfoCfg a = Guest(5001, 3001);
        a.ProduceType = 1;
        EntityData_SpecialGuestInfoCfg b = Guest(5002, 3002);
        b.ProduceType = 1;
        t.Set<EntityData_SpecialGuestInfoCfgMgr>({a, b});
        // Player levels up to 20, past every unlock level.
        std::vector<EntityData_PlayerCfg> levels;
        for (int l = 1; l <= 20; ++l) {
            levels.push_back(Level(l, l, 4));
        }
        t.Set<EntityData_PlayerCfgMgr>(std::move(levels));
        // Three levels: 10 shards unlock a guest, 20 and 30 buy levels 2 and 3 (the maximum).
        t.Set<EntityData_SpecialGuestLvlUpbyCoinCfgMgr>(
            {CoinLevel(1, 10), CoinLevel(2, 20), CoinLevel(3, 30)});
        t.Load();
    }
    void TearDown() override {
        SocialContactManager::ResetInstance();
        SaveFixture::TearDown();
    }
    // Dereferences the lookup result without a check, so the id has to be one of the guests loaded
    // in SetUp, 5001 or 5002.
    GuestInfo& GuestRecord(int id) { return *SpecialGuestInfo::GetDataById(id); }
    // Writes lock, level and shards together, so that nothing from the preceding case of a loop
    // carries over.
    void SetGuest(int id, bool locked, int level, int shards) {
        GuestInfo& g = GuestRecord(id);
        g.Lock(locked);
        g.ExpLevel(level);
        g.Shard(shards);
    }
};

TEST_F(RedPointControllerTest, FunctionsOpenFromExactlyTheirUnlockLevel) {
    const int rank = ConstValue::GetUnlockLevel(FuncUnLockType::SnsFriendRank);
    const int explore = ConstValue::GetUnlockLevel(FuncUnLockType::Explore);
    // The loops below also test one level under each unlock level; this keeps that level at 1 or
    // more, within the loaded player levels.
    ASSERT_GT(rank, 1);
    ASSERT_GT(explore, 1);
    PlayerDataInfo& player = Data().playerInfo;
    // One level below, the level itself and one above: with an unlock level of 5, level 4 is
    // closed while 5 and 6 are open.
    for (const auto& [level, open] :
         {std::pair{rank - 1, false}, std::pair{rank, true}, std::pair{rank + 1, true}}) {
        player.UserLevel(level);
        EXPECT_EQ(RedPointController::UpdateLockFriendRank(), open) << "level " << level;
    }
    for (const auto& [level, open] :
         {std::pair{explore - 1, false}, std::pair{explore, true}, std::pair{explore + 1, true}}) {
        player.UserLevel(level);
        EXPECT_EQ(RedPointController::UpdateLockExploreTicket(), open) << "level " << level;
    }
}

TEST_F(RedPointControllerTest, ExplorationBadgeNeedsFullTicketsAndTheUnlockLevel) {
    const int unlock = ConstValue::GetUnlockLevel(FuncUnLockType::Explore);
    const int max = ConstValue::EXPLORE_TICKET_MAX;
    struct Case {
        int level, tickets;
        bool badge;
    };
    // Tickets above the maximum count as full, but even max + 3 does not light the badge one level
    // too early.
    const Case cases[] = {
        {unlock, max - 1, false}, {unlock, max, true},          {unlock, max + 3, true},
        {unlock - 1, max, false}, {unlock - 1, max + 3, false}, {unlock + 5, 0, false},
    };
    for (const Case& c : cases) {
        Data().playerInfo.UserLevel(c.level);
        Data().exploreDataInfo.ExploreTicket(c.tickets);
        EXPECT_EQ(RedPointController::UpdateRedPointExploreTicket(), c.badge)
            << "level " << c.level << ", tickets " << c.tickets;
    }
}

TEST_F(RedPointControllerTest, SocialBadgeStaysOffWhileNoFriendCanBeVisited) {
    // One level past the unlock, so a player level too low for the friend rank cannot be what
    // keeps the badge off.
    Data().playerInfo.UserLevel(ConstValue::GetUnlockLevel(FuncUnLockType::SnsFriendRank) + 1);
    // Before the social manager exists the badge is off without creating it.
    EXPECT_FALSE(RedPointController::UpdateRedPointSocial());
    EXPECT_FALSE(SocialContactManager::IsInit());
    // Called only to create the instance; the badge must then stay off with the manager present
    // too.
    SocialContactManager::Instance();
    EXPECT_TRUE(SocialContactManager::IsInit());
    EXPECT_FALSE(RedPointController::UpdateRedPointSocial());
}

TEST_F(RedPointControllerTest, SpecialGuestBadgeWhenSomeGuestCanBuyItsNextLevel) {
    struct Case {
        const char* what;
        bool locked1;
        int level1, shards1;
        bool locked2;
        int level2, shards2;
        bool badge;
    };
    // The price is that of the level after the guest's own: a locked guest at level 0 needs 10
    // shards, level 1 needs 20 and level 2 needs 30. Having exactly the price is enough, so 20 at
    // level 1 lights the badge and 19 does not. The last case shows that a guest at the maximum
    // does not end the search.
    const Case cases[] = {
        {"both short", false, 1, 19, true, 0, 9, false},
        {"level 2 paid", false, 1, 20, true, 0, 0, true},
        {"locked guest can unlock", false, 1, 0, true, 0, 10, true},
        {"maximum level never lights", false, 3, 500, true, 0, 9, false},
        {"second guest after a maxed one", false, 3, 500, false, 2, 30, true},
    };
    for (const Case& c : cases) {
        SetGuest(5001, c.locked1, c.level1, c.shards1);
        SetGuest(5002, c.locked2, c.level2, c.shards2);
        EXPECT_EQ(RedPointController::UpdateSpecialGuestRedPoint(), c.badge) << c.what;
    }
}

TEST_F(RedPointControllerTest, AMaxedGuestLogsItsLevelAndLightsNothing) {
    engine::LogCapture log;
    SetGuest(5001, false, 3, 1000);
    SetGuest(5002, false, 3, 1000);
    EXPECT_FALSE(RedPointController::UpdateSpecialGuestRedPoint());
    // One warning for each guest: a count of 1 would mean that the check stopped at the first
    // maxed guest.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "IsEnoughShard():已经最大等级!!(ExpLevel:3)"),
              2);
}

}  // namespace
}  // namespace hx::test
