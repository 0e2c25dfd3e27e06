// The social records and the rules on them: the friend list's indexes and order, the day's
// history (same operations, saved form, the clear at local midnight), the steal and watering
// checks, and the notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "economy/EarningController.h"
#include "net/SnsData.h"
#include "tests/data/save/SaveTestSupport.h"
#include "tests/net/NetFixture.h"

namespace hx {
namespace {

using test::Guest;
using test::House;
using test::Tables;

constexpr int kHouse = 1002;
// The guest row of this id is the one SetUp puts in the tables. A point whose worker has another
// id, such as 9999, finds no row there and cannot be stolen from.
constexpr int kFarmer = 7001;
constexpr int kCrop = 501;

// With the default start of 0 the point is as old as the clock's own reading, about 1.7 billion
// seconds, far past the crop's last time of 300. Tests that leave it out therefore deal with ripe
// points; a test about growth must pass its own start.
SnsOperatedRecord Point(int stolen, int watered = 0, int worker = kFarmer, int start = 0) {
    SnsOperatedRecord r;
    r.specialWorkerId = worker;
    r.entityId = kCrop;
    r.startWorkingTime = start;
    r.haveStolenCount = stolen;
    r.haveWateringCount = watered;
    return r;
}

// The platform uid is not set here: adding the bot makes it from the user id and the name. A bot
// called Low has the user id "Low-Fake-x" and is then held under "Low-Fake-x-fake-Low".
FakeFriendEntry Bot(const std::string& name, const std::string& gold) {
    FakeFriendEntry bot;
    bot.Data.user_id = name + "-Fake-x";
    bot.Data.nickname = name;
    bot.Data.gold = gold;
    bot.Data.houseId = kHouse;
    bot.Avatar = "avatar_icon_robot1";
    return bot;
}

// Runs the social manager on two houses, one farmer and one crop, with a clock the test sets by
// hand. The three ids have to agree for a steal to be possible: the point names the farmer, the
// farmer's row names the crop, and the crop gives the growth times.
class SocialRecordsTest : public testing::NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The lambda reads the member at each call, so a test moves the time by assigning to now
        // and need not set the clock again.
        EarningController::Instance().SetClock([this] { return now; });
        EntityData_SpecialGuestInfoCfg farmer = Guest(kFarmer);
        farmer.Type = 2;
        farmer.RelevantID = kCrop;
        EntityData_CropsCfg crop;
        crop.ID = kCrop;
        crop.ProduceType = 2;
        // The times count from the start of the point and do not add up. Ages of 50, 150, 250 and
        // 5000 seconds thus fall before growth, in growth, at maturity and past ripeness, the four
        // stages the steal test asks about.
        crop.GrowthTime = 100;
        crop.MaturityTime = 200;
        crop.RipeningTime = 300;
        Tables()
            .Set<EntityData_HouseCfgMgr>({House(1001), House(kHouse)})
            .Set<EntityData_SpecialGuestInfoCfgMgr>({farmer})
            .Set<EntityData_CropsCfgMgr>({crop})
            .Load();
    }
    void TearDown() override {
        // The controller outlives the test while the lambda points into the fixture, so the clock
        // is taken away before the fixture is gone.
        EarningController::Instance().SetClock(nullptr);
        NetFixture::TearDown();
    }
    // Asks for the instance at each call, so that it follows a ResetInstance in the middle of a
    // test. A reference kept from before the reset must not be used after it.
    SocialContactManager& Social() { return SocialContactManager::Instance(); }
    // A platform friend with a farm and a fish list of the given points.
    FriendSnsData& Friend(const std::string& uid, std::vector<SnsOperatedRecord> farm = {},
                          std::vector<SnsOperatedRecord> fish = {}) {
        FriendSnsData f;
        f.PlatformUid = uid;
        f.UserId = "user-" + uid;
        // Steal checks compare the house they are given with this one; asking about house 1001
        // finds no target.
        f.HouseId = kHouse;
        f.FarmStolenRecords = std::move(farm);
        f.FishStolenRecords = std::move(fish);
        // Hands back the record held by the manager, not the local one, so a test can pass the
        // address of its points on to the checks.
        return Social().AddFriend(f);
    }

    std::int64_t now = 1700000000;
};

// Covers how a friend is numbered, sorted and looked up. The index is given on addition and stays
// with the friend, while the place in the list follows the gold.
TEST_F(SocialRecordsTest, FriendListIndexesFollowAdditionAndTheOrderIsByGoldStable) {
    SnsData data;
    data.AddFakeFriends({Bot("Low", "10"), Bot("Mid", "30"), Bot("High", "30")});
    data.AddFakeFriends({Bot("Mid", "99")});  // a bot already held is not added again
    ResFbFriends fb;
    fb.data.push_back(ResFbFriend{"fb1", "Ann", {}});
    // A repeated platform id is dropped and uses up no index: the first name, Ann, stays with
    // index 4 and Bo gets 5.
    fb.data.push_back(ResFbFriend{"fb1", "Ann again", {}});
    fb.data.push_back(ResFbFriend{"fb2", "Bo", {}});
    data.AddFbFriends(fb);
    std::vector<std::pair<std::string, int>> order;
    for (const auto& f : data.Friends()) {
        order.emplace_back(f->NickName, f->Index);
    }
    // Equal gold keeps the order of addition; the new platform friends have gold "0".
    const std::vector<std::pair<std::string, int>> expected = {
        {"Mid", 2}, {"High", 3}, {"Low", 1}, {"Ann", 4}, {"Bo", 5}};
    EXPECT_EQ(order, expected);
    // Index 1 still finds Low, although its 10 gold puts it third in the sorted list.
    EXPECT_EQ(data.GetFriendSnsDataByIndex(1)->PlatformUid, "Low-Fake-x-fake-Low");
    EXPECT_EQ(data.GetAllFriendIdList().size(), 2u);  // the bots are left out
    // With true the bots count as well: three of them and two platform friends.
    EXPECT_EQ(data.GetFriendPlatformIdsList(true).size(), 5u);

    FriendSnsData& self = data.AddSelfData();
    // The player takes the next free index after the five friends, and a second call returns the
    // same record instead of adding another.
    EXPECT_EQ(self.Index, 6);
    EXPECT_EQ(&data.AddSelfData(), &self);
    FriendSnsData* ranked = nullptr;
    // With false as the first argument both the bots and the player are left out, so there is no
    // own record to hand back and ranked stays null.
    const auto fbOnly = data.GetFriends(false, ranked, true);
    EXPECT_EQ(fbOnly.size(), 2u);
    EXPECT_EQ(ranked, nullptr);
    const auto all = data.GetFriends(true, ranked, true);
    // Three bots, two platform friends and the player. The ranks follow the returned order, from 1
    // at the front to 6 at the back.
    EXPECT_EQ(all.size(), 6u);
    EXPECT_EQ(ranked, &self);
    EXPECT_EQ(all.front()->RankNo, 1);
    EXPECT_EQ(all.back()->RankNo, 6);

    // An empty uid never matches, even a record whose uid is empty.
    FriendSnsData blank;
    blank.NickName = "blank";
    data.AddFriend(blank);
    EXPECT_FALSE(data.IsFriendExistByPlatformUid(""));
}

// Each row changes one field of the same record. A change of time or of the new flag still makes a
// duplicate, which is refused; a change of any of the other five makes a second operation.
TEST_F(SocialRecordsTest, AnOperationIsTheSameWhateverItsTimeOrNewFlag) {
    const SnsOptRecord base =
        SnsData::CreateSnsOptRecord("fb1", kHouse, SnsOptTargetType::farm, SnsOptType::Steal, 2);
    struct Case {
        const char* what;
        void (*change)(SnsOptRecord&);
        bool added;
    } cases[] = {
        {"OptTime", [](SnsOptRecord& r) { r.OptTime += 3600; }, false},
        {"isNew", [](SnsOptRecord& r) { r.isNew = false; }, false},
        {"Index", [](SnsOptRecord& r) { r.Index = 3; }, true},
        {"Target", [](SnsOptRecord& r) { r.Target = SnsOptTargetType::fish; }, true},
        {"Type", [](SnsOptRecord& r) { r.Type = SnsOptType::Watering; }, true},
        {"HouseId", [](SnsOptRecord& r) { r.HouseId = 1001; }, true},
        {"PlatformUid", [](SnsOptRecord& r) { r.PlatformUid = "fb2"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new history for each row, so that a record added by one row cannot make the next row's
        // a duplicate.
        SnsOptHistory history;
        ASSERT_TRUE(history.AddSnsOptRecord(base));
        SnsOptRecord other = base;
        c.change(other);
        EXPECT_EQ(history.AddSnsOptRecord(other), c.added);
        // A refused record leaves the list at its one entry.
        EXPECT_EQ(history.LocalOptHistory.size(), c.added ? 2u : 1u);
    }
    // A record without a friend is never found.
    SnsOptHistory history;
    history.AddSnsOptRecord(base);
    SnsOptRecord noFriend = base;
    noFriend.PlatformUid.clear();
    EXPECT_FALSE(history.IsExist(&noFriend));
}

TEST_F(SocialRecordsTest, StealChecksCountStealsAndTheDaysHistory) {
    // The index in a check is the place in these lists, so farm points 0 to 3 have 0, 4, 5 and -3
    // steals, and index 4 is the first one past the end.
    Friend("fb1", {Point(0), Point(4), Point(5), Point(-3)}, {Point(4)});
    // This puts the fish point into the day's history, which is what turns its answer into
    // AlreadyOperated. A farm point with the same 4 steals and no entry can still be operated.
    Social().SaveFishStolenHistory(kHouse, "fb1", 0);
    struct Case {
        const char* what;
        std::string uid;
        int house;
        int index;
        SnsOptTargetType target;
        SnsOptType type;
        SnsOptStatus status;
    } cases[] = {
        {"no steal yet", "fb1", kHouse, 0, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::CanOperate},
        {"4 steals allow one more", "fb1", kHouse, 1, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::CanOperate},
        {"5 steals do not", "fb1", kHouse, 2, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::NoTarget},
        {"a negative count is none", "fb1", kHouse, 3, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::CanOperate},
        {"past the points", "fb1", kHouse, 4, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::NoTarget},
        {"another house", "fb1", 1001, 0, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::NoTarget},
        {"unknown friend", "fb9", kHouse, 0, SnsOptTargetType::farm, SnsOptType::Steal,
         SnsOptStatus::NoTarget},
        {"stolen today", "fb1", kHouse, 0, SnsOptTargetType::fish, SnsOptType::Steal,
         SnsOptStatus::AlreadyOperated},
        {"no kind", "fb1", kHouse, 0, SnsOptTargetType::none, SnsOptType::Steal,
         SnsOptStatus::NoTarget},
        {"watering a fish point", "fb1", kHouse, 0, SnsOptTargetType::fish, SnsOptType::Watering,
         SnsOptStatus::NoTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Social().CanOperateFriend(c.uid, c.house, c.index, c.target, c.type), c.status);
    }
}

// Steals depend on the age of the crop here, with no steals counted and nothing in the history.
// The watered row has the same age as the refused growing row, 150 seconds, so the one watering
// has to carry it over the 200 seconds of maturity.
TEST_F(SocialRecordsTest, OnlyAMatureOrRipePointCanBeStolen) {
    struct Case {
        const char* what;
        int age;      // seconds since the point was started
        int watered;  // friends' waterings (each counts as extra growth time)
        int worker;
        bool can;
        SnsOptStatus status;
    } cases[] = {
        {"seed", 50, 0, kFarmer, false, SnsOptStatus::NoTarget},
        {"growing (stage 1)", 150, 0, kFarmer, false, SnsOptStatus::NoTarget},
        {"mature", 250, 0, kFarmer, true, SnsOptStatus::CanOperate},
        {"ripe", 5000, 0, kFarmer, true, SnsOptStatus::CanOperate},
        {"growing, but watered", 150, 1, kFarmer, true, SnsOptStatus::CanOperate},
        {"no guest row", 5000, 0, 9999, false, SnsOptStatus::NoTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row adds its own fb1, so the friend of the row before must be gone first.
        SocialContactManager::ResetInstance();
        // The age is turned into a start time: 250 seconds at a clock of 1700000000 gives
        // 1699999750.
        FriendSnsData& f =
            Friend("fb1", {Point(0, c.watered, c.worker, static_cast<int>(now - c.age))}, {});
        // Starts as the answer of success, so a refused row passes only if the check really writes
        // the status.
        SnsOptStatus status = SnsOptStatus::CanOperate;
        EXPECT_EQ(Social().CanFriendRealStealPoint("fb1", kHouse, 0, &f.FarmStolenRecords[0],
                                                   SnsOptTargetType::farm, status),
                  c.can);
        EXPECT_EQ(status, c.status);
        SnsOptTargetType target = SnsOptTargetType::farm;
        // The same question for the friend as a whole. The target goes in as farm and comes back
        // as none in each row, also where stealing is possible, so callers cannot read the kind of
        // point from it.
        EXPECT_EQ(Social().CanFriendRealSteal(&f, target, status), c.can);
        EXPECT_EQ(target, SnsOptTargetType::none);
    }
}

// Fixes the order of the refusals: no farm points first, then a friend already watered that day,
// then the limit of three a day. The player is told the reason that fits the friend, even when the
// limit is used up as well.
TEST_F(SocialRecordsTest, WateringIsRefusedForAFriendWateredTodayBeforeTheDailyLimit) {
    for (const char* uid : {"fbA", "fbB", "fbC", "fbD"}) {
        Friend(uid, {Point(0)});
    }
    int busEvents = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnWateringFriend, this,
                                                      [&] { ++busEvents; });
    SnsOptStatus status = SnsOptStatus::CanOperate;
    EXPECT_TRUE(Social().SaveFarmWateredHistory(kHouse, "fbA"));
    EXPECT_TRUE(Social().SaveFarmWateredHistory(kHouse, "fbB"));
    EXPECT_TRUE(Social().CanWaterFriendForAny("fbD", status));  // 2 of 3 used
    EXPECT_EQ(status, SnsOptStatus::CanOperate);
    EXPECT_TRUE(Social().SaveFarmWateredHistory(kHouse, "fbC"));
    // A second watering of the same farm that day records nothing and reports nothing.
    EXPECT_FALSE(Social().SaveFarmWateredHistory(kHouse, "fbC"));
    // Five friends are not needed for this count: four saves were tried, and the refused one sent
    // no event and used no watering.
    EXPECT_EQ(busEvents, 3);
    EXPECT_EQ(Social().SelfWaterCount(), 3);
    // All three waterings are gone by now, yet fbA is refused for having been watered, not for the
    // limit.
    EXPECT_FALSE(Social().CanWaterFriendForAny("fbA", status));
    EXPECT_EQ(status, SnsOptStatus::AlreadyOperated);
    EXPECT_FALSE(Social().CanWaterFriendForAny("fbD", status));
    EXPECT_EQ(status, SnsOptStatus::OverTime);
    // A friend without farm points cannot be watered at all.
    Friend("fbE");
    // The limit is still used up here, but a farm with nothing to water is reported before it.
    EXPECT_FALSE(Social().CanWaterFriendForAny("fbE", status));
    EXPECT_EQ(status, SnsOptStatus::NoTarget);
    EXPECT_FALSE(Social().WaterFarm("fbE"));
}

TEST_F(SocialRecordsTest, TheFirstActAfterLocalMidnightFindsYesterdayGone) {
    const std::int64_t midnight = TimeUtil::GetTodayZero();
    // Everything up to the next change of now happens on the day before, including the time put on
    // the notice.
    now = midnight - 60;  // 23:59 the day before
    Friend("fb1", {Point(0)}, {Point(0)});
    ASSERT_TRUE(Social().SaveFishStolenHistory(kHouse, "fb1", 0));
    ASSERT_TRUE(Social().SaveFarmWateredHistory(kHouse, "fb1"));
    Social().OptHistory().AddSnsMsgData(
        SnsData::CreateSnsMsgData(1, SnsCommentType::stole, "", "u9", "Zed", StealGainType::gold,
                                  "5", CommentStatus::None, static_cast<int>(now), false));
    EXPECT_EQ(Social().CanStealFish("fb1", kHouse, 0), SnsOptStatus::AlreadyOperated);
    now = midnight + 60;  // 00:01
    // HadOperated reads the history without clearing it, so yesterday's entry is still found. This
    // line has to stay before CanStealFish, which does the clearing.
    EXPECT_TRUE(Social().HadOperated("fb1", kHouse, 0, SnsOptTargetType::fish, SnsOptType::Steal));
    EXPECT_EQ(Social().CanStealFish("fb1", kHouse, 0), SnsOptStatus::CanOperate);
    // One clear empties both the operations and the notices, though it was set off by a question
    // about a fish point.
    EXPECT_TRUE(Social().OptHistory().LocalOptHistory.empty());
    EXPECT_TRUE(Social().OptHistory().SnsMessages.empty());
    SnsOptStatus status = SnsOptStatus::NoTarget;
    EXPECT_TRUE(Social().CanWaterFriendForAny("fb1", status));
    // The clear is saved: a new run finds the day empty.
    SocialContactManager::ResetInstance();
    EXPECT_TRUE(Social().OptHistory().LocalOptHistory.empty());
}

TEST_F(SocialRecordsTest, TheHistoryIsSavedAndReadBackAndAnUnreadableOneIsEmpty) {
    Friend("fb1", {Point(0)});
    ASSERT_TRUE(Social().SaveFarmStolenHistory(kHouse, "fb1", 0));
    Social().OptHistory().AddSnsMsgData(SnsData::CreateSnsMsgData(
        4, SnsCommentType::watered, "", "u9", "Zed", StealGainType::material, "12",
        CommentStatus::Done, 1699990000, true));
    ResUserLoginData login;
    login.data.server_time = 1700000123;
    login.data.reset_time = 1700006400;
    // The two times of the login go into the saved history as well, so the next instance has them
    // before it logs in again.
    Social().SaveServerTimeBySelfLoginData(login, true);

    // Drops the instance in memory; the next call to Social builds a new one, which has to read
    // everything below from the store.
    SocialContactManager::ResetInstance();
    SnsOptHistory& read = Social().OptHistory();
    EXPECT_EQ(read.ServerTime, 1700000123);
    EXPECT_EQ(read.ResetTime, 1700006400);
    ASSERT_EQ(read.LocalOptHistory.size(), 1u);
    EXPECT_EQ(read.LocalOptHistory[0].Type, SnsOptType::Steal);
    EXPECT_EQ(read.LocalOptHistory[0].OptTime, now);
    ASSERT_EQ(read.SnsMessages.size(), 1u);
    EXPECT_EQ(read.SnsMessages[0].StealType, StealGainType::material);
    EXPECT_TRUE(read.SnsMessages[0].Fake);
    const std::string saved = store->GetString(SnsData::ConstKey_OptHistory);
    EXPECT_NE(saved.find("\"LocalOptHistory\":[{\"PlatformUid\":\"fb1\""), std::string::npos)
        << saved;

    // The first text is not JSON at all; the second is valid JSON, but holds a string where the
    // list belongs.
    for (const char* text : {"{not json", R"({"LocalOptHistory":"none"})"}) {
        SCOPED_TRACE(text);
        store->SetString(SnsData::ConstKey_OptHistory, text);
        int reported = 0;
        // The sink is in place before the reset, because the history is read when the new instance
        // is first used.
        ErrorEventReporter::SetSink(
            [&](std::string_view, std::string_view, ReportGold) { ++reported; });
        SocialContactManager::ResetInstance();
        EXPECT_TRUE(Social().OptHistory().LocalOptHistory.empty());
        EXPECT_TRUE(Social().OptHistory().SnsMessages.empty());
        // Taken off before the end of the round, since the sink holds a reference to the local
        // counter.
        ErrorEventReporter::SetSink({});
        // One report for each bad text, although the history is asked for twice: the second call
        // does not read the store again.
        EXPECT_EQ(reported, 1);
    }
}

TEST_F(SocialRecordsTest, NoticesAreKeptOncePerIdWithinTheirOwnKind) {
    SnsOptHistory history;
    const auto msg = [](int id, bool fake, bool isNew, int time) {
        SnsMsgData m =
            SnsData::CreateSnsMsgData(id, SnsCommentType::stole, "", "u", "N", StealGainType::gold,
                                      "1", CommentStatus::None, time, fake);
        m.IsNew = isNew;
        return m;
    };
    EXPECT_TRUE(history.AddSnsMsgData(msg(1, false, true, 10)));
    EXPECT_TRUE(history.AddSnsMsgData(msg(1, true, true, 20)));  // a bot's number 1
    // Refused because a notice with number 1 that is no bot's is already held; its other time and
    // flag make no difference.
    EXPECT_FALSE(history.AddSnsMsgData(msg(1, false, false, 30)));
    EXPECT_TRUE(history.AddSnsMsgData(msg(3, false, false, 5)));
    EXPECT_EQ(history.GetMaxSnsMsgId(false), 3);
    EXPECT_EQ(history.GetMaxSnsMsgId(true), 1);
    const auto newest = history.GetNewestMsgList();
    // The notice with number 3 has the highest number but is no longer new, so it is left out.
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].UpdateTime, 20);  // same id: the later first
    history.ClearFriendOptHistory();
    // The clear keeps notices that are still new, here the two with number 1, and drops number 3.
    EXPECT_EQ(history.SnsMessages.size(), 2u);
    EXPECT_FALSE(history.IsMsgExist(3, false));
}

}  // namespace
}  // namespace hx
