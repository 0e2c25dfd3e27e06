// The chest draw on small tables with a seeded random source: the first-open guarantees, the
// guest a special chest always holds, the ornaments that may not drop, the gold reward's text
// and the tables' bad rows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/UIHelp.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "platform/UIInvestLayer.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Loads small hand-made tables and draws chests from them through the static calls of
// UIInvestLayer. A chest row of the wanted kind is picked by weight, its item row then decides
// what the reward is, and the guest, ornament and house rows qualify it further, so ids have to
// agree across the tables. Draws also depend on the save, namely the first-open flags, the best
// worker and house and the owned ornaments, which the tests set after loading and before drawing.
// Random numbers come from the fixture's seeded generator through a hook in UIHelp.
EntityData_ChestCfg ChestRow(int id, int item, RewardType type, int weight, ChestType chest,
                             int num = 1) {
    EntityData_ChestCfg r;
    r.ID = id;
    r.RwdID = item;
    r.RwdType = static_cast<int>(type);
    r.Num = num;
    r.Weights = weight;
    r.ChestType = static_cast<int>(chest);
    return r;
}

// The meaning of subType follows the type: a guest's id (item 201 leads to guest 6001), an
// ornament's id (401 leads to 101101), or for a worker the steps counted from the best one.
EntityData_ItemCfg ItemRow(int id, RewardType type, int subType) {
    EntityData_ItemCfg r;
    r.ID = id;
    r.Type = static_cast<int>(type);
    r.subType = subType;
    return r;
}

EntityData_SpecialGuestInfoCfg GuestRow(int id, int quality) {
    EntityData_SpecialGuestInfoCfg r = Guest(id);
    r.Quality = quality;
    r.Type = 1;
    return r;
}

EntityData_OrnamentCfg OrnamentRow(int id, int house, int type) {
    EntityData_OrnamentCfg r;
    r.ID = id;
    r.HouseID = house;
    r.Type = type;
    return r;
}

// Items: 1 gold, 101 a worker, 201-203 guests of quality 1, 2 and 3, 401-402 ornaments of house
// 1001 (kinds 1 and 2, unlocked from build steps 4 and 8), 403 an ornament of house 1002.
Tables ShopTables(std::vector<EntityData_ChestCfg> iChests) {
    // The standard tables stay underneath and the five set here replace theirs. Nothing takes
    // effect before the caller's Load, so a test can still exchange a table first, as the worker
    // test does.
    Tables t = StandardTables();
    t.Set<EntityData_ItemCfgMgr>(
        {ItemRow(1, RewardType::Gold, 0), ItemRow(101, RewardType::WorkMan, 1),
         ItemRow(201, RewardType::SpecialGuest, 6001), ItemRow(202, RewardType::SpecialGuest, 6003),
         ItemRow(203, RewardType::SpecialGuest, 6005), ItemRow(401, RewardType::Ornament, 101101),
         ItemRow(402, RewardType::Ornament, 101201), ItemRow(403, RewardType::Ornament, 102101)});
    t.Set<EntityData_SpecialGuestInfoCfgMgr>(
        {GuestRow(6001, 1), GuestRow(6003, 2), GuestRow(6005, 3)});
    t.Set<EntityData_OrnamentCfgMgr>(
        {OrnamentRow(101101, 1001, 1), OrnamentRow(101201, 1001, 2), OrnamentRow(102101, 1002, 1)});
    EntityData_HouseCfg h1 = House(1001);
    // The two lists are read in pairs: step 4 unlocks kind 1, step 8 unlocks kind 2. They must
    // keep the same length and order.
    h1.OrnamentTrigger = {4, 8};
    h1.OrnamentID = {1, 2};
    EntityData_HouseCfg h2 = House(1002);
    h2.OrnamentTrigger = {4};
    h2.OrnamentID = {1};
    t.Set<EntityData_HouseCfgMgr>({h1, h2, House(1003)});
    t.Set<EntityData_ChestCfgMgr>(std::move(iChests));
    return t;
}

// A reward that names no known guest gives 0, which no guest row here uses, so it can't pass for
// an expected quality.
int Quality(const RewardDropInfo& iReward) {
    auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iReward.entity_id);
    return guest != nullptr ? guest->Quality : 0;
}

class ChestDrawTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The hook must answer from 0 to n - 1, and n has to be at least 1 for the distribution to
        // be valid.
        UIHelp::SetRandom(
            [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        UIHelp::Reset();
        SaveFixture::TearDown();
    }
    // Each test gets a new fixture and so starts from the same seed, whatever ran before it.
    std::mt19937 rng{20260101};
};

TEST_F(ChestDrawTest, FirstChestsStartWithTheirGuaranteedGuestAndDrawNineRewards) {
    ShopTables({ChestRow(1001, 1, RewardType::Gold, 50, ChestType::normal, 30),
                ChestRow(1002, 201, RewardType::SpecialGuest, 10, ChestType::normal),
                ChestRow(1003, 101, RewardType::WorkMan, 40, ChestType::normal),
                ChestRow(1005, 201, RewardType::SpecialGuest, 60, ChestType::special),
                ChestRow(1006, 202, RewardType::SpecialGuest, 30, ChestType::special),
                ChestRow(1007, 203, RewardType::SpecialGuest, 10, ChestType::special)})
        .Load();
    Data().playerInfo.MaxItemId(1003);
    // The guarantee goes past the weights: the quality 3 guest has only 10 of 100 in the special
    // chest, and the guest row 10 of 100 in the normal one. The guaranteed guest counts among the
    // nine.
    struct Case {
        bool special;
        int quality;
    } cases[] = {{true, 3}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special ? "special" : "normal");
        const std::vector<RewardDropInfo> first = UIInvestLayer::DrawChest(c.special);
        ASSERT_EQ(first.size(), 9u);
        EXPECT_EQ(first.front().type, RewardType::SpecialGuest);
        EXPECT_EQ(Quality(first.front()), c.quality);
    }
    // Each kind of chest has its own flag, and its first draw clears it.
    EXPECT_FALSE(Data().otherInfo.FirstOpenRareChest);
    EXPECT_FALSE(Data().otherInfo.FirstOpenNormalChest);
    // Later chests draw all nine from the table: with the guest row's weight at zero the normal
    // chest holds no guest any more.
    ShopTables({ChestRow(1001, 1, RewardType::Gold, 50, ChestType::normal, 30),
                ChestRow(1002, 201, RewardType::SpecialGuest, 0, ChestType::normal)})
        .Load();
    const std::vector<RewardDropInfo> later = UIInvestLayer::DrawChest(false);
    ASSERT_EQ(later.size(), 9u);
    // The total weight is 50, all of it gold, so no random number can reach the guest row.
    for (const RewardDropInfo& r : later) {
        EXPECT_EQ(r.type, RewardType::Gold);
    }
}

TEST_F(ChestDrawTest, ASpecialChestWithoutGuestGetsOneLastInPlaceOfItsFirstReward) {
    // Neither special row holds a guest; the only guest row belongs to the collection kind. The
    // added guest must therefore be item 202, of quality 2.
    ShopTables({ChestRow(1001, 1, RewardType::Gold, 50, ChestType::special, 30),
                ChestRow(1002, 101, RewardType::WorkMan, 50, ChestType::special),
                ChestRow(1050, 202, RewardType::SpecialGuest, 10, ChestType::collection)})
        .Load();
    // With the flag still set, the guaranteed guest would stand in front and nothing would have to
    // be added.
    Data().otherInfo.FirstOpenRareChest = false;
    const std::vector<RewardDropInfo> rewards = UIInvestLayer::DrawChest(true);
    ASSERT_EQ(rewards.size(), 9u);
    // The guest is appended at the end and the first reward removed, which keeps the count at
    // nine; the loop leaves out that last place.
    for (std::size_t i = 0; i + 1 < rewards.size(); ++i) {
        EXPECT_NE(rewards[i].type, RewardType::SpecialGuest) << i;
    }
    EXPECT_EQ(rewards.back().type, RewardType::SpecialGuest);
    EXPECT_EQ(Quality(rewards.back()), 2);
}

TEST_F(ChestDrawTest, OrnamentsOfUnbuiltHousesOrAlreadyOwnedOrDrawnNeverDrop) {
    // Gold first (never removed), then ornaments of house 1001 kind 1 (unlocked below step 4),
    // kind 2 (unlocked from step 8 on) and of house 1002, beyond the player's reach.
    ShopTables({ChestRow(1001, 1, RewardType::Gold, 1, ChestType::normal, 30),
                ChestRow(1010, 401, RewardType::Ornament, 1000, ChestType::normal),
                ChestRow(1011, 402, RewardType::Ornament, 1000, ChestType::normal),
                ChestRow(1012, 403, RewardType::Ornament, 1000, ChestType::normal)})
        .Load();
    Data().otherInfo.FirstOpenNormalChest = false;
    Data().playerInfo.MaxHouseId(1001);
    HouseInfo house;
    house.HouseId(1001);
    // Build step 5 lies between the triggers 4 and 8, so only kind 1 of this house is open.
    house.BuildIndex(5);
    Data().islandInfo.houseInfoList.push_back(house);
    struct Case {
        bool owned;
        int ornaments;  // how many rewards of the chest are ornament 101101
    } cases[] = {{false, 1}, {true, 0}};
    // With weights of 1000 against gold's 1, a barred ornament that stayed in the draw would
    // almost surely show up. Not owned, 101101 is drawn once and then leaves the choice, and gold
    // fills the other eight places. Owned, it is out from the start and all nine are gold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned ? "owned" : "not owned");
        if (c.owned) {
            Data().otherInfo.OrnamentsDic[101101] = true;
        }
        int own = 0;
        for (const RewardDropInfo& r : UIInvestLayer::DrawChest(false)) {
            EXPECT_TRUE(r.type == RewardType::Gold || r.entity_id == 101101) << r.entity_id;
            own += r.entity_id == 101101 ? 1 : 0;
        }
        EXPECT_EQ(own, c.ornaments);
    }
}

TEST_F(ChestDrawTest, GoldRewardsCountTheirSecondsInUnitsOfThirtyHalvesToEven) {
    ShopTables({}).Load();
    // Traced: 600 / 30 = 20, 45 / 30 = 1.5 goes up to 2, 75 / 30 = 2.5 goes down to 2, and 15 / 30
    // = 0.5 goes down to 0. Plain rounding half up would show 3 and 1 for the last two.
    struct Case {
        int seconds;
        const char* shown;
    } cases[] = {{600, "20"}, {45, "2"}, {75, "2"}, {15, "0"}, {30, "1"}};
    for (const Case& c : cases) {
        RewardDropInfo reward;
        UIInvestLayer::GenReward(reward, 1, 1, c.seconds, std::nullopt, false);
        EXPECT_EQ(reward.type, RewardType::Gold);
        EXPECT_EQ(reward.otherInfo, std::optional<std::string>(c.shown)) << c.seconds;
    }
}

TEST_F(ChestDrawTest, BadTablesGiveRowOneThousandAndOneOrNothing) {
    // Weights of zero or less, and a kind without rows, give row 1001.
    ShopTables({ChestRow(1001, 1, RewardType::Gold, 0, ChestType::normal, 30),
                ChestRow(1002, 101, RewardType::WorkMan, -5, ChestType::normal)})
        .Load();
    EXPECT_EQ(UIInvestLayer::OpenAChest(ChestType::normal), 1001);
    // The fallback goes by id alone: row 1001 is a normal row and still answers for the fragment
    // kind.
    EXPECT_EQ(UIInvestLayer::OpenAChest(ChestType::fragment), 1001);
    // Without row 1001 such a pick gives nothing.
    ShopTables({ChestRow(1002, 101, RewardType::WorkMan, 0, ChestType::normal)}).Load();
    Data().otherInfo.FirstOpenNormalChest = false;
    // The result is an empty list, not nine blank rewards.
    EXPECT_TRUE(UIInvestLayer::DrawChest(false).empty());
    // A chest row naming a missing item gives a reward without kind, not a crash.
    std::vector<RewardDropInfo> rewards;
    ShopTables({ChestRow(1001, 999, RewardType::Gold, 1, ChestType::normal, 30)}).Load();
    UIInvestLayer::AddReward(1001, rewards);
    ASSERT_EQ(rewards.size(), 1u);
    // The chest row says Gold, yet the kind is taken from the item row, and item 999 has none.
    EXPECT_EQ(rewards[0].type, RewardType::None);
}

TEST_F(ChestDrawTest, AWorkerCountsFromTheBestWorkerButNeverBelowTheFirst) {
    EntityData_ItemCfg back = ItemRow(102, RewardType::WorkMan, -2);
    Tables t = ShopTables({});
    t.Set<EntityData_ItemCfgMgr>({back, ItemRow(101, RewardType::WorkMan, 1)}).Load();
    // Item 102 steps back by 2: from one above the first worker that lands one below it and is
    // raised to the first. Item 101 steps forward by 1, from 1003 to 1004.
    struct Case {
        int item;
        int best;
        int expected;
    } cases[] = {{102, ConstValue::GetMinItem() + 1, ConstValue::GetMinItem()}, {101, 1003, 1004}};
    for (const Case& c : cases) {
        Data().playerInfo.MaxItemId(c.best);
        RewardDropInfo reward;
        UIInvestLayer::GenReward(reward, c.item, 5, 1, std::nullopt, false);
        EXPECT_EQ(reward.entity_id, c.expected) << c.item;
    }
}

}  // namespace
}  // namespace hx::test
