// The boosts and the special guests' card progression on a saved state made in the test, with
// the earnings' clock and random source injected.
#include "economy/BuffController.h"

#include <gtest/gtest.h>

#include "data/config/EntityData_CardCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Runs BuffController against small config tables and a saved state, following boosts from start
// to end and guests from locked to top level. The fixture's clock and random source are lambdas
// that read its members, so a test steers time and draws by changing now and draw between calls.
// Tables must be loaded before the controller is asked about cards, levels or stars. The time
// constant is in seconds and fits the int in which the player record keeps the boost's end.
constexpr std::int64_t kNow = 1767000000;

// Builds one step of the shard price list: the cost is what reaching that level takes, and the
// first level's cost is the price of unlocking the guest.
EntityData_SpecialGuestLvlUpbyCoinCfg CoinLevel(int id, int level, int cost, int star) {
    EntityData_SpecialGuestLvlUpbyCoinCfg r;
    r.ID = id;
    r.ProduceType = 1;
    r.Level = level;
    r.Cost = cost;
    r.Star = star;
    return r;
}

EntityData_CardCfg Card(int id, int weight) {
    EntityData_CardCfg r;
    r.ID = id;
    r.PropWeight = weight;
    return r;
}

// The log capture is a member and so exists before SetUp runs; a test that counts messages from a
// single call has to clear it first.
class BuffControllerTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LoadTables({Card(5001, 5), Card(5002, 0), Card(6002, 5)});
        EarningController::Instance().SetClock([this] { return now; });
        EarningController::Instance().SetRandom([this](int lo, int hi) {
            // The clamp keeps the result within the range the caller asked for, so a test can set
            // draw without knowing the exact limits.
            const int r = std::clamp(draw, lo, hi);
            draws.push_back(r);
            return r;
        });
    }
    // Starts from the standard tables and replaces the guest, coin level and card tables, so a
    // test can call it again to swap the cards alone. Duplicates of guest 5001 are worth 4 shards.
    void LoadTables(std::vector<EntityData_CardCfg> cards) {
        Tables t = StandardTables();
        EntityData_SpecialGuestInfoCfg a = Guest(5001, 3001);
        a.ProduceType = 1;
        a.ToShards = 4;
        EntityData_SpecialGuestInfoCfg b = Guest(5002, 3002);
        b.ProduceType = 1;
        EntityData_SpecialGuestInfoCfg c = Guest(6002, 3003);
        c.ProduceType = 1;
        t.Set<EntityData_SpecialGuestInfoCfgMgr>({a, b, c});
        // Prices of 10, 20 and 30 make 60 shards the full cost from locked to level 3, and the
        // star rises only with the last step.
        t.Set<EntityData_SpecialGuestLvlUpbyCoinCfgMgr>(
            {CoinLevel(1, 1, 10, 1), CoinLevel(2, 2, 20, 1), CoinLevel(3, 3, 30, 2)});
        t.Set<EntityData_CardCfgMgr>(std::move(cards));
        t.Load();
    }
    static BuffController& Buffs() { return BuffController::Instance(); }
    // Dereferences the lookup unchecked, so the id must have a guest record in the saved state.
    GuestInfo& GuestRecord(int id) { return *SpecialGuestInfo::GetDataById(id); }
    std::int64_t now = kNow;
    int draw = 0;
    std::vector<int> draws;
    engine::LogCapture log;
};

TEST_F(BuffControllerTest, ASpeedUpExtendsARunningBoostAndStartsAnEndedOneNow) {
    PlayerDataInfo& player = Data().playerInfo;
    // The field holds the moment the boost ends, not its length. With 50 seconds left, 180 more
    // give 230.
    player.SpeedUpTime = static_cast<int>(now + 50);
    Buffs().AddSpeedUp(180);
    EXPECT_EQ(player.SpeedUpTime - now, 230);
    // A boost that ended 10 seconds ago must count from now: adding to the old end would leave
    // 170.
    player.SpeedUpTime = static_cast<int>(now - 10);
    EXPECT_FALSE(Buffs().GetCurrentIsSpeedUp());
    Buffs().AddSpeedUp(180);
    EXPECT_EQ(player.SpeedUpTime - now, 180);
    EXPECT_TRUE(Buffs().GetCurrentIsSpeedUp());
    EXPECT_EQ(player.SpeedUpCount, 2);
    // The end moment itself no longer counts as boosted.
    now += 180;
    EXPECT_FALSE(Buffs().GetCurrentIsSpeedUp());
}

TEST_F(BuffControllerTest, TheSupervisorRestartsAtThreeHundredSeconds) {
    // This field holds remaining seconds, unlike the speed-up's end time. The call sets it to 300
    // and does not add, which would give 420.
    Data().playerInfo.SupervisorBuffTime = 120;
    Buffs().SupervisorWorkers();
    EXPECT_EQ(Data().playerInfo.SupervisorBuffTime, 300);
    EXPECT_TRUE(Buffs().GetIsInSupervisorTime());
}

TEST_F(BuffControllerTest, TheFirstCardIsGuest6002AndAWeightOfZeroIsNeverDrawn) {
    draw = 9;
    EXPECT_EQ(Buffs().GetRandomCardId(), 6002);
    EXPECT_FALSE(Data().playerInfo.IsFirstAcquireGuest);
    std::set<int> drawn;
    // The weights 5, 0 and 5 sum to 10, so ten neighbouring draws sweep the range once the
    // first-card rule is used up.
    for (int r = 0; r < 10; ++r) {
        draw = r;
        drawn.insert(Buffs().GetRandomCardId());
    }
    EXPECT_FALSE(drawn.contains(5002));
    EXPECT_TRUE(drawn.contains(5001));
}

TEST_F(BuffControllerTest, AnEmptyCardTableDrawsNoCard) {
    // With the flag still set, the fixed first card could be given without looking at the weights.
    Data().playerInfo.IsFirstAcquireGuest = false;
    // No rows and a single row of weight zero both leave a total weight of zero, and both must end
    // in -1 with one logged error.
    for (auto cards : {std::vector<EntityData_CardCfg>{}, std::vector{Card(5001, 0)}}) {
        LoadTables(cards);
        log.Clear();
        EXPECT_EQ(Buffs().GetRandomCardId(), -1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetRandomCardId()"), 1);
    }
}

TEST_F(BuffControllerTest, ADuplicateCardAddsShardsWithoutLevellingUp) {
    Buffs().GiveSpecialGuest(5001);
    EXPECT_FALSE(GuestRecord(5001).Lock());
    EXPECT_EQ(GuestRecord(5001).ExpLevel(), 1);
    // Level 2 is set by hand so that a duplicate which reset the guest to level 1 would show.
    GuestRecord(5001).ExpLevel(2);
    Buffs().GiveSpecialGuest(5001);
    EXPECT_EQ(GuestRecord(5001).Shard(), 4);
    EXPECT_EQ(GuestRecord(5001).ExpLevel(), 2);
}

TEST_F(BuffControllerTest, ShardsUnlockALockedGuestAtItsPriceAndLevelsAreBoughtOneByOne) {
    ASSERT_TRUE(GuestRecord(5002).Lock());
    // The unlock price is 10: nine pieces only accumulate, and the tenth unlocks the guest and
    // spends them all.
    Buffs().GiveSpecialGuestPiece(5002, 9);
    EXPECT_TRUE(GuestRecord(5002).Lock());
    Buffs().GiveSpecialGuestPiece(5002, 1);
    EXPECT_FALSE(GuestRecord(5002).Lock());
    EXPECT_EQ(GuestRecord(5002).ExpLevel(), 1);
    EXPECT_EQ(GuestRecord(5002).Star(), 1);
    EXPECT_EQ(GuestRecord(5002).Shard(), 0);
    // Unlocked guests are never levelled by shards alone.
    Buffs().GiveSpecialGuestPiece(5002, 50);
    EXPECT_EQ(GuestRecord(5002).ExpLevel(), 1);
    EXPECT_EQ(Buffs().GetNextLevelUpCost(5002), 20);
    // The 50 shards pay 20 for level 2 and then 30 for level 3, which leaves 0.
    EXPECT_TRUE(Buffs().UseShard(5002));
    EXPECT_TRUE(Buffs().UseShard(5002));
    EXPECT_EQ(GuestRecord(5002).ExpLevel(), 3);
    EXPECT_EQ(GuestRecord(5002).Star(), 2);
    EXPECT_EQ(GuestRecord(5002).Shard(), 0);
    EXPECT_TRUE(Buffs().isMaxLevel(5002));
    // At the top level there is no next row and the cost reads 0, so a caller must not take 0 as
    // affordable: even with 100 shards UseShard refuses.
    EXPECT_EQ(Buffs().GetNextLevelUpCost(5002), 0);
    GuestRecord(5002).Shard(100);
    EXPECT_FALSE(Buffs().UseShard(5002));
    // The log was not cleared in this test, so a count of one also shows that the earlier
    // purchases did not raise this warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "IsEnoughShard():已经最大等级!!(ExpLevel:3)"),
              1);
    EXPECT_EQ(Buffs().GetSpecialGuestMaxLevel(5002), 3);
    // An unknown guest has a top level of 0.
    EXPECT_EQ(Buffs().GetSpecialGuestMaxLevel(4242), 0);
}

TEST_F(BuffControllerTest, StarTextsShowTheAttributeByItsType) {
    // Replaces the fixture's guests with two that differ in attribute type: type 2 is shown as a
    // percentage, so 0.25 reads 25%, and type 4 as the plain number, so 30.0 reads 30.
    Tables t = StandardTables();
    EntityData_SpecialGuestInfoCfg a = Guest(5001, 3001);
    a.AttrType = 2;
    a.AttrDescri = "Bonus";
    EntityData_SpecialGuestInfoCfg b = Guest(5002, 3002);
    b.AttrType = 4;
    b.AttrDescri = "Minutes";
    t.Set<EntityData_SpecialGuestInfoCfgMgr>({a, b});
    EntityData_SpecialGuestLvlUpCfg s1;
    s1.ID = 500101;
    s1.AvatarID = 5001;
    s1.Level = 1;
    s1.Numeric = 0.25f;
    // The copy keeps level 1, which is the star these rows are looked up by.
    EntityData_SpecialGuestLvlUpCfg s2 = s1;
    s2.ID = 500201;
    s2.AvatarID = 5002;
    s2.Numeric = 30.0f;
    t.Set<EntityData_SpecialGuestLvlUpCfgMgr>({s1, s2});
    t.Load();
    EXPECT_EQ(Buffs().GetSpecialGustStarUpDataTxtRate(5001, 1), "25%");
    EXPECT_EQ(Buffs().GetSpecialGustStarUpDataTxtRate(5002, 1), "30");
    // Star 2 has no row, so the rate is empty and the longer text is the bare description without
    // the coloured part.
    EXPECT_EQ(Buffs().GetSpecialGustStarUpDataTxtRate(5001, 2), "");
    EXPECT_EQ(Buffs().GetSpecialGuestStarUpDataTxtInfo(5001, 1),
              "Bonus<color=\"#3DFF46\"> + 25%</color>");
    EXPECT_EQ(Buffs().GetSpecialGuestStarUpDataTxtInfo(5001, 2), "Bonus");
    EXPECT_EQ(Buffs().GetSpecialGuestMaxStar(5001), 1);
    EXPECT_FLOAT_EQ(Buffs().getSpecialGuestBuff(GuestBuffType::OfflineReward), -1.0f);
}

}  // namespace
}  // namespace hx::test
