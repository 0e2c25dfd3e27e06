// The social manager against a scripted game server: the friends' island data pulled and its
// completion, the friends ranking with its chests and comments, the own shared data, the
// notices, and the steal and watering requests.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/config/EntityData_HouseCfgMgr.h"
#include "economy/EarningController.h"
#include "net/SnsData.h"
#include "tests/data/save/SaveTestSupport.h"
#include "tests/net/NetFixture.h"

namespace hx {
namespace {

using test::Guest;
using test::House;
using test::Tables;

// The second house of the table. Friends made by Friend() start in 1001, so finding 1002 in one
// proves that a reply was applied.
constexpr int kHouse = 1002;
const std::string kOk = R"({"code":0,"msg":"ok"})";

// Each test first sets what the server will answer, then makes the call, steps until the callback
// ran or the request was counted, and lets the traffic go quiet before checking. A counted request
// only shows that it reached the server, not that its answer was handled.
class SocialContactManagerTest : public testing::NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The order matters: an unknown house falls back to the first row, which the ranking test
        // expects to be 1001.
        Tables().Set<EntityData_HouseCfgMgr>({House(1001), House(kHouse)}).Load();
    }
    SocialContactManager& Social() { return SocialContactManager::Instance(); }
    // Starts a friend with values that the tests recognise as untouched (name "old", house 1001)
    // and one farm record at index 0, which the replies' farm lists address.
    FriendSnsData& Friend(const std::string& uid, const std::string& userId) {
        FriendSnsData f;
        f.PlatformUid = uid;
        f.UserId = userId;
        f.HouseId = 1001;
        f.NickName = "old";
        SnsOperatedRecord point;
        point.haveStolenCount = 0;
        f.FarmStolenRecords = {point};
        return Social().AddFriend(f);
    }
    // Logs in: the login answered with a user id and a token, everything else with code 0.
    void LogIn() {
        server.SetScript([](const testing::ScriptedServer::Received& got) {
            if (got.path == "user/login") {
                return testing::ScriptedServer::Reply{
                    200,
                    R"({"code":0,"data":{"user":{"user_id":"me","platform_uid":"me-p"},"server_time":1700000000,"token":"tok"}})"};
            }
            return testing::ScriptedServer::Reply{200, kOk};
        });
        // The callback writes to this local, so the wait for it has to end inside this function. A
        // failed ASSERT here leaves only the helper; the calling test runs on.
        bool done = false;
        ServerUtil::Login([&](const ResUserLoginData&) { done = true; });
        ASSERT_TRUE(Step([&] { return done; }));
        // Requests that follow the login are let through first, so that the Clear below drops them
        // too and a test counts only its own.
        Quiet();
        ServerUtil::userId = "me";
        server.Clear();
    }
    // Copies the bodies in the order the server received them, so they outlive a later Clear. The
    // path must match exactly; with no such request the result is empty.
    std::vector<std::string> Bodies(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& got : server.Requests()) {
            if (got.path == path) {
                bodies.push_back(got.body);
            }
        }
        return bodies;
    }
};

// One reply is good and three are unusable: a refusal code, data without resource_data, and a
// house id of the wrong type. All four count towards the completion, which must run a single time
// and after the slowest.
TEST_F(SocialContactManagerTest, FriendsDataCompletesOnceAfterEveryReply) {
    ServerUtil::userId = "me";
    Friend("fb-ok", "u-ok");
    Friend("fb-refused", "u-refused");
    Friend("fb-bare", "u-bare");
    Friend("fb-typed", "u-typed");
    Friend("fb-unknown", "");  // not reported by the server yet: nothing to ask
    // Requests are told apart by the user id in their body, so no id used here may contain
    // another. The last return serves the one friend left over, u-typed.
    server.SetScript([](const testing::ScriptedServer::Received& got) {
        using Reply = testing::ScriptedServer::Reply;
        if (got.body.find("u-ok") != std::string::npos) {
            // The good reply arrives after the others.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return Reply{
                200,
                R"({"code":0,"data":{"resource_data":{"houseId":1002,"nickname":"Ann","gold":"77","user_level":12,"farmServerDataList":[{"index":0,"haveStolenCount":-4,"haveWateringCount":2}]}}})"};
        }
        if (got.body.find("u-refused") != std::string::npos) {
            return Reply{200, R"({"code":2203,"msg":"no"})"};
        }
        if (got.body.find("u-bare") != std::string::npos) {
            return Reply{200, R"({"code":0,"data":{}})"};
        }
        return Reply{200, R"({"code":0,"data":{"resource_data":{"houseId":"x"}}})"};
    });
    int done = 0;
    // Copied inside the callback to show that the late good reply was already applied when the
    // completion ran; a check after the wait could not tell.
    std::string okNameWhenDone;
    Social().RefreshAllFriendServerData([&](SnsData& data) {
        ++done;
        okNameWhenDone = data.GetFriendSnsDataByPlatformUid("fb-ok")->NickName;
    });
    // Five friends less the one without a user id make four requests.
    ASSERT_TRUE(Step([&] { return server.Count("social/pullFriendResourceData") == 4; }));
    Quiet();
    // A condition that is never true keeps the game stepping up to the limit, which gives a wrong
    // second completion the chance to show up in the count.
    Step([] { return false; }, 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(okNameWhenDone, "Ann");
    const FriendSnsData* ok = Social().GetFriendSnsDataByPlatformUid("fb-ok");
    EXPECT_EQ(ok->HouseId, kHouse);
    EXPECT_EQ(ok->Gold, "77");
    EXPECT_EQ(ok->UserLevel, 12);
    ASSERT_EQ(ok->FarmStolenRecords.size(), 1u);
    EXPECT_EQ(ok->FarmStolenRecords[0].haveStolenCount, 0);  // a negative count is none
    EXPECT_EQ(ok->FarmStolenRecords[0].haveWateringCount, 2);
    for (const char* untouched : {"fb-refused", "fb-bare", "fb-typed"}) {
        SCOPED_TRACE(untouched);
        EXPECT_EQ(Social().GetFriendSnsDataByPlatformUid(untouched)->NickName, "old");
        EXPECT_EQ(Social().GetFriendSnsDataByPlatformUid(untouched)->HouseId, 1001);
    }
    // A bot is never asked for: its pull completes at once.
    FakeFriendEntry bot;
    bot.Data.user_id = "Bo-Fake-a";
    bot.Data.nickname = "Bo";
    Social().Data().AddFakeFriends({bot});
    server.Clear();
    bool botDone = false;
    // The bot's platform uid is built from its user id, "-fake-" and its nickname: "Bo-Fake-a" and
    // "Bo" give "Bo-Fake-a-fake-Bo".
    EXPECT_TRUE(Social().PullFriendDataByPlatformUid(
        "Bo-Fake-a-fake-Bo", [&](FriendSnsData&) { botDone = true; }, nullptr));
    // Checked before any further step, so the callback must have run within the call itself.
    EXPECT_TRUE(botDone);
    Quiet();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SocialContactManagerTest, TheRankingReplyUpdatesFriendsAndRebuildsTheChests) {
    ServerUtil::userId = "me";
    Friend("fb1", "u1");
    Player().FriendMoleGifts.push_back(FriendMoleGift{"old", "old", "old", {}});
    // The pieces join into one JSON text. Only the second row, which is no friend's, carries
    // chests, and the two messages share id 11.
    const std::string reply =
        R"({"code":0,"data":{"have_watering_count":1,"rank_list":[)"
        R"({"user_id":"u1","platform_uid":"fb1","nickname":"Ann","gold":"500","user_level":9,"resource_data":{"houseId":4242,"farmServerDataList":[{"index":0,"haveStolenCount":3}]}},)"
        R"({"user_id":"u7","platform_uid":"stranger","nickname":"Sy","chest_data":[{"id":3,"time":5,"indexes":[1],"item_list":[8,9]}]}],)"
        R"("msg_list":[{"msg_id":11,"type":1,"interact_uid":"u1","steal_material":"material","steal_num":"4"},{"msg_id":11,"type":1}]}})";
    server.SetAnswers({{"social/getList", {200, reply}}});
    bool called = false;
    Social().RequestSocialRankList({"fb1"}, [&](const ResRankingData&) { called = true; });
    ASSERT_TRUE(Step([&] { return called; }));
    ASSERT_EQ(Bodies("social/getList").size(), 1u);
    EXPECT_NE(Bodies("social/getList")[0].find(R"("friends":["fb1"])"), std::string::npos);
    const FriendSnsData* ann = Social().GetFriendSnsDataByPlatformUid("fb1");
    EXPECT_EQ(ann->NickName, "Ann");
    EXPECT_EQ(ann->Gold, "500");
    EXPECT_EQ(ann->HouseId, 1001);  // an unknown house: the table's first
    EXPECT_EQ(ann->FarmStolenRecords.at(0).haveStolenCount, 3);
    ASSERT_EQ(Player().FriendMoleGifts.size(), 1u);  // the old chests are gone
    EXPECT_EQ(Player().FriendMoleGifts[0].uid, "u7");
    EXPECT_EQ(Player().FriendMoleGifts[0].chestData.size(), 1u);
    // The repeated id 11 is held once, and the first entry wins: the second has no steal_material,
    // so "material" can only come from the first.
    ASSERT_EQ(Social().Comments().size(), 1u);
    EXPECT_EQ(Social().Comments()[0].StealType, StealGainType::material);

    // A mistyped reply changes nothing; a ranking without entries leaves no chests.
    struct Case {
        // The order of the cases matters, as each starts from the chests the one before left. The
        // first two replies are mistyped (a text for the list, a number for the gold) and keep the
        // single chest entry; the last is valid but empty and removes it, so it has to stay at the
        // end.
        const char* reply;
        std::size_t chests;
    } cases[] = {
        {R"({"code":0,"data":{"rank_list":"none"}})", 1},
        {R"({"code":0,"data":{"rank_list":[{"platform_uid":"fb1","gold":5}]}})", 1},
        {R"({"code":0})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.SetAnswers({{"social/getList", {200, c.reply}}});
        // Resets the request count, so that the wait for 1 below means this case's request and not
        // the previous one's.
        server.Clear();
        Social().RequestSocialRankList({"fb1"}, nullptr);
        ASSERT_TRUE(Step([&] { return server.Count("social/getList") == 1; }));
        Quiet();
        EXPECT_EQ(Social().GetFriendSnsDataByPlatformUid("fb1")->Gold, "500");
        EXPECT_EQ(Player().FriendMoleGifts.size(), c.chests);
    }
}

// Here resource_data stands beside the code, not under "data" as in the friends' replies. The
// callback runs for both replies, but the second has no resource_data and must leave the held
// values as they are.
TEST_F(SocialContactManagerTest, TheOwnSharedDataIsTakenOnlyFromAReplyThatHasIt) {
    ServerUtil::userId = "me";
    server.SetAnswers(
        {{"social/pullResourceData",
          {200,
           R"({"code":0,"resource_data":{"user_id":"me","houseId":1002,"nickname":"Tess","gold":"9","farmServerDataList":[{"index":0,"haveStolenCount":2}]}})"}}});
    int called = 0;
    Social().PullSelfData([&](FriendSnsData&) { ++called; }, nullptr);
    ASSERT_TRUE(Step([&] { return called == 1; }));
    ASSERT_NE(Social().SelfData(), nullptr);
    EXPECT_EQ(Social().SelfData()->HouseId, kHouse);
    EXPECT_EQ(Social().GetSelfFarmStolenCount(kHouse, 0), 2);
    server.SetAnswers({{"social/pullResourceData", {200, R"({"code":0})"}}});
    Social().PullSelfData([&](FriendSnsData&) { ++called; }, nullptr);
    ASSERT_TRUE(Step([&] { return called == 2; }));
    EXPECT_EQ(Social().GetSelfFarmStolenCount(kHouse, 0), 2);
    EXPECT_EQ(Social().SelfData()->Gold, "9");
}

// The history starts with a real notice 5 and a bot's notice 9. Only real ids decide where the
// pull starts and what counts as a duplicate.
TEST_F(SocialContactManagerTest, NoticesArePulledAfterTheNewestHeldAndKeptOnce) {
    ServerUtil::userId = "me";
    Friend("fb1", "u1");
    SnsOptHistory& history = Social().OptHistory();
    history.AddSnsMsgData(SnsData::CreateSnsMsgData(5, SnsCommentType::stole, "", "u1", "Ann",
                                                    StealGainType::gold, "1", CommentStatus::None,
                                                    1, false));
    history.AddSnsMsgData(SnsData::CreateSnsMsgData(9, SnsCommentType::watered, "", "b", "Bot",
                                                    StealGainType::gold, "1", CommentStatus::None,
                                                    1, true));
    server.SetAnswers(
        {{"social/message",
          {200,
           R"({"code":0,"data":{"msg_list":[{"msg_id":5,"type":1},{"msg_id":7,"type":1,"interact_uid":"u1","nickname":"Ann","steal_material":"material","steal_num":"3"},{"msg_id":7,"type":2},{"msg_id":9,"type":2,"interact_uid":"u8","steal_material":"??"}]}})"}}});
    Social().PullNewestSnsMessages();
    ASSERT_TRUE(Step([&] { return server.Count("social/message") == 1; }));
    Quiet();
    const std::string body = Bodies("social/message").at(0);
    EXPECT_NE(body.find(R"("msg_id":5)"), std::string::npos) << body;  // the bots' 9 not
    EXPECT_NE(body.find(R"("count":50)"), std::string::npos) << body;
    std::vector<std::pair<int, bool>> held;
    for (const SnsMsgData& m : history.SnsMessages) {
        held.emplace_back(m.MsgId, m.Fake);
    }
    // The held notices keep their places and new ones are appended in reply order: 5 is already
    // held, 7 is added and its repeat dropped, and the server's 9 is added although a bot's 9
    // exists.
    const std::vector<std::pair<int, bool>> expected = {
        {5, false}, {9, true}, {7, false}, {9, false}};
    EXPECT_EQ(held, expected);
    // The reply names only user u1; the platform uid comes from the friend added above. User u8 is
    // no friend, so its notice keeps an empty one.
    EXPECT_EQ(history.SnsMessages[2].PlatformUid, "fb1");
    EXPECT_EQ(history.SnsMessages[2].StealType, StealGainType::material);
    EXPECT_TRUE(history.SnsMessages[2].IsNew);
    EXPECT_EQ(history.SnsMessages[3].StealType, StealGainType::gold);
    EXPECT_TRUE(history.SnsMessages[3].PlatformUid.empty());
}

TEST_F(SocialContactManagerTest, StealsAndWateringsAreRecordedThenSentOnceToTheFriendsUser) {
    LogIn();
    FriendSnsData f;
    f.PlatformUid = "fb1";
    f.UserId = "u1";
    f.HouseId = kHouse;
    SnsOperatedRecord point;
    point.haveStolenCount = 0;
    f.FarmStolenRecords = {point};
    // Two fish places, so that index 1 can be stolen from while index 0 stays untouched for the
    // zero amount.
    f.FishStolenRecords = {point, point};
    Social().AddFriend(f);
    EXPECT_TRUE(Social().StealFish(kHouse, 6002, 1, "fb1", StealGainType::material, "12"));
    // The same place gives nothing a second time.
    EXPECT_FALSE(Social().StealFish(kHouse, 6002, 1, "fb1", StealGainType::material, "12"));
    // Index 0 is still unused, so it is the amount "0" that is refused; the bot's index 0 yields
    // with "3" further down.
    EXPECT_FALSE(Social().StealFish(kHouse, 6002, 0, "fb1", StealGainType::gold, "0"));
    // A list of the other kind only records and sends nothing.
    ReqStealItemData fishItem;
    fishItem.name = "fish";
    fishItem.index = 0;
    fishItem.num = "5";
    EXPECT_FALSE(Social().StealFarm(kHouse, "fb1", {fishItem}));
    EXPECT_TRUE(Social().WaterFarm("fb1"));
    Quiet();
    const auto bodies = Bodies("social/interact");
    // Five calls leave two requests: the first steal and the watering.
    ASSERT_EQ(bodies.size(), 2u);
    // The two requests go out together; either may reach the server first.
    const bool stealFirst = bodies[0].find("watering") == std::string::npos;
    const std::string& steal = bodies[stealFirst ? 0 : 1];
    const std::string& water = bodies[stealFirst ? 1 : 0];
    // The calls name the friend by platform uid "fb1", but the request must carry the server's
    // user id.
    EXPECT_NE(steal.find(R"("target_uid":"u1")"), std::string::npos) << steal;
    EXPECT_NE(steal.find(R"("material":"material")"), std::string::npos) << steal;
    EXPECT_NE(steal.find(R"("name":"fish")"), std::string::npos) << steal;
    EXPECT_NE(water.find("watering"), std::string::npos) << water;
    // Of the four steal calls only the accepted one counts.
    EXPECT_EQ(Social().SelfStealCount(), 1);
    EXPECT_EQ(Social().SelfWaterCount(), 0);  // the farm code records the watering once

    // A bot is stolen from by the same rules, with nothing sent.
    FakeFriendEntry bot;
    bot.Data.user_id = "Bo-Fake-a";
    bot.Data.nickname = "Bo";
    bot.Data.houseId = kHouse;
    bot.Data.fishServerDataList = {point};
    Social().Data().AddFakeFriends({bot});
    // Drops the two requests to the real friend, so that the empty list below speaks for the bot
    // alone.
    server.Clear();
    EXPECT_TRUE(Social().StealFish(kHouse, 6002, 0, "Bo-Fake-a-fake-Bo", StealGainType::gold, "3"));
    Quiet();
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace hx
