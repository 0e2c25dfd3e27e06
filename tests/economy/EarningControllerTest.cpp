// The income formulas and the offline settlement on a saved state made in the test: board
// gold, gold per brick, guests' idle income, friends' gains, the offline gold kept until it is
// collected, the day change and the drop-box cooldown, with the clock injected.
#include "economy/EarningController.h"

#include <gtest/gtest.h>

#include "core/NumberUtil.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/WorkerType.h"
#include "engine/base/Log.h"
#include "net/ServerUtil.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// The value fits a 32-bit int, which matters because the tests cast now, and now plus or minus
// some seconds, to int for the saved stamps.
constexpr std::int64_t kNow = 1767000000;  // a fixed "now"
// Forty digits are far past the 15 to 17 a double can hold, so a sum or product that passes
// through floating point would change the digits and fail the comparison.
const std::string kForty = "1234567890123456789012345678901234567890";

// LoadingSpeed 1.5 is what turns Gold 8 into 12 for one piece of work; Gold and BrickPrice are
// decimal strings, so a test can pass a huge or an unreadable number.
EntityData_ManCfg Earner(int id, const std::string& gold, const std::string& brickPrice = "10") {
    EntityData_ManCfg w = Worker(id, "100");
    w.Gold = gold;
    w.BrickPrice = brickPrice;
    w.LoadingSpeed = 1.5f;
    return w;
}

// Gives each test worker 1001 with Gold 8, worker 1002 with Gold 3, a clock fixed at kNow and
// draws without chance, so that every expected amount can be worked out by hand.
class EarningControllerTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Load(Earner(1001, "8"));
        // The lambda captures the fixture and reads the field at each call, so a test that changes
        // now moves the controller's clock at once.
        Earnings().SetClock([this] { return now; });
        // A draw returns its lower bound, which makes results that depend on chance repeatable.
        Earnings().SetRandom([](int lo, int) { return lo; });
    }
    // Tests call this again to swap the row of worker 1001, while 1002 stays at Gold 3 and
    // BrickPrice 7. The level rows jump from 2 to 30, which leaves 30 as the top level for the
    // friend cases.
    void Load(EntityData_ManCfg worker) {
        Tables t = StandardTables();
        t.Set<EntityData_ManCfgMgr>({std::move(worker), Earner(1002, "3", "7")});
        t.Set<EntityData_PlayerCfgMgr>({Level(1, 1, 4), Level(2, 2, 6), Level(30, 30, 8)});
        t.Set<EntityData_SpecialGuestInfoCfgMgr>({Guest(5001, 3001), Guest(5002, 3002)});
        // The row names no guest, just a produce type and a level, so guests 5001 and 5002 can
        // both draw 0.1 per second from it at level 1.
        EntityData_SpecialGuestLvlUpbyCoinCfg a;
        a.ID = 1;
        a.ProduceType = 0;
        a.Level = 1;
        a.IdleProduce = "0.1";
        t.Set<EntityData_SpecialGuestLvlUpbyCoinCfgMgr>({a});
        t.Load();
        Data().otherInfo.IslandId = 1001;
        // The result is dropped: the subscript is there to give the current island an entry, which
        // the board lookup relies on.
        Data().islandInfo.DicIslandData[1001];
    }
    static EarningController& Earnings() { return EarningController::Instance(); }
    // Replaces the whole board, numbering the slots from 0 in the order given; an item of -1 is an
    // empty slot. The assertion leaves this helper alone, not the test that called it.
    void Board(std::initializer_list<std::pair<int, PlatformUnitState>> slots) {
        WarPlatformInfo* board = Data().GetMergeItemsInfo();
        ASSERT_NE(board, nullptr);
        board->unitInfoList.clear();
        int index = 0;
        for (const auto& [item, state] : slots) {
            PlatformUnitInfo slot;
            slot.Index = index++;
            slot.ItemId = item;
            slot.State = state;
            board->unitInfoList.push_back(slot);
        }
    }
    // Returns the saved object itself, so assigning to it resets the player's uncollected gold.
    OfflinePending& Pending() { return *Data().playerInfo.OfflineGoldPending(); }
    std::int64_t now = kNow;
    engine::LogCapture log;
};

// Worker 1001 is Used and 1002 is Idle, so each total shows which states it counts: 8 + 3 = 11 for
// the whole board, 8 for collecting and 3 for Idle alone. The empty third slot adds nothing.
TEST_F(EarningControllerTest, BoardGoldSumsTheWorkersAndTheBuffAtTheirExactValue) {
    Board({{1001, PlatformUnitState::Used}, {1002, PlatformUnitState::Idle}, {-1, {}}});
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), "11");
    EXPECT_EQ(Earnings().GetCollectGoldPerSec(), "8");
    EXPECT_EQ(Earnings().GetPlatformGoldPerSecByState(PlatformUnitState::Idle), "3");
    // None works as "no state filter" here: both workers are counted although neither is in that
    // state.
    EXPECT_DOUBLE_EQ(Earnings().GetPlatformAtkSumByState(PlatformUnitState::None), 11.0);
    EXPECT_EQ(Earnings().getWorkEarning(10), "110");
    EXPECT_EQ(Earnings().CalculateGoldPerWorkById(1001), "12");  // 8 x 1.5
    // The manGold buff of 0.25 makes 8 x 1.25 + 3 x 1.25 = 13.75.
    Earnings().AddCollectionBuffByType(static_cast<int>(CollectionBuffType::manGold), 0.25f);
    // The fraction of 13.75 is dropped; rounding to the nearest whole number would give 14.
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), "13");
    // The total is a factor that includes the base of 1, not the bare bonus of 0.25.
    EXPECT_DOUBLE_EQ(Earnings().GetTotalBuff(), 1.25);

    // A 40-digit Gold keeps every digit.
    Earnings().ClearCollectionBuff();
    // The buff has to be cleared before this step, or the 40-digit amount would be multiplied by
    // 1.25 and no longer match its own digits.
    Load(Earner(1001, kForty));
    Board({{1001, PlatformUnitState::Used}});
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), kForty);
    Earnings().AddCollectionBuffByType(static_cast<int>(CollectionBuffType::manGold), 1.0f);
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), NumberUtil::GalaxyMut(kForty, "2"));
}

TEST_F(EarningControllerTest, ABoardWithoutWorkersOrWithABadGoldCellEarnsNothing) {
    Board({});
    // No workers gives the string "0", not an empty string, so the result can go straight into
    // number functions.
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), "0");
    Load(Earner(1001, "lots"));
    Board({{1001, PlatformUnitState::Used}, {1002, PlatformUnitState::Used}});
    EXPECT_EQ(Earnings().GetPlatformGoldPerSec(), "3");  // the bad row adds nothing
    // At least one line is asked for, not exactly one, so the test holds even if the bad cell is
    // read several times.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "lots"), 1);
}

TEST_F(EarningControllerTest, GuestsIdleIncomeIsAtLeastOneOnceItIsAboveZero) {
    EXPECT_DOUBLE_EQ(Earnings().CalculateSpecialIdlePerSec(), 0.0);  // every guest locked
    for (int id : {5001, 5002}) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(id);
        ASSERT_NE(guest, nullptr);
        guest->Lock(false);
        guest->ExpLevel(1);
    }
    // 0.1 + 0.1 per second is shown as 1.
    EXPECT_NEAR(Earnings().CalculateSpecialIdlePerSecById(5001, 1), 0.1, 1e-9);
    // The floor of 1 applies to the sum alone: a single guest still reports 0.1, and the total
    // with every guest locked stays 0.
    EXPECT_DOUBLE_EQ(Earnings().CalculateSpecialIdlePerSec(), 1.0);
    // A level without a row, below or above the table, gives null, so callers have to check the
    // pointer.
    EXPECT_EQ(Earnings().GetSpecialGuestLvUpCoinCfgById(5001, 0), nullptr);
    EXPECT_EQ(Earnings().GetSpecialGuestLvUpCoinCfgById(5001, 2), nullptr);
}

TEST_F(EarningControllerTest, FriendsGainsCapStealingAndTruncateWateringInSinglePrecision) {
    Board({{1001, PlatformUnitState::Used}});
    Data().playerInfo.UserLevel(2);
    Data().playerInfo.MaxItemId(1001);
    // Crop 1 ripens in 10000 s, so a steal of 5000 s of board income (40000) is capped at
    // BrickPrice 10 x (100 + 10 x 13) seconds.
    EntityData_CropsCfg crop;
    crop.ID = 1;
    crop.ProduceType = 0;
    crop.RipeningTime = 10000;
    // This set starts again from StandardTables, not from what the fixture loaded, so the worker
    // and level rows are repeated beside the crop.
    Tables t = StandardTables();
    t.Set<EntityData_ManCfgMgr>({Earner(1001, "8")});
    t.Set<EntityData_PlayerCfgMgr>({Level(1, 1, 4), Level(2, 2, 6), Level(30, 30, 8)});
    t.Set<EntityData_CropsCfgMgr>({crop});
    t.Load();
    Board({{1001, PlatformUnitState::Used}});
    // The friend is 15 - 2 = 13 levels above the player, so the cap is 10 x 230 = 2300, well below
    // the 40000 of board income.
    EXPECT_EQ(Earnings().GetStealGainValue(15, 1001, 0, 5001, 1, now - 5000, 100), "2300");
    // A friend beyond the level table counts at its top level (30): gap 28.
    EXPECT_EQ(Earnings().GetStealGainValue(99, 1001, 0, 5001, 1, now - 5000, 100), "3800");
    // A short steal takes the board income.
    EXPECT_EQ(Earnings().GetStealGainValue(15, 1001, 0, 5001, 1, now - 10, 100), "80");
    // Watering 11 levels apart: 125 s of 8 gold; 12 levels: 132 s.
    EXPECT_EQ(Earnings().GetWaterGainValue(13, 1001, 0, 5001, 1, now, 60), "1000");
    // 60 x 2.2 comes to 132 s and 132 x 8 = 1056. At 11 levels 60 x 2.1 should be 126, but 2.1 as
    // a float lies just below its decimal value, so truncation leaves 125. Computing in double or
    // rounding would change that payout.
    EXPECT_EQ(Earnings().GetWaterGainValue(14, 1001, 0, 5001, 1, now, 60), "1056");
    // 600 is 60 x 10, which matches the worker's BrickPrice and not the board income of 8.
    EXPECT_EQ(Earnings().GetWateredGainValue(60), "600");
    // No worker row has this id, so the gain falls back to "0" with one error line. The exact
    // count also shows that the earlier watering calls logged none.
    Data().playerInfo.MaxItemId(4242);
    EXPECT_EQ(Earnings().GetWaterGainValue(13, 1001, 0, 5001, 1, now, 60), "0");
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "GetWaterGainValue():工人数据不存在！(WorkerId:4242)"),
        1);
}

TEST_F(EarningControllerTest, AGuestAtASpotEarnsItsShareOfTheSpotAndTheBoardOrReportsAMissingRow) {
    std::vector<std::string> reports;
    ServerUtil::SetErrorSink([&reports](const std::string& iEvent, const std::string& iText, int,
                                        const std::string&, int, int) {
        EXPECT_EQ(iEvent, "3003001");
        reports.push_back(iText);
    });
    Tables t = StandardTables();
    t.Set<EntityData_ManCfgMgr>({Earner(1001, "8")});
    EntityData_HouseCfg house = House(1001);
    // The spot number is a position in this list: 0 gives id 0, meaning no spot, 1 gives 301, and
    // 2 gives 302, which has no row.
    house.FisheryIDs = "0;301;302";
    t.Set<EntityData_HouseCfgMgr>({house});
    EntityData_FishingSpotCfg spot;
    spot.ID = 301;
    spot.GoldProduce = "12";
    t.Set<EntityData_FishingSpotCfgMgr>({spot});
    EntityData_SpecialGuestInfoCfg fisher = Guest(5001, 3001);
    fisher.Type = 1;
    t.Set<EntityData_SpecialGuestInfoCfgMgr>({fisher});
    // The guest's star picks this row by AvatarID and Level, so Star(1) below is what brings in
    // the rate of 0.5.
    EntityData_SpecialGuestLvlUpCfg star;
    star.ID = 500101;
    star.AvatarID = 5001;
    star.Level = 1;
    star.ProduceRate = 0.5f;
    t.Set<EntityData_SpecialGuestLvlUpCfgMgr>({star});
    t.Load();
    Board({{1001, PlatformUnitState::Used}});
    GuestInfo* guest = SpecialGuestInfo::GetDataById(5001);
    guest->Lock(false);
    guest->ExpLevel(1);
    guest->Star(1);
    // (12 + (12 + 8) x 0.5) x 0.1 = 2.2 gold per second, shown as 2.
    EXPECT_EQ(Earnings().CalculateGoldPerSec(5001, 1001, 1, WorkerType::Fisher), "2");
    // The rate is cut to 2 before it is multiplied: 100 s give 200, not the 220 that 2.2 per
    // second would make.
    EXPECT_EQ(Earnings().CalculateGold(5001, 100, 1001, 1, WorkerType::Fisher), "200");
    EXPECT_EQ(Earnings().CalculateGoldPerSec(5001, 1001, 0, WorkerType::Fisher), "0");  // spot 0
    EXPECT_TRUE(reports.empty());
    // Id 302 is listed by the house but has no row, so this is reported, unlike spot 0 above,
    // which earns nothing silently.
    EXPECT_EQ(Earnings().CalculateGoldPerSec(5001, 1001, 2, WorkerType::Fisher), "0");
    EXPECT_EQ(Earnings().CalculateGoldPerSec(5001, 4242, 1, WorkerType::Fisher), "0");
    ASSERT_EQ(reports.size(), 2u);
    // rfind with position 0 tests for a prefix, so the rest of the report text may vary.
    EXPECT_EQ(reports[0].rfind("fishInfo Err:302\n", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1].rfind("houseCfg Err:4242\n", 0), 0u) << reports[1];
    // A guest producing material: no gold, and at least a minute of material, never negative.
    EXPECT_EQ(Earnings().CalculateMaterial(5001, 10, 1001, 1, WorkerType::Fisher), 0);
    // The sink refers to the local vector, so it has to be removed before the vector goes out of
    // scope.
    ServerUtil::SetErrorSink(nullptr);
}

struct OfflineCase {
    long long seconds;
    int level;
    std::string gold;  // pending afterwards, "" for none
    // Minutes that are paid for, after the two-hour limit; actMinute holds the real minutes away,
    // so ten hours give 120 and 600.
    int min;
    int actMinute;
};

TEST_F(EarningControllerTest, OfflineGoldIsAnEighthOfTheBoardIncomeKeptUntilCollected) {
    // The seconds are scaled by 15 / 120 and cut to a whole number before the gold is applied: 301
    // s give 37.6, so 37 x 8 = 296, and the limit of 7200 s gives 900 x 8 = 7200.
    const OfflineCase cases[] = {
        {300, 2, "", 0, 0},            // five minutes or less pay nothing
        {301, 2, "296", 5, 5},         // 8 x (15 x 301 / 120 = 37)
        {36000, 2, "7200", 120, 600},  // ten hours count as two
        {36000, 1, "", 0, 0},          // a level 1 player never gets it
    };
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        Board({{1001, PlatformUnitState::Used}});
        Data().playerInfo.UserLevel(c.level);
        // Settlements add to what is pending, so without this reset a case would start with the
        // gold of the one before.
        Pending() = OfflinePending{};
        Data().playerInfo.OfflineTime(static_cast<int>(now - c.seconds));
        Earnings().CalculateOffline();
        EXPECT_EQ(Earnings().LastOfflineSeconds(), c.seconds);
        EXPECT_EQ(Pending().gold, c.gold);
        EXPECT_EQ(Pending().min, c.min);
        EXPECT_EQ(Pending().actMinute, c.actMinute);
        // The stamp moves to now even when nothing is paid, so the same absence cannot be counted
        // again by the next settlement.
        EXPECT_EQ(Data().playerInfo.OfflineTime(), static_cast<int>(now));
    }
}

TEST_F(EarningControllerTest, ASecondSettlementAddsToTheUncollectedGoldAndThePayoutClearsIt) {
    Board({{1001, PlatformUnitState::Used}});
    Data().playerInfo.UserLevel(2);
    Data().playerInfo.OfflineTime(static_cast<int>(now - 301));
    Earnings().CalculateOffline();
    ASSERT_EQ(Pending().gold, "296");
    // The first settlement moved the stamp to now, so it is set back to make a second absence of
    // the same length.
    Data().playerInfo.OfflineTime(static_cast<int>(now - 301));
    Earnings().CalculateOffline();
    EXPECT_EQ(Pending().gold, "592");
    EXPECT_EQ(Pending().min, 10);
    // The offline buff applies at its exact value: 296 x 1.5.
    Pending() = OfflinePending{};
    Earnings().AddCollectionBuffByType(static_cast<int>(CollectionBuffType::offline), 0.5f);
    Data().playerInfo.OfflineTime(static_cast<int>(now - 301));
    Earnings().CalculateOffline();
    // The buff multiplies the already truncated 296; applied to the exact 37.625 x 8 = 301 it
    // would give 451.
    EXPECT_EQ(Pending().gold, "444");

    Data().playerInfo.SetGold("10");
    EXPECT_TRUE(Earnings().PayPendingOfflineGold(2));
    // 10 held plus 444 x 2 makes 898: the multiplier applies to the pending gold, not to the
    // balance.
    EXPECT_EQ(Data().playerInfo.GetGold(), "898");
    EXPECT_TRUE(Pending().Empty());
    EXPECT_FALSE(Earnings().PayPendingOfflineGold(2));  // nothing is paid twice
    EXPECT_EQ(Data().playerInfo.GetGold(), "898");
}

TEST_F(EarningControllerTest, FortyDigitOfflineGoldPaysExactlyOnceTwiceAndThreeTimes) {
    const struct {
        int multiplier;
        const char* gold;  // the 7 held plus every digit of the 40-digit amount, multiplied
    } cases[] = {{1, "1234567890123456789012345678901234567897"},
                 {2, "2469135780246913578024691357802469135787"},
                 {3, "3703703670370370367037037036703703703677"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        Data().playerInfo.SetGold("7");
        Pending().gold = kForty;
        Pending().min = 120;
        EXPECT_TRUE(Earnings().PayPendingOfflineGold(c.multiplier));
        EXPECT_EQ(Data().playerInfo.GetGold(), c.gold);
        EXPECT_TRUE(Pending().Empty());
        // The payout is made once: a second claim, doubled or not, pays nothing.
        EXPECT_FALSE(Earnings().PayPendingOfflineGold(c.multiplier));
        EXPECT_FALSE(Earnings().PayPendingOfflineGold(1));
        EXPECT_EQ(Data().playerInfo.GetGold(), c.gold);
    }
}

TEST_F(EarningControllerTest, AStampAheadOfTheClockCountsNoTimeAndNoStampOnlyStamps) {
    Board({{1001, PlatformUnitState::Used}});
    Data().playerInfo.UserLevel(2);
    Data().playerInfo.OfflineTime(static_cast<int>(now + 5000));
    Earnings().CalculateOffline();
    EXPECT_EQ(Earnings().LastOfflineSeconds(), 0);
    EXPECT_TRUE(Pending().Empty());
    // Zero means no stamp was ever saved. Read as a real time it would be an absence of decades
    // and fill the tickets to ten; the count staying at 3 shows that this does not happen.
    Data().playerInfo.OfflineTime(0);
    Data().exploreDataInfo.ExploreTicket(3);
    Earnings().CalculateOffline();
    EXPECT_EQ(Data().playerInfo.OfflineTime(), static_cast<int>(now));
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), 3);
}

TEST_F(EarningControllerTest, TicketsRecoverUpToTenAndTheRemainderAlwaysAdvances) {
    ExploreDataInfo& explore = Data().exploreDataInfo;
    explore.ExploreTicket(10);
    explore.RecoverTicketTime(100);
    // One ticket takes 1800 s. The 2000 s join the 100 already saved, and the full interval is
    // used up even though the count is already at ten.
    Data().playerInfo.OfflineTime(static_cast<int>(now - 2000));
    Earnings().CalculateOffline();
    EXPECT_EQ(explore.ExploreTicket(), 10);
    EXPECT_EQ(explore.RecoverTicketTime(), 300);  // 2100 - 1800
    explore.ExploreTicket(8);
    explore.RecoverTicketTime(0);
    Data().playerInfo.OfflineTime(static_cast<int>(now - 3 * 1800 - 5));
    Earnings().CalculateOffline();
    // 5405 s hold three intervals and 5 s; 8 + 3 would be 11, so the third ticket is lost to the
    // limit.
    EXPECT_EQ(explore.ExploreTicket(), 10);
    EXPECT_EQ(explore.RecoverTicketTime(), 5);
}

TEST_F(EarningControllerTest, ANewDayCountsTheLoginAndRefillsTheChests) {
    PlayerDataInfo& player = Data().playerInfo;
    // Three full days put the last login on another calendar day in any time zone. The counter
    // still rises by just one, so it neither counts the days missed nor restarts after a gap.
    player.LastLoginTime = static_cast<int>(now - 3 * 86400);
    player.KeepLoginDays = 4;
    player.MoleGiftTimes = 2;
    Data().otherInfo.NormalChestCount = 0;
    Earnings().CheckSameDay();
    EXPECT_EQ(player.KeepLoginDays, 5);
    EXPECT_EQ(player.MoleGiftTimes, 0);
    EXPECT_EQ(Data().otherInfo.NormalChestCount, 3);
    EXPECT_EQ(player.LastLoginTime, static_cast<int>(now));
    Earnings().CheckSameDay();  // the same day again: only the time moves
    EXPECT_EQ(player.KeepLoginDays, 5);
}

TEST_F(EarningControllerTest, TheDropBoxCooldownStopsAtThreeBoxes) {
    OtherDataInfo& other = Data().otherInfo;
    other.DropBoxCount(2);
    other.DropBoxCD(0.0f);
    // One of the three intervals fills the last place; the other two are discarded, not kept as
    // cooldown, so opening a box later starts from zero.
    EXPECT_TRUE(Earnings().DorpBoxCD(90.0f, 30.0f));  // three intervals
    EXPECT_EQ(other.DropBoxCount(), 3);
    EXPECT_FLOAT_EQ(other.DropBoxCD(), 0.0f);
    other.DropBoxCount(0);
    EXPECT_FALSE(Earnings().DorpBoxCD(10.0f, 30.0f));
    EXPECT_FLOAT_EQ(other.DropBoxCD(), 10.0f);
    // The 10 s kept from the previous call and these 25 s make 35: one box, with 5 s carried over.
    // The result is true just when a box was added.
    EXPECT_TRUE(Earnings().DorpBoxCD(25.0f, 30.0f));
    EXPECT_EQ(other.DropBoxCount(), 1);
    EXPECT_FLOAT_EQ(other.DropBoxCD(), 5.0f);
    // An interval of zero is refused before it can act as a divisor or fill every box at once.
    EXPECT_FALSE(Earnings().DorpBoxCD(100.0f, 0.0f));
    // 25 is the lower bound of the default draw, which the fixture's random function returns.
    EXPECT_EQ(Earnings().GetDefultMaxCD(), 25.0f);
}

}  // namespace
}  // namespace hx::test
