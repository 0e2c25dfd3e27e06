// Granting rewards by kind on a saved state made in the test: currencies, bricks, ornaments,
// skins, guest cards and shards, costs that never go below zero, amounts that are not whole
// numbers, and the gift-pack chance.
#include "economy/RewardController.h"

#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Grants and charges rewards through RewardController and reads the outcome from the saved state:
// balances, owned ornaments, guests and the worker board. The fixture fills the config tables
// first, then records the names of the events that are sent, which is how a first grant is told
// from a repeated one. Amounts go in and come back as text, and a bad one shows up as an error
// line in the captured log. Random draws come through EarningController, whose source the last
// test replaces.
RewardDropInfo Reward(RewardType type, const std::string& num, int id = 0) {
    RewardDropInfo r;
    r.type = type;
    r.num = num;
    r.entity_id = id;
    return r;
}

class RewardControllerTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Tables t = StandardTables();
        // Two rows are enough for the ornament test: 101105 is granted by the test and 101102 is
        // the free one that comes with it. Id 999 is left without a row on purpose.
        EntityData_OrnamentCfg a;
        a.ID = 101105;
        EntityData_OrnamentCfg b;
        b.ID = 101102;
        t.Set<EntityData_OrnamentCfgMgr>({a, b});
        std::vector<EntityData_ItemCfg> items;
        // Makes items 11, 12 and 13 of types 1, 2 and 3. CostReward is given an item id and
        // reaches gold, gems and explore tickets through these rows.
        for (int type : {1, 2, 3}) {
            EntityData_ItemCfg item;
            item.ID = 10 + type;
            item.Type = type;
            items.push_back(item);
        }
        t.Set<EntityData_ItemCfgMgr>(items);
        EntityData_SpecialGuestInfoCfg guest = Guest(5001, 3001);
        // What a further copy of the guest is worth once the guest is unlocked.
        guest.ToShards = 4;
        t.Set<EntityData_SpecialGuestInfoCfgMgr>({guest});
        t.Load();
        for (const char* name : {"OnGetSkin", "OnChangeHumanAvatarById", "OnGetNewOrnament",
                                 "OnShowDailyGiftLayer", "OnTopLayerGoldChangeEff"}) {
            EventListenerManager::Instance().AddEventListener(
                name, this, [this, name] { events.push_back(name); });
        }
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    std::vector<std::string> events;
    // Captures from before SetUp to the end of the test, so the counts cover everything the test
    // did.
    engine::LogCapture log;
};

TEST_F(RewardControllerTest, CurrenciesAndBricksAreAddedAndAmountsThatAreNotWholeAreSkipped) {
    PlayerDataInfo& player = Data().playerInfo;
    player.SetGold("10");
    player.Gem(1);
    player.CurrentBrickResources("5");
    RewardController::SendRewards(
        {Reward(RewardType::Gold, "1234567890123456789012345"), Reward(RewardType::Gem, "2.5"),
         Reward(RewardType::Gem, "7"), Reward(RewardType::ExploreTicket, "3"),
         Reward(RewardType::Materials, "abc"), Reward(RewardType::Materials, "95")});
    // The sum has 25 digits, too many for a 64-bit integer, so gold has to be added as text.
    EXPECT_EQ(player.GetGold(), "1234567890123456789012355");
    // 1 + 7 = 8: the 2.5 is skipped whole, not rounded, and the rewards after it in the list are
    // still granted. Bricks likewise skip "abc" and reach 5 + 95 = 100.
    EXPECT_EQ(player.Gem(), 8);
    EXPECT_EQ(player.CurrentBrickResources(), "100");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no whole amount"), 2);
    // Gold "0" adds nothing.
    RewardController::SendReward(Reward(RewardType::Gold, "0"), "UITipsLayer");
    EXPECT_EQ(player.GetGold(), "1234567890123456789012355");
}

TEST_F(RewardControllerTest, TheFirstOrnamentAlsoGrantsTheFreeOneAndOwnedOnesAreIgnored) {
    RewardController::SendReward(Reward(RewardType::Ornament, "1", 101105), "");
    // A reference to the live dictionary, so the size check at the end also sees the later grants.
    const auto& owned = Data().otherInfo.OrnamentsDic;
    EXPECT_TRUE(owned.contains(101105));
    EXPECT_TRUE(owned.contains(101102));
    RewardController::SendReward(Reward(RewardType::Ornament, "1", 101105), "");
    RewardController::SendReward(Reward(RewardType::Ornament, "1", 999), "");
    // One event for two new ornaments: the free one is added without its own. The repeated 101105
    // and the unknown 999 send none.
    EXPECT_EQ(Count("OnGetNewOrnament"), 1);
    EXPECT_EQ(owned.size(), 2u);
}

TEST_F(RewardControllerTest, AnOwnedSkinIsWornAgainWithoutTheNewSkinEvent) {
    RewardController::SendReward(Reward(RewardType::Skin, "1", 7), "");
    RewardController::SendReward(Reward(RewardType::Skin, "1", 7), "");
    EXPECT_EQ(Count("OnGetSkin"), 1);
    EXPECT_EQ(Count("OnChangeHumanAvatarById"), 2);
    EXPECT_EQ(Data().playerInfo.AvatarId, 7);
}

TEST_F(RewardControllerTest, GuestCardsAndShardsGoToTheGuest) {
    // Of the two copies the first unlocks the guest and the second turns into its 4 shards. The 3
    // pieces sent later are added as they are, 4 + 3 = 7.
    RewardController::SendReward(Reward(RewardType::SpecialGuest, "2", 5001), "");
    GuestInfo* guest = SpecialGuestInfo::GetDataById(5001);
    EXPECT_FALSE(guest->Lock());
    EXPECT_EQ(guest->Shard(), 4);  // the second copy
    RewardController::SendReward(Reward(RewardType::Piece, "3", 5001), "");
    EXPECT_EQ(guest->Shard(), 7);
}

TEST_F(RewardControllerTest, WorkerBoxesGoToEmptySlotsAndWaitWhenTheBoardIsFull) {
    WarPlatformInfo* board = Data().GetMergeItemsInfo();
    ASSERT_NE(board, nullptr);
    // A board of two slots with a worker in the first, so just one of the three boxes finds room.
    board->unitInfoList.assign(2, PlatformUnitInfo{});
    board->unitInfoList[0].Index = 0;
    board->unitInfoList[0].ItemId = 1001;
    board->unitInfoList[1].Index = 1;
    board->tempItemList.clear();
    RewardController::SendReward(Reward(RewardType::WorkMan, "3", 1002), "");
    EXPECT_EQ(board->unitInfoList[1].ItemId, 1002);
    EXPECT_EQ(board->unitInfoList[1].State, PlatformUnitState::InBox);
    ASSERT_EQ(board->tempItemList.size(), 2u);  // the full board queues the other two
    EXPECT_EQ(board->tempItemList[0].first, 1002);
    // A card of id 3 with the highest worker 1002 gives a box of the lowest worker, 1001.
    Data().playerInfo.MaxItemId(1002);
    // Emptied so that the size below counts only the new box. Both slots are still taken, which
    // sends it to the queue.
    board->tempItemList.clear();
    RewardController::SendReward(Reward(RewardType::SpecialGuest, "1", 3), "");
    ASSERT_EQ(board->tempItemList.size(), 1u);
    EXPECT_EQ(board->tempItemList[0].first, 1001);
}

TEST_F(RewardControllerTest, CostsNeverDriveABalanceBelowZeroAndTellWhatTheyTook) {
    Data().exploreDataInfo.ExploreTicket(3);
    // The result is what was really taken: 5 tickets are asked for, 3 are there, so it returns 3
    // and leaves 0. The gems below cover the full 4 and keep 10 - 4 = 6.
    EXPECT_EQ(RewardController::CostReward("13", "5"), "3");
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), 0);
    Data().playerInfo.Gem(10);
    EXPECT_EQ(RewardController::CostReward("12", "4"), "4");
    EXPECT_EQ(Data().playerInfo.Gem(), 6);
    Data().playerInfo.SetGold("50");
    // no board: 60 s of income cost nothing
    EXPECT_EQ(RewardController::CostReward("11", "60"), "0");
    EXPECT_EQ(Data().playerInfo.GetGold(), "50");
    EXPECT_EQ(RewardController::CostReward("x", "1"), "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CostReward(): not an item id"), 1);
}

TEST_F(RewardControllerTest, TheGiftPackChanceFiresWhenTheDrawIsWithinIt) {
    int draw = 0;
    // The asked range is ignored and the case's draw returned, so each limit can be hit exactly.
    EarningController::Instance().SetRandom([&draw](int, int) { return draw; });
    struct Case {
        float probability;
        int draw;
        bool fires;
    };
    // The draw counts in hundredths and the limit is included: 0.2 fires at 20 but not at 21. For
    // the same reason a chance of 0 still fires on a draw of 0.
    const Case cases[] = {{0.0f, 0, true},   {0.0f, 1, false}, {0.2f, 20, true},
                          {0.2f, 21, false}, {0.1f, 10, true}, {1.0f, 99, true}};
    for (const Case& c : cases) {
        // Emptied for each case, so the count shows this case's event alone.
        events.clear();
        draw = c.draw;
        RewardController::TriggerGiftPackageProbability(c.probability);
        EXPECT_EQ(Count("OnShowDailyGiftLayer"), c.fires ? 1 : 0) << c.probability << " " << c.draw;
    }
}

}  // namespace
}  // namespace hx::test
