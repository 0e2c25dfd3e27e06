// The bot friends: their first generation, the once-a-day refresh of gold and level, how they
// enter the friend list, and their waterings of the player's farm as notices.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "net/FakeFriend.h"
#include "tests/data/save/SaveTestSupport.h"
#include "tests/net/NetFixture.h"
#include "world/IslandController.h"

namespace hx {
namespace {

using test::Guest;
using test::House;
using test::Island;
using test::Level;
using test::Tables;
using test::Worker;

// A day in seconds, the unit of the now member.
constexpr std::int64_t kDay = 24 * 3600;

// The fixture builds a small world by hand: one island with three houses, two farm fields on the
// second house, a single farmer and one earning worker. The tests move time by changing now and
// move the player by changing MaxHouseId or UserLevel, then look at what the bots make of it.
class FakeFriendTest : public testing::NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The lambda reads the member at each call, so adding to now is enough to move the clock.
        // It captures the fixture, which is why TearDown has to take it away again.
        EarningController::Instance().SetClock([this] { return now; });
        // A fixed seed makes the random draws repeat from run to run. The tests still check
        // ranges, so they do not hang on the order of the draws.
        FakeFriend::Seed(7);
        EntityData_HouseCfg second = House(1002);
        second.FarmLandIDs = "301;302";
        EntityData_FarmLandCfg field;
        field.ID = 301;
        EntityData_FarmLandCfg field2;
        field2.ID = 302;
        // There are two fields but only this one farmer, so a bot living in house 1002 ends up
        // with one farm record. The ids 5001 and 77 come back in that record.
        EntityData_SpecialGuestInfoCfg farmer = Guest(5001);
        farmer.Type = 2;
        farmer.RelevantID = 77;
        EntityData_ManCfg earner = Worker(1001, "100");
        earner.Gold = "8";
        Tables()
            .Set<EntityData_HouseCfgMgr>({House(1001), second, House(1003)})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 3)})
            .Set<EntityData_FarmLandCfgMgr>({field, field2})
            .Set<EntityData_SpecialGuestInfoCfgMgr>({farmer})
            .Set<EntityData_ManCfgMgr>({earner})
            .Set<EntityData_PlayerCfgMgr>({Level(1, 1, 4), Level(30, 30, 4)})
            .Load();
        // The controller is dropped here and again in TearDown, so no test works with an instance
        // that another one left.
        IslandController::ResetInstance();
        GameDataManager::Instance().GetGameData().otherInfo.IslandId = 1001;
        Player().MaxHouseId(1003);
        Player().UserLevel(10);
    }
    void TearDown() override {
        EarningController::Instance().SetClock(nullptr);
        IslandController::ResetInstance();
        NetFixture::TearDown();
    }
    SocialContactManager& Social() { return SocialContactManager::Instance(); }
    // Gives the player one earning merge token, so that a watering gains gold.
    void EarnGold() {
        // The item id, the board slot and the worker row of SetUp all have to name 1001; the row's
        // Gold of 8 is what the token earns.
        Player().MaxItemId(1001);
        WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
        ASSERT_NE(board, nullptr);
        PlatformUnitInfo slot;
        slot.ItemId = 1001;
        slot.State = PlatformUnitState::Used;
        // The whole list is replaced, so the board holds exactly this one token.
        board->unitInfoList = {slot};
    }

    std::int64_t now = 1700000000;
};

TEST_F(FakeFriendTest, TheFirstRefreshAddsThreeBotsWithFirstGoldAndTierLevels) {
    const std::vector<FriendSnsData*> bots = [&] {
        // The call wants a place for the player's own record; the test does not use it, so it
        // stays inside the lambda.
        FriendSnsData* self = nullptr;
        return Social().Data().GetFakeFriend(false, self, false);
    }();
    ASSERT_EQ(bots.size(), 3u);
    struct Expect {
        FakeFriendType type;
        int index;
        const char* avatar;
        int house;
        int minLevel;
        int maxLevel;
    };
    // Player level 10, the island's houses 1001-1003 with 1003 the highest reached.
    const Expect table[] = {
        {FakeFriendType::Low, 1, "avatar_icon_robot1", 1001, 2, 5},
        {FakeFriendType::Mid, 2, "avatar_icon_robot3", 1001, 6, 7},
        {FakeFriendType::High, 3, "avatar_icon_robot2", 1002, 8, 9},
    };
    for (const Expect& e : table) {
        const std::string userId = FakeFriend::FakeUserId(e.type);
        SCOPED_TRACE(userId);
        FriendSnsData* bot = Social().Data().GetFriendSnsDataById(userId);
        ASSERT_NE(bot, nullptr);
        EXPECT_TRUE(bot->Fake());
        EXPECT_EQ(bot->Index, e.index);
        EXPECT_EQ(bot->Avatar, e.avatar);
        EXPECT_EQ(bot->HouseId, e.house);
        EXPECT_EQ(bot->Gold, "1000");
        EXPECT_EQ(bot->Platform, "local_fake");
        EXPECT_EQ(bot->PlatformUid, userId + "-fake-" + FakeFriend::FakeName(e.type));
        EXPECT_GE(bot->UserLevel, e.minLevel);
        EXPECT_LE(bot->UserLevel, e.maxLevel);
    }
    EXPECT_EQ(FakeFriend::FakeUserId(FakeFriendType::Low),
              FakeFriend::FakeName(FakeFriendType::Low) + "-Fake-a");
    // The High bot's house has two farm points worked by the only farmer (the second has none).
    const FriendSnsData* high =
        Social().Data().GetFriendSnsDataById(FakeFriend::FakeUserId(FakeFriendType::High));
    // House 1002 lists the fields 301 and 302, and the one farmer fills only the first, which
    // leaves one record.
    ASSERT_EQ(high->FarmStolenRecords.size(), 1u);
    EXPECT_EQ(high->FarmStolenRecords[0].specialWorkerId, 5001);
    EXPECT_EQ(high->FarmStolenRecords[0].entityId, 77);
    EXPECT_GE(high->FarmStolenRecords[0].haveStolenCount, 1);
    EXPECT_LE(high->FarmStolenRecords[0].haveStolenCount, 3);
}

TEST_F(FakeFriendTest, GoldAndLevelHoldAllDayAndGrowTheNextDay) {
    // Constructing a FakeFriend is the refresh itself: it reads what was saved under the bot's id
    // and either keeps the values or grows them, depending on the day. The tests therefore build a
    // new object whenever they want the present state.
    const FakeFriend first(FakeFriendType::High);
    // The start time lies 80000 seconds into its UTC day, so one hour more gives 83600, still
    // below 86400.
    now += 3600;  // later the same day: the saved values and stolen counts stand
    // The player rises on purpose: a level worked out afresh would now be far higher, so an equal
    // level shows that the saved one was kept.
    Player().UserLevel(30);
    const FakeFriend again(FakeFriendType::High);
    EXPECT_EQ(again.FakeFriendServerData.gold, first.FakeFriendServerData.gold);
    EXPECT_EQ(again.FakeFriendServerData.user_level, first.FakeFriendServerData.user_level);
    ASSERT_EQ(again.FakeFriendServerData.farmServerDataList.size(), 1u);
    EXPECT_EQ(again.FakeFriendServerData.farmServerDataList[0].haveStolenCount,
              first.FakeFriendServerData.farmServerDataList[0].haveStolenCount);

    // The next day: the larger of 110 % and the house's base gold (4515258) x 50..119 %.
    struct Case {
        const char* saved;
        const char* low;
        const char* high;
    };
    // For a saved 1000, 110 % is only 1100, so the base decides: 4515258 x 50 % = 2257629 and
    // 4515258 x 119 % = 5373157.02, cut to 5373157. For 12345678901, 110 % is 13580246791.1, cut
    // to 13580246791, and no draw from the base comes near it.
    const Case cases[] = {
        {"1000", "2257629", "5373157"},                    // the base gold wins
        {"100000000000", "110000000000", "110000000000"},  // 110 % wins
        {"12345678901", "13580246791", "13580246791"},     // rounded down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        ReqResSnsFriendData saved = first.FakeFriendServerData;
        saved.gold = c.saved;
        // Writing under the bot's id replaces what the next construction reads. Each round starts
        // from the first record with only the gold changed, so the rounds do not build on each
        // other.
        ServerUtil::SaveLocalData(first.getFakeUserID(),
                                  UtilsJson<ReqResSnsFriendData>::ConvertToJsonString(saved));
        // Without a new day in each round the saved gold would simply be kept.
        now += kDay;
        const FakeFriend next(FakeFriendType::High);
        const std::string gold = next.FakeFriendServerData.gold;
        // Gold is a decimal string, so it is compared by value; a plain string comparison would
        // put "9" above "10".
        EXPECT_GE(NumberUtil::CompareTwoStringNum(gold, c.low), 0) << gold;
        EXPECT_LE(NumberUtil::CompareTwoStringNum(gold, c.high), 0) << gold;
    }
    // The level follows the player upwards and never drops below the saved one.
    const int risen = FakeFriend(FakeFriendType::High).FakeFriendServerData.user_level;
    // The High bot stays at most two levels behind the player: 30 - 2 = 28, as 10 - 2 = 8 in the
    // first test.
    EXPECT_GE(risen, 28);
    // A level worked out from player level 1 would lie far below the saved one, so an equal level
    // proves that the saved one wins.
    Player().UserLevel(1);
    now += kDay;
    EXPECT_EQ(FakeFriend(FakeFriendType::High).FakeFriendServerData.user_level, risen);
}

TEST_F(FakeFriendTest, UnreadableSavedTextStartsAgainFromFirstGold) {
    const FakeFriend first(FakeFriendType::Mid);
    // The text breaks off after the brace and cannot be parsed. The bot then counts as new: its
    // gold is 1000 again and not a grown amount, although a day has passed.
    ServerUtil::SaveLocalData(first.getFakeUserID(), "{not json");
    now += kDay;
    const FakeFriend next(FakeFriendType::Mid);
    EXPECT_EQ(next.FakeFriendServerData.gold, "1000");
    EXPECT_GE(next.FakeFriendServerData.user_level, 6);
}

TEST_F(FakeFriendTest, WateringPicksOnlyBotsUnderThreeNoticesAndRaisesNoPlayerEvent) {
    // Without an earning token a watering gains 0 and leaves no notice, and the counts below would
    // stay empty.
    EarnGold();
    int playerEvents = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnWateringFriend, this,
        EventListenerManager::Callback([&] { ++playerEvents; }));
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnStealFriend, this, EventListenerManager::Callback([&] { ++playerEvents; }));
    FriendSnsData* low =
        Social().Data().GetFriendSnsDataById(FakeFriend::FakeUserId(FakeFriendType::Low));
    ASSERT_NE(low, nullptr);
    // The Low bot is filled up to the limit of three by hand, so the waterings below may only
    // choose between Mid and High.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Social().SaveSnsMsgDataOfFakeFriend(low->PlatformUid, SnsCommentType::watered,
                                                        "5", StealGainType::gold));
    }
    // Bot notices are numbered 1, 2, 3 and new.
    EXPECT_EQ(Social().GetMaxSnsMsgId(true), 3);
    EXPECT_TRUE(Social().IsNewestMsgExist());
    EXPECT_TRUE(Social().CanFakeWatering());
    // The other two bots share the waterings until each has left 3 notices.
    for (int i = 0; i < 6; ++i) {
        // House 1002, farmer 5001 and entity 77 are the rows of SetUp.
        EXPECT_TRUE(Social().TryFakeWatering(1002, 0, 5001, 77, now - 100));
    }
    std::map<std::string, int> notices;
    for (const SnsMsgData& msg : Social().OptHistory().SnsMessages) {
        EXPECT_TRUE(msg.Fake);
        EXPECT_EQ(msg.Type, SnsCommentType::watered);
        EXPECT_TRUE(NumberUtil::CmpBigInt(msg.StealNum, "0") > 0) << msg.StealNum;
        ++notices[msg.NickName];
    }
    const std::map<std::string, int> expected = {{FakeFriend::FakeName(FakeFriendType::Low), 3},
                                                 {FakeFriend::FakeName(FakeFriendType::Mid), 3},
                                                 {FakeFriend::FakeName(FakeFriendType::High), 3}};
    EXPECT_EQ(notices, expected);
    EXPECT_FALSE(Social().CanFakeWatering());
    EXPECT_FALSE(Social().TryFakeWatering(1002, 0, 5001, 77, now - 100));
    EXPECT_EQ(playerEvents, 0);
    // A notice for no known friend is refused.
    EXPECT_FALSE(Social().SaveSnsMsgDataOfFakeFriend("nobody", SnsCommentType::stole, "1",
                                                     StealGainType::gold));
    // The callbacks hold a reference to the local counter, so they are removed before it goes out
    // of scope.
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(FakeFriendTest, AWateringOfNoGainLeavesNoNotice) {
    // No earning token: the water gain is 0.
    EXPECT_TRUE(Social().TryFakeWatering(1002, 0, 5001, 77, now - 100));
    EXPECT_TRUE(Social().OptHistory().SnsMessages.empty());
}

TEST_F(FakeFriendTest, BotsLiveBelowTheHighestReachedHouseOfTheIsland) {
    struct Case {
        int maxHouse;
        int low;
        int mid;
        int high;
    };
    // Island 1001 holds houses 1001-1003; on its first house all three share that house.
    const Case cases[] = {{1001, 1001, 1001, 1001},
                          {1002, 1001, 1001, 1001},
                          {1003, 1001, 1001, 1002},
                          {1009, 1001, 1001, 1002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHouse);
        // The day stands still here, so the house follows the player's progress at once, unlike
        // gold and level, which hold until the next day.
        Player().MaxHouseId(c.maxHouse);
        EXPECT_EQ(FakeFriend(FakeFriendType::Low).GetHouseId(), c.low);
        EXPECT_EQ(FakeFriend(FakeFriendType::Mid).GetHouseId(), c.mid);
        EXPECT_EQ(FakeFriend(FakeFriendType::High).GetHouseId(), c.high);
    }
}

}  // namespace
}  // namespace hx
