// Social play on the game server: friends by invitation, shared island data, steals,
// waterings, thanks and the daily limits, and share boxes (offered for 24 hours to the
// sender's friends, one pick per friend and free position), on the server's settable clock.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerFixture.h"

namespace hx::server::testing {
namespace {

using engine::json::Document;

// Drives the social requests of a running game server through its client and checks each rule
// twice: by the reply code, and by reading back the shared data, messages or chest lists it should
// have changed or left alone. Accounts are made by login and joined by an invitation, which has to
// come before a steal, a watering or a pick between them; a steal also needs the target's data
// uploaded first. Server time is one atomic value of the fixture, so a test crosses a day by
// assigning it. The last test compares whole reply texts, so it also depends on the order in which
// accounts and events are made.
constexpr std::int64_t kDay = 86400;
// The exact reply test spells this value out as 1800000000, and 1800000060 for events a minute
// later, so a change here must be carried into those texts.
constexpr std::int64_t kT0 = 1'800'000'000;  // some time of a server day
// The house every shared record and steal item names by default. The server compares the two: a
// steal that names house 1001 against this one is refused with 101.
constexpr int kHouse = 1003;

// Holds the request helpers and the clock. The helpers that return a Reply leave its code to the
// caller, because the same request is expected to succeed in one place and to be refused in
// another.
class ServerSocialTest : public ServerFixture {
  protected:
    // The lambda reads the member at each call instead of copying it, so a later assignment to it
    // moves the server's time at once, without a restart or another request.
    void Started(GameServer& iServer) override {
        iServer.Api().SetClock([this] { return now.load(); });
    }
    // A desktop player (no platform uid: friends know it by its user id).
    Account Player(int n, const char* name) {
        // Both ids are empty, so the login key made from the number is what tells players apart.
        // The same number again logs in the same player: the message limit test does so to get a
        // new token for an existing island.
        Document body = {{"app_id", "2064"}, {"user_id", ""},         {"nickname", name},
                         {"avatar", "a/1"},  {"platform", "desktop"}, {"platform_uid", ""}};
        // The empty third argument is the place of the session token, which a player does not have
        // before its first login.
        Reply reply = client->Post("user/login", body, "", Key(n));
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns an Account.
        EXPECT_EQ(reply.Code(), 0);
        return {Key(n), reply.Data()["user"]["user_id"].get<std::string>(),
                reply.Data()["token"].get<std::string>()};
    }
    // The invited player sends the request and names the inviter, so the argument order matters
    // for who calls. One request makes the friendship in both directions. A failing ASSERT here
    // leaves this helper only; the test that called it goes on.
    void Invite(const Account& invited, const Account& inviter) {
        ASSERT_EQ(client->As(invited, "activity/invite", {{"invite_id", inviter.id}}).Code(), 0);
    }
    // The start time works as the identity of the crop: an upload with the same start keeps the
    // server's counts, another start sets them back to 0. The stolen argument is merely what the
    // client claims, and the server is expected to ignore it.
    static Document Point(int worker, int index, int start, int stolen = 0) {
        return {{"specialWorkerId", worker},
                {"index", index},
                {"entityId", 7},
                {"startWorkingTime", start},
                {"haveStolenCount", stolen},
                {"haveWateringCount", 0}};
    }
    // The player's house with two farm points and one fish point.
    Reply Share(const Account& a, int farmStart = 100, int stolen = 0) {
        // The farm start applies to the two farm points only; the fish point always starts at 300.
        // Sharing with 100 and then 200 therefore plants new farm crops and leaves the fish point
        // as it was.
        Document resource = {{"houseId", kHouse},
                             {"user_id", a.id},
                             {"nickname", "Isle"},
                             {"user_level", 4},
                             {"gold", "1200"},
                             {"farmServerDataList",
                              {Point(11, 0, farmStart, stolen), Point(12, 1, farmStart, stolen)}},
                             {"fishServerDataList", {Point(21, 0, 300)}}};
        return client->As(a, "social/shareResourceData", {{"resource_data", resource}});
    }
    // The work id is 11 for every item, although farm point 1 belongs to worker 12 and the fish
    // point to worker 21. Steals of those points are still accepted, so kind, index and house are
    // what select a point here. The amount is text of digits and may be empty.
    static Document StealItem(const char* kind, int index, const char* num = "25") {
        return {{"name", kind}, {"index", index},    {"material", "gold"},
                {"num", num},   {"houseId", kHouse}, {"work_id", 11}};
    }
    // The whole list goes out as one request, and the server takes all of its items or none.
    Reply Steal(const Account& a, const Account& target, Document items) {
        return client->As(a, "social/interact",
                          {{"type", "stolen"}, {"target_uid", target.id}, {"steal_list", items}});
    }
    // A watering names a target but no point. It raises the watering count of all the target's
    // farm points by one and leaves the fish point at 0, as the exact reply test shows.
    Reply Water(const Account& a, const Account& target) {
        return client->As(a, "social/interact", {{"type", "watering"}, {"target_uid", target.id}});
    }
    // Serves both "thanks" and "revenge", which have the same body. The message id is one from the
    // caller's own messages, and the target has to be the player that message came from.
    Reply Answer(const Account& a, const Account& target, const char* type, std::int64_t msgId) {
        return client->As(
            a, "social/interact",
            {{"type", type}, {"target_uid", target.id}, {"extra_data", {{"msg_id", msgId}}}});
    }
    // The target's shared data as a friend pulls it.
    Document FriendData(const Account& a, const Account& target) {
        // The server answers this for friends only, with 101 for a stranger, so the caller must
        // already be joined to the target by an invitation.
        Reply reply = client->As(a, "social/pullFriendResourceData",
                                 {{"version", 1}, {"target_uid", target.id}});
        EXPECT_EQ(reply.Code(), 0);
        return reply.Data()["resource_data"];
    }
    // Gives messages with an id greater than the one passed, oldest first, so 0 starts at the
    // beginning. One call asks for 50; a longer history is read by passing the last id of the
    // previous page.
    Document Messages(const Account& a, std::int64_t after = 0) {
        Reply reply =
            client->As(a, "social/message", {{"version", 1}, {"msg_id", after}, {"count", 50}});
        EXPECT_EQ(reply.Code(), 0);
        return reply.Data()["msg_list"];
    }

    // The index is the position the sender takes for itself, so it counts as taken from the start
    // and has to lie within the items. This uses the same path as a pick: an offer carries items,
    // a pick carries the owner's id.
    Reply ShareChest(const Account& a, int chestId, int index, Document items) {
        return client->As(a, "social/chest",
                          {{"chest_id", chestId}, {"index", index}, {"item_list", items}});
    }
    Reply Pick(const Account& a, const Account& owner, int chestId, int index) {
        return client->As(a, "social/chest",
                          {{"chest_id", chestId}, {"index", index}, {"target_uid", owner.id}});
    }
    // The chests the caller's ranking offers from the friend.
    Document ChestsOf(const Account& a, const Account& friendAccount) {
        // The ranking holds the caller's row as well as the named friend's, so passing the same
        // account twice reads the caller's own row.
        Reply ranking = client->As(a, "social/getList",
                                   {{"version", 1},
                                    {"leaderboard_name", "gold"},
                                    {"friends", Document::array({friendAccount.id})}});
        EXPECT_EQ(ranking.Code(), 0);
        // The row is searched by id because its place varies: the caller's row comes before those
        // of the friends.
        for (const Document& row : ranking.Data()["rank_list"]) {
            if (row["user_id"] == friendAccount.id) {
                return row["chest_data"];
            }
        }
        // Without this failure a missing row would look like a friend with no chests, and every
        // check for an empty list would pass on it.
        ADD_FAILURE() << "no row of " << friendAccount.id;
        return Document::array();
    }
    // Four items make 0 to 3 the valid positions, so 4 is the first one past the end in the
    // refusal cases below.
    static Document Items() { return Document::array({1023, 1024, 1025, 1026}); }
    // Runs the work for 0 to count-1 from eight clients at once.
    void Parallel(int count, const std::function<void(ServerClient&, int)>& work) {
        // One counter hands out the numbers, so each is worked once whatever the speed of the
        // threads. An ASSERT that fails inside the work ends that one call; its thread then takes
        // the next number.
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                // Each thread has a client of its own, so the threads share neither a connection
                // nor the fixture's client.
                ServerClient own(server->Port());
                // The number is taken first and compared afterwards, so each thread overshoots
                // once. With a count of 3, the three jobs get 0, 1 and 2, and the counter ends at
                // 11 after eight threads have each drawn one number too many.
                for (int i; (i = next++) < count;) {
                    work(own, i);
                }
            });
        }
        // The threads hold references to the counter and the work, so they must end before this
        // function returns. After the joins the caller can read what the work wrote without a
        // lock.
        for (auto& thread : threads) {
            thread.join();
        }
    }

    // Written by the test and read through the server's clock, which may run on another thread,
    // hence atomic. It holds seconds and changes only when a test assigns it.
    std::atomic<std::int64_t> now{kT0};
};

TEST_F(ServerSocialTest, AnInvitationMakesFriendsWhoListEachOther) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Account stranger = Player(3, "Cy");
    Invite(b, a);  // B started the game with A's code
    struct Case {
        const Account* who;
        const Account* other;
    } cases[] = {{&a, &b}, {&b, &a}};
    // The same checks run from both sides, since only B sent the invitation and A has to gain the
    // friend without a request of its own.
    for (const Case& c : cases) {
        Reply list = client->As(*c.who, "platform/friendList", {});
        ASSERT_EQ(list.Code(), 0);
        ASSERT_EQ(list.Data()["data"].size(), 1u);
        const Document& entry = list.Data()["data"][0];
        EXPECT_EQ(entry["id"], c.other->id);
        EXPECT_EQ(entry["name"], c.who == &a ? "Bo" : "Ann");
        EXPECT_EQ(entry["picture"]["data"]["url"], "a/1");
    }
    EXPECT_TRUE(client->As(stranger, "platform/friendList", {}).Data()["data"].empty());

    // The friend ranking holds the caller and the friends among the uids, never a stranger.
    ASSERT_EQ(Share(b).Code(), 0);
    // The list names B and the stranger but not A. The two rows expected below are A, added
    // unasked, and B; the stranger is dropped without an error.
    Reply ranking = client->As(a, "social/getList",
                               {{"version", 1},
                                {"leaderboard_name", "gold"},
                                {"friends", Document::array({b.id, stranger.id})}});
    ASSERT_EQ(ranking.Code(), 0);
    const Document& rows = ranking.Data()["rank_list"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["user_id"], a.id);
    EXPECT_EQ(rows[1]["user_id"], b.id);
    // A player without a platform uid is shown with its user id in that place, so a client always
    // has something to match the friend by.
    EXPECT_EQ(rows[1]["platform_uid"], b.id);
    // Level 4 comes from B's upload: B has sent no profile update in this test.
    EXPECT_EQ(rows[1]["user_level"], 4);
    EXPECT_EQ(rows[1]["resource_data"]["houseId"], kHouse);
    EXPECT_EQ(rows[1]["resource_data"]["farmServerDataList"].size(), 2u);
    EXPECT_TRUE(rows[1]["chest_data"].is_array());
    EXPECT_EQ(ranking.Data()["have_watering_count"], 0);
    EXPECT_TRUE(ranking.Data()["msg_list"].is_array());
}

TEST_F(ServerSocialTest, OwnDataIsPulledAtTheTopLevelAndCountsSurviveUploads) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Invite(b, a);
    Reply empty = client->As(a, "social/pullResourceData", {{"version", 1}});
    ASSERT_EQ(empty.Code(), 0);
    // Before any upload the server still answers with a record: house -1 stands for nothing
    // shared, and the owner's id is filled in. It is read from the body itself because this
    // request does not put its result under "data", unlike a friend's pull.
    EXPECT_EQ(empty.body["resource_data"]["houseId"], -1);
    EXPECT_EQ(empty.body["resource_data"]["user_id"], a.id);

    // Uploaded counts are not taken: a point's counts are the server's.
    ASSERT_EQ(Share(b, 100, 4).Code(), 0);
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 0);
    // Makes the server's own count 1, so that the next upload, which claims 0, shows whether the
    // count is kept or overwritten.
    ASSERT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 0);
    // The same crop uploaded again keeps its count; a new crop starts again at 0.
    ASSERT_EQ(Share(b, 100).Code(), 0);
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 1);
    Reply own = client->As(b, "social/pullResourceData", {{"version", 1}});
    EXPECT_EQ(own.body["resource_data"]["farmServerDataList"][0]["haveStolenCount"], 1);
    EXPECT_EQ(own.body["resource_data"]["gold"], "1200");
    // Only the farm start differs from the previous upload, 200 instead of 100, so the reset to 0
    // can come from nothing else.
    ASSERT_EQ(Share(b, 200).Code(), 0);
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 0);
    // A record without an id is the caller's own.
    Document unnamed = {{"houseId", 1004}, {"user_id", ""}, {"gold", ""}};
    ASSERT_EQ(client->As(b, "social/shareResourceData", {{"resource_data", unnamed}}).Code(), 0);
    // An upload replaces the whole record and does not merge into the old one: the farm points
    // missing from it are gone, and empty gold is read back as "0".
    EXPECT_EQ(FriendData(a, b)["houseId"], 1004);
    EXPECT_EQ(FriendData(a, b)["gold"], "0");
    EXPECT_TRUE(FriendData(a, b)["farmServerDataList"].empty());
}

TEST_F(ServerSocialTest, StealsRaiseTheCountOncePerActorAndStopAtFive) {
    Account b = Player(1, "Bo");
    ASSERT_EQ(Share(b).Code(), 0);
    std::vector<Account> thieves;
    // Six thieves are one more than a point allows. Their keys start at 10 to stay apart from B's,
    // and each is invited by B because only friends may steal.
    for (int n = 0; n < 6; ++n) {
        thieves.push_back(Player(10 + n, "Thief"));
        Invite(thieves.back(), b);
    }
    const Account& a = thieves[0];
    ASSERT_EQ(Steal(a, b, {StealItem("farm", 0, "25")}).Code(), 0);
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 1);
    Document messages = Messages(b);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["type"], 1);  // stole
    EXPECT_EQ(messages[0]["interact_uid"], a.id);
    EXPECT_EQ(messages[0]["nickname"], "Thief");
    EXPECT_EQ(messages[0]["steal_material"], "gold");
    EXPECT_EQ(messages[0]["steal_num"], "25");
    EXPECT_EQ(messages[0]["update_time"], kT0);

    // Again the same day: refused, nothing changes.
    EXPECT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 2203);
    // One refused item takes the whole request back, the other point included.
    EXPECT_EQ(Steal(a, b, {StealItem("farm", 1), StealItem("farm", 0)}).Code(), 2203);
    // A has not taken this fish point before, so the refusal comes from the second item meeting
    // the first of the same request. The first is then undone too, which the fish count of 0 below
    // confirms.
    EXPECT_EQ(Steal(a, b, {StealItem("fish", 0), StealItem("fish", 0)}).Code(), 2203);
    Document data = FriendData(a, b);
    EXPECT_EQ(data["farmServerDataList"][0]["haveStolenCount"], 1);
    EXPECT_EQ(data["farmServerDataList"][1]["haveStolenCount"], 0);
    EXPECT_EQ(data["fishServerDataList"][0]["haveStolenCount"], 0);
    EXPECT_EQ(Messages(b).size(), 1u);

    // Four more thieves bring the point to 5 steals; the sixth finds it full.
    for (int n = 1; n < 5; ++n) {
        // Thieves 1 to 4 add to A's steal: 1 + 4 = 5, the most a point takes.
        EXPECT_EQ(Steal(thieves[n], b, {StealItem("farm", 0)}).Code(), 0) << n;
    }
    // The last thief has taken nothing yet, so the answer is 2202 for a full point and not 2203
    // for a repeat.
    EXPECT_EQ(Steal(thieves[5], b, {StealItem("farm", 0)}).Code(), 2202);
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 5);
    // The other points of the house are still open.
    EXPECT_EQ(Steal(thieves[5], b, {StealItem("farm", 1), StealItem("fish", 0, "")}).Code(), 0);
    // Messages are written per stolen item and not per request: one from A, four from the next
    // thieves and two from the last one's single request make 7.
    EXPECT_EQ(Messages(b).size(), 7u);
}

TEST_F(ServerSocialTest, WateringCountsOncePerTargetAndThreeTargetsADay) {
    Account a = Player(1, "Ann");
    std::vector<Account> targets;
    for (int n = 0; n < 4; ++n) {
        targets.push_back(Player(10 + n, "Farm"));
        Invite(targets.back(), a);
        ASSERT_EQ(Share(targets.back()).Code(), 0);
    }
    // The client waters block by block: repeats count once.
    EXPECT_EQ(Water(a, targets[0]).Code(), 0);
    // A repeat answers 0 like the first, but it adds no count and no message and does not use up
    // another of the day's three targets.
    EXPECT_EQ(Water(a, targets[0]).Code(), 0);
    Document data = FriendData(a, targets[0]);
    EXPECT_EQ(data["farmServerDataList"][0]["haveWateringCount"], 1);
    EXPECT_EQ(data["farmServerDataList"][1]["haveWateringCount"], 1);
    ASSERT_EQ(Messages(targets[0]).size(), 1u);
    EXPECT_EQ(Messages(targets[0])[0]["type"], 2);  // watered
    EXPECT_EQ(Water(a, targets[1]).Code(), 0);
    EXPECT_EQ(Water(a, targets[2]).Code(), 0);
    EXPECT_EQ(Water(a, targets[3]).Code(), 2201);
    EXPECT_EQ(FriendData(a, targets[3])["farmServerDataList"][0]["haveWateringCount"], 0);
    EXPECT_TRUE(Messages(targets[3]).empty());
    // The ranking is asked with no friends at all, and the count still comes with it. It is 3, the
    // number of targets watered, although four waterings were accepted.
    Reply ranking =
        client->As(a, "social/getList", {{"version", 1}, {"friends", Document::array()}});
    EXPECT_EQ(ranking.Data()["have_watering_count"], 3);
}

TEST_F(ServerSocialTest, LimitsResetAtTheNextServerDay) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Invite(b, a);
    ASSERT_EQ(Share(b).Code(), 0);
    std::vector<Account> more;
    for (int n = 0; n < 3; ++n) {
        more.push_back(Player(10 + n, "Farm"));
        Invite(more.back(), a);
    }
    // These three use up the day's targets, so the watering of B further down is refused for the
    // limit. None of them has shared an island: a watering is accepted without any points to count
    // it on.
    for (const Account& target : more) {
        ASSERT_EQ(Water(a, target).Code(), 0);
    }
    ASSERT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 0);
    ASSERT_EQ(Water(a, b).Code(), 2201);
    // The login's reset time is where the day ends.
    Reply login =
        client->Post("user/login",
                     Document{{"app_id", "2064"}, {"user_id", ""}, {"nickname", "Ann"}}, "", a.key);
    const std::int64_t reset = login.Data()["reset_time"].get<std::int64_t>();
    // Guards the steps below: if the reset were not ahead of the present, setting the clock to one
    // second before it would move time backwards.
    ASSERT_GT(reset, kT0);
    a.token = login.Data()["token"].get<std::string>();
    // The last second of the old day, where both limits must still hold. The reset second itself
    // already belongs to the new day, which the next assignment checks.
    now = reset - 1;
    EXPECT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 2203);
    EXPECT_EQ(Water(a, b).Code(), 2201);
    now = reset;
    EXPECT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 0);
    EXPECT_EQ(Water(a, b).Code(), 0);
    // The daily limit on the thief has ended, but the point's own count has not: the crop is still
    // the one that started at 100, so the second steal makes 2.
    EXPECT_EQ(FriendData(a, b)["farmServerDataList"][0]["haveStolenCount"], 2);
    now = reset + kDay;
    EXPECT_EQ(Water(a, b).Code(), 0);
}

TEST_F(ServerSocialTest, ThanksAnswerAMessageOnceAndRevengeChangesNothing) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Account c = Player(3, "Cy");
    // B is joined to both A and C, while A and C are not friends. Both can steal from B, and B
    // gets one message from each.
    Invite(b, a);
    Invite(c, b);
    ASSERT_EQ(Share(b).Code(), 0);
    ASSERT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 0);
    ASSERT_EQ(Steal(c, b, {StealItem("farm", 1)}).Code(), 0);
    Document messages = Messages(b);
    ASSERT_EQ(messages.size(), 2u);
    // Messages come oldest first, so the first is A's steal and the second is C's.
    const std::int64_t fromA = messages[0]["msg_id"].get<std::int64_t>();
    const std::int64_t fromC = messages[1]["msg_id"].get<std::int64_t>();

    // The cases run in this order and build on each other. The revenge and the mismatched thanks
    // must leave A's message open, or the accepted thanks in the third case would fail; the fourth
    // then finds the message used up.
    struct Case {
        const char* type;
        const Account* target;
        std::int64_t msgId;
        int code;
    } cases[] = {
        {"revenge", &a, fromA, 0},    // checks only
        {"thanks", &a, fromC, 101},   // C's message, not A's
        {"thanks", &a, fromA, 0},     //
        {"thanks", &a, fromA, 101},   // answered once
        {"revenge", &c, fromC, 0},    //
        {"thanks", &a, 999999, 101},  // no such message
    };
    for (const Case& cs : cases) {
        EXPECT_EQ(Answer(b, *cs.target, cs.type, cs.msgId).Code(), cs.code)
            << cs.type << " " << cs.msgId;
    }
    // C's message was answered by a revenge only, so its status stays 0, while the thanks has set
    // A's to 1.
    Document answered = Messages(b);
    EXPECT_EQ(answered[0]["thanks_status"], 1);
    EXPECT_EQ(answered[1]["thanks_status"], 0);
    // A holds a single message although B also sent a revenge and two refused thanks: only the
    // accepted thanks writes to the other side.
    Document thanked = Messages(a);
    ASSERT_EQ(thanked.size(), 1u);
    EXPECT_EQ(thanked[0]["type"], 3);
    EXPECT_EQ(thanked[0]["interact_uid"], b.id);
    EXPECT_TRUE(Messages(c).empty());
    // A thief cannot answer messages of another island.
    EXPECT_EQ(Answer(a, b, "thanks", fromA).Code(), 101);
}

TEST_F(ServerSocialTest, MessagesArePulledAfterAnIdAtMostFifty) {
    Account b = Player(1, "Bo");
    ASSERT_EQ(Share(b).Code(), 0);
    std::vector<Account> friends;
    // Each friend can add just one watering message to B in a day, so it takes 56 different
    // friends to fill a page of 50 and leave 6 for the next.
    for (int n = 0; n < 56; ++n) {
        friends.push_back(Player(10 + n, "F"));
        Invite(friends.back(), b);
        ASSERT_EQ(Water(friends.back(), b).Code(), 0);
    }
    Document first = Messages(b);
    ASSERT_EQ(first.size(), 50u);
    const std::int64_t last = first[49]["msg_id"].get<std::int64_t>();
    EXPECT_LT(first[0]["msg_id"].get<std::int64_t>(), last);
    EXPECT_EQ(Messages(b, last).size(), 6u);
    // Asked after the newest id, the server gives an empty list and no error, which is how a
    // client sees that it has read everything.
    EXPECT_TRUE(Messages(b, Messages(b, last)[5]["msg_id"].get<std::int64_t>()).empty());
    Reply few = client->As(b, "social/message", {{"msg_id", 0}, {"count", 3}});
    EXPECT_EQ(few.Data()["msg_list"].size(), 3u);
}

TEST_F(ServerSocialTest, AnIslandKeepsItsNewestMessages) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Invite(b, a);
    // One message a day for five days more than an island keeps, so exactly the messages of days 0
    // to 4 should be dropped.
    const int days = static_cast<int>(ServerStore::kMaxMessages) + 5;
    for (int d = 0; d < days; ++d) {
        // A new day for each watering: a second one on the same day would be accepted but would
        // write no message, and the total would come out short.
        now = kT0 + d * kDay;
        ASSERT_EQ(Water(a, b).Code(), 0) << d;
    }
    b = Player(2, "Bo");  // months on: a new login, as a token unused that long has expired
    std::vector<std::int64_t> times;
    std::int64_t after = 0;
    // Reads page by page, each after the last id of the one before. Ids rise, so the loop moves
    // forward and ends at the first empty page.
    for (Document page = Messages(b); !page.empty(); page = Messages(b, after)) {
        for (const Document& message : page) {
            times.push_back(message["update_time"].get<std::int64_t>());
        }
        after = page.back()["msg_id"].get<std::int64_t>();
    }
    ASSERT_EQ(times.size(), static_cast<std::size_t>(ServerStore::kMaxMessages));
    // Each time tells which day its message is from. With days 0 to 4 gone, the oldest left is day
    // 5 and the newest is the last day of the loop.
    EXPECT_EQ(times.front(), kT0 + 5 * kDay);
    EXPECT_EQ(times.back(), kT0 + (days - 1) * kDay);
}

TEST_F(ServerSocialTest, RefusedRequestsStoreNothing) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Account stranger = Player(3, "Cy");
    Invite(b, a);
    ASSERT_EQ(Share(b).Code(), 0);
    ASSERT_EQ(Share(stranger).Code(), 0);

    // The loop includes 64, which makes 65 items. They alternate between two points, so by the
    // repeat rule alone the answer would be 2203; the expected 101 shows that the length is
    // refused first.
    Document tooMany = Document::array();
    for (int i = 0; i <= 64; ++i) {
        tooMany.push_back(StealItem("farm", i % 2));
    }
    // A sends this record with B's id in it. It is otherwise well formed, so the 103 can only be
    // about whose data it is.
    Document othersData = {{"houseId", kHouse}, {"user_id", b.id}, {"gold", "1"}};
    struct Case {
        const char* name;
        std::string path;
        Document body;
        int code;
    } cases[] = {
        {"another's data", "social/shareResourceData", {{"resource_data", othersData}}, 103},
        {"data not an object", "social/shareResourceData", {{"resource_data", "x"}}, 101},
        {"no house", "social/shareResourceData", {{"resource_data", {{"gold", "1"}}}}, 101},
        {"gold not digits",
         "social/shareResourceData",
         {{"resource_data", {{"houseId", 1}, {"gold", "-5"}}}},
         101},
        {"a point twice",
         "social/shareResourceData",
         {{"resource_data",
           {{"houseId", 1}, {"farmServerDataList", {Point(1, 0, 1), Point(2, 0, 1)}}}}},
         101},
        {"steal a stranger",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", stranger.id}, {"steal_list", {StealItem("farm", 0)}}},
         101},
        {"water a stranger",
         "social/interact",
         {{"type", "watering"}, {"target_uid", stranger.id}},
         101},
        {"pull a stranger", "social/pullFriendResourceData", {{"target_uid", stranger.id}}, 101},
        {"over 64 items",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", b.id}, {"steal_list", tooMany}},
         101},
        {"no items",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", b.id}, {"steal_list", Document::array()}},
         101},
        {"index as text",
         "social/interact",
         {{"type", "stolen"},
          {"target_uid", b.id},
          {"steal_list", {{{"name", "farm"}, {"index", "0"}, {"houseId", kHouse}}}}},
         101},
        {"num of 31 digits",
         "social/interact",
         {{"type", "stolen"},
          {"target_uid", b.id},
          {"steal_list", {StealItem("farm", 0, "1234567890123456789012345678901")}}},
         101},
        {"num not digits",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", b.id}, {"steal_list", {StealItem("farm", 0, "1e9")}}},
         101},
        {"unknown kind",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", b.id}, {"steal_list", {StealItem("tree", 0)}}},
         101},
        {"another house",
         "social/interact",
         {{"type", "stolen"},
          {"target_uid", b.id},
          {"steal_list", {{{"name", "farm"}, {"index", 0}, {"houseId", 1001}}}}},
         101},
        {"no such point",
         "social/interact",
         {{"type", "stolen"}, {"target_uid", b.id}, {"steal_list", {StealItem("fish", 5)}}},
         101},
        {"unknown type", "social/interact", {{"type", "hug"}, {"target_uid", b.id}}, 101},
        {"target not an id", "social/interact", {{"type", "watering"}, {"target_uid", "b"}}, 101},
        {"target missing", "social/interact", {{"type", "watering"}}, 101},
        {"msg_id missing",
         "social/interact",
         {{"type", "thanks"}, {"target_uid", b.id}, {"extra_data", Document::object()}},
         101},
        {"friends not a list", "social/getList", {{"friends", "x"}}, 101},
        {"msg_id as text", "social/message", {{"msg_id", "1"}}, 101},
    };
    // Every case is sent by A, who is B's friend and not the stranger's. The cases aimed at B
    // therefore fail for the fault they are named after and not for a missing friendship.
    for (const Case& c : cases) {
        EXPECT_EQ(client->As(a, c.path, c.body).Code(), c.code) << c.name;
    }
    // Another user's user_id, and an oversized body.
    Document claimed = {
        {"app_id", "2064"}, {"user_id", b.id}, {"type", "watering"}, {"target_uid", b.id}};
    // The body says B but the token is A's. The two must agree, and a mismatch is refused instead
    // of being carried out as either of them.
    EXPECT_EQ(client->Post("social/interact", claimed, a.token).Code(), 103);
    // The padding alone is as long as the largest body allowed, so the rest of the request puts it
    // over. Without the padding this would be a valid watering.
    Document huge = {{"type", "watering"},
                     {"target_uid", b.id},
                     {"pad", std::string(ServerApi::kMaxBodyBytes, 'x')}};
    EXPECT_EQ(client->As(a, "social/interact", huge).Code(), 101);

    for (const Account* target : {&b, &stranger}) {
        // Each owner reads its own island, because A is not allowed to pull the stranger's.
        Document data = client->As(*target, "social/pullResourceData", {}).body["resource_data"];
        EXPECT_EQ(data["houseId"], kHouse);
        EXPECT_EQ(data["gold"], "1200");
        for (const char* list : {"farmServerDataList", "fishServerDataList"}) {
            for (const Document& point : data[list]) {
                EXPECT_EQ(point["haveStolenCount"], 0);
                EXPECT_EQ(point["haveWateringCount"], 0);
            }
        }
        EXPECT_TRUE(Messages(*target).empty());
    }
    // Nothing was counted against the day's limits either.
    EXPECT_EQ(Steal(a, b, {StealItem("farm", 0)}).Code(), 0);
    EXPECT_EQ(Water(a, b).Code(), 0);
}

}  // namespace
}  // namespace hx::server::testing

namespace hx::server::testing {
namespace {

// Anyone may name a player as inviter (user ids are public in the rankings), so a stranger can
// make a player a thousand friends, and one of them can try to offer a chest a second. The
// player's friend list and friend ranking still answer, with a bounded page best gold first,
// and a sender offers its day's share boxes only.
TEST_F(ServerSocialTest, AThousandFriendsAndTheirSharesLeaveTheListBoundedAndAnswering) {
    Account victim = Player(1, "Vic");
    constexpr int kFriends = 1001;
    // Sized before the threads start, so each job writes to an element of its own and the vector
    // is never resized under another thread. No lock is needed.
    std::vector<Account> puppets(kFriends);
    Parallel(kFriends, [&](ServerClient& own, int i) {
        const Document body = {{"app_id", "2064"}, {"user_id", ""},         {"nickname", "Sock"},
                               {"avatar", "a/1"},  {"platform", "desktop"}, {"platform_uid", ""}};
        const Reply login = own.Post("user/login", body, "", Key(100 + i));
        ASSERT_EQ(login.Code(), 0);
        puppets[i] = {Key(100 + i), login.Data()["user"]["user_id"].get<std::string>(),
                      login.Data()["token"].get<std::string>()};
        ASSERT_EQ(own.As(puppets[i], "activity/invite", {{"invite_id", victim.id}}).Code(), 0);
    });
    // The sender has the best gold of the victim's friends.
    const Account& sender = puppets[500];
    // No other puppet sends any gold, so 999 is enough to put this one first in the lists below.
    ASSERT_EQ(client
                  ->As(sender, "user/setInfo",
                       {{"point", "0"}, {"user_level", 2}, {"user_exp", 1}, {"gold", "999"}})
                  .Code(),
              0);
    std::atomic<int> offered{0};
    std::atomic<int> limited{0};
    // Each offer has a chest id of its own, so none can be refused as a repeat and the daily limit
    // is the only refusal to expect.
    Parallel(46000, [&](ServerClient& own, int i) {
        const int code =
            own.As(sender, "social/chest", {{"chest_id", i}, {"index", 0}, {"item_list", Items()}})
                .Code();
        if (code == 0) {
            ++offered;
        } else if (code == ServerApi::kChestDailyLimit) {
            ++limited;
        }
    });
    // The number must be exact although eight clients offer at once: a check of the limit separate
    // from the storing could let a few too many through. Other reply codes go into neither
    // counter, so the two sums also show that there were none.
    EXPECT_EQ(offered.load(), ServerStore::kChestsPerDay);
    EXPECT_EQ(limited.load(), 46000 - ServerStore::kChestsPerDay);

    // The friend list is a page of the best, the sender first.
    const Reply list = client->As(victim, "platform/friendList", {});
    ASSERT_EQ(list.Code(), 0);
    ASSERT_EQ(list.Data()["data"].size(), static_cast<std::size_t>(ServerApi::kFriendPage));
    EXPECT_EQ(list.Data()["data"][0]["id"], sender.id);
    // The friend ranking of every one of them answers too, with the same page.
    Document uids = Document::array();
    for (const Account& puppet : puppets) {
        uids.push_back(puppet.id);
    }
    const Reply ranking =
        client->As(victim, "social/getList",
                   {{"version", 1}, {"leaderboard_name", "gold"}, {"friends", uids}});
    ASSERT_EQ(ranking.Code(), 0);
    EXPECT_LT(ranking.bytes, 1000u * 1000u);
    const Document& rows = ranking.Data()["rank_list"];
    // The caller's own row comes on top of the page of friends, hence one more.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ServerApi::kFriendPage) + 1);
    EXPECT_EQ(rows[0]["user_id"], victim.id);
    EXPECT_EQ(rows[1]["user_id"], sender.id);
    // The page size limits the friends but not their chests: the sender's row still has the full
    // number of one day's offers.
    EXPECT_EQ(rows[1]["chest_data"].size(), static_cast<std::size_t>(ServerStore::kChestsPerDay));
    // The next server day the sender offers again.
    now = kT0 + kDay;
    // The id lies beyond the 0 to 45999 used above, so a refusal could not come from an old offer
    // with the same id.
    EXPECT_EQ(ShareChest(sender, 50000, 0, Items()).Code(), 0);
}

TEST_F(ServerSocialTest, ASharedChestIsListedToFriendsWithItsTakenPositions) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Account c = Player(3, "Cy");
    Invite(b, a);
    Invite(c, a);
    ASSERT_EQ(ShareChest(a, 4, 2, Items()).Code(), 0);
    // The sender's own row offers nothing; a friend sees the chest with the sender's pick.
    EXPECT_TRUE(ChestsOf(a, a).empty());
    Document chests = ChestsOf(b, a);
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]["id"], 4);
    EXPECT_EQ(chests[0]["time"], kT0);
    EXPECT_EQ(chests[0]["indexes"], Document::array({2}));
    EXPECT_EQ(chests[0]["item_list"], Items());

    now = kT0 + 60;
    ASSERT_EQ(Pick(b, a, 4, 0).Code(), 0);
    // B picked: the chest leaves B's list; C sees both positions taken.
    EXPECT_TRUE(ChestsOf(b, a).empty());
    chests = ChestsOf(c, a);
    ASSERT_EQ(chests.size(), 1u);
    // The positions are sorted and not in the order taken: the sender took 2 first and B took 0 a
    // minute later.
    EXPECT_EQ(chests[0]["indexes"], Document::array({0, 2}));
    // A pick leaves the offer time alone, so it does not lengthen the chest's 24 hours.
    EXPECT_EQ(chests[0]["time"], kT0);

    // 24 hours after the offer the chest is gone for everyone.
    now = kT0 + kDay;
    EXPECT_TRUE(ChestsOf(c, a).empty());
    // C has not picked and position 1 is free, so the age of the chest is the only thing left to
    // refuse this pick.
    EXPECT_NE(Pick(c, a, 4, 1).Code(), 0);
}

TEST_F(ServerSocialTest, PicksAreRefusedExceptOncePerFriendAtAFreePosition) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Account c = Player(3, "Cy");
    Account stranger = Player(4, "Dee");
    Invite(b, a);
    Invite(c, a);
    ASSERT_EQ(ShareChest(a, 7, 1, Items()).Code(), 0);
    ASSERT_EQ(Pick(b, a, 7, 0).Code(), 0);
    // Positions 1 and 0 are taken by the sender and B, which leaves 2 and 3. The cases about who
    // picks or which chest is meant name one of the free ones, so that a taken position cannot be
    // the cause of the refusal.
    struct Case {
        const char* name;
        const Account* who;
        const Account* owner;
        int chestId;
        int index;
        int code;
    } cases[] = {
        {"the same friend again", &b, &a, 7, 3, ServerApi::kChestRepeated},
        {"a position another friend took", &c, &a, 7, 0, ServerApi::kChestSlotTaken},
        {"the sender's own position", &c, &a, 7, 1, ServerApi::kChestSlotTaken},
        {"a position past the items", &c, &a, 7, 4, RequestFields::kParamsError},
        {"a position past any chest", &c, &a, 7, 10, RequestFields::kParamsError},
        {"a negative position", &c, &a, 7, -1, RequestFields::kParamsError},
        {"a chest never offered", &c, &a, 8, 2, ServerApi::kNoChest},
        {"a stranger", &stranger, &a, 7, 2, RequestFields::kParamsError},
        {"the sender itself", &a, &a, 7, 2, RequestFields::kParamsError},
        {"a friend without chests", &a, &b, 7, 2, ServerApi::kNoChest},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(Pick(*t.who, *t.owner, t.chestId, t.index).Code(), t.code) << t.name;
    }
    // None of the refusals took a position: C's pick of a free one still goes through.
    EXPECT_EQ(ChestsOf(c, a)[0]["indexes"], Document::array({0, 1}));
    EXPECT_EQ(Pick(c, a, 7, 2).Code(), 0);
    // Position 3 is still free, so this refusal is about C, who already has its one pick.
    EXPECT_EQ(Pick(c, a, 7, 3).Code(), ServerApi::kChestRepeated);
}

TEST_F(ServerSocialTest, SharesAreCheckedAndARepeatIsRefusedWhileTheChestLives) {
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    Invite(b, a);
    // Every entry is an id that is accepted elsewhere, so the count of 11 is the only fault in
    // this offer.
    Document eleven = Document::array();
    for (int i = 0; i < 11; ++i) {
        eleven.push_back(1023);
    }
    struct Case {
        const char* name;
        Document body;
        int code;
    } cases[] = {
        {"no items",
         {{"chest_id", 1}, {"index", 0}, {"item_list", Document::array()}},
         RequestFields::kParamsError},
        {"eleven items",
         {{"chest_id", 1}, {"index", 0}, {"item_list", eleven}},
         RequestFields::kParamsError},
        {"an item that is no id",
         {{"chest_id", 1}, {"index", 0}, {"item_list", Document::array({1023, "x"})}},
         RequestFields::kParamsError},
        {"a negative item",
         {{"chest_id", 1}, {"index", 0}, {"item_list", Document::array({1023, -5})}},
         RequestFields::kParamsError},
        {"the index past the items",
         {{"chest_id", 1}, {"index", 4}, {"item_list", Items()}},
         RequestFields::kParamsError},
        {"no index", {{"chest_id", 1}, {"item_list", Items()}}, RequestFields::kParamsError},
        {"a negative chest id",
         {{"chest_id", -1}, {"index", 0}, {"item_list", Items()}},
         RequestFields::kParamsError},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(client->As(a, "social/chest", t.body).Code(), t.code) << t.name;
    }
    // The refused bodies name chest 1 wherever their id is valid. None of them has stored it, so
    // the first proper offer of that id just below goes through.
    EXPECT_TRUE(ChestsOf(b, a).empty());

    ASSERT_EQ(ShareChest(a, 1, 0, Items()).Code(), 0);
    // Another position does not make it another chest: the sender and the chest id decide what is
    // a repeat.
    EXPECT_EQ(ShareChest(a, 1, 3, Items()).Code(), ServerApi::kChestRepeated);
    ASSERT_EQ(ShareChest(a, 2, 3, Document::array({1023})).Code(), RequestFields::kParamsError);
    // The same id was refused a moment ago for a position outside its single item. That it is
    // accepted now shows that a refused offer does not use up the id.
    ASSERT_EQ(ShareChest(a, 2, 0, Document::array({1023})).Code(), 0);
    Document chests = ChestsOf(b, a);
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0]["id"], 1);
    EXPECT_EQ(chests[0]["indexes"], Document::array({0}));
    EXPECT_EQ(chests[1]["id"], 2);
    // After a day the same chest id may be offered again, as a new chest.
    now = kT0 + kDay + 1;
    ASSERT_EQ(ShareChest(a, 1, 2, Items()).Code(), 0);
    chests = ChestsOf(b, a);
    // Chest 2 was offered at the same time as the first chest 1 and has expired with it, so only
    // the new offer is left.
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0]["time"], kT0 + kDay + 1);
    // The old offer had position 0 taken. Only 2 appears, so nothing of the old chest carries over
    // to the new one.
    EXPECT_EQ(chests[0]["indexes"], Document::array({2}));
}

// The friend ranking and a friend's pull as the client reads them, byte for byte: every member
// in its place, texts escaped, a friend who shared nothing filled in from its profile, the
// chests with their taken positions, the caller's messages.
TEST_F(ServerSocialTest, TheFriendRepliesKeepTheirExactText) {
    // The accounts must be made in this order: the texts below contain the user ids "1", "2" and
    // "3", which the server gives out as the players first log in.
    Account a = Player(1, "Ann");
    Account b = Player(2, "Bo");
    // A friend known by its platform uid, whose picture text needs escaping, sharing nothing.
    Document login = {{"app_id", "2064"},       {"user_id", ""},
                      {"nickname", "Zo\u00eb"}, {"avatar", "p\"q\\r/\u00e9"},
                      {"platform", "guest"},    {"platform_uid", "pu-3"}};
    // The picture text holds a quote, a backslash, a slash and an accented letter. In the reply
    // the first two are escaped with a backslash, and the slash and the letter stand as they are.
    Reply made = client->Post("user/login", login, "", Key(3));
    ASSERT_EQ(made.Code(), 0);
    Account c{Key(3), made.Data()["user"]["user_id"].get<std::string>(),
              made.Data()["token"].get<std::string>()};
    // D becomes a friend of B only. It can pick from B's chest, yet it must stay out of A's
    // ranking even when A names it.
    Account d = Player(4, "Di");
    Invite(b, a);
    Invite(c, a);
    Invite(d, b);
    ASSERT_EQ(Share(a).Code(), 0);
    ASSERT_EQ(Share(b).Code(), 0);
    // These values differ from the uploads, which have gold 1200 and level 4, so the texts show
    // where each one goes: the ranking row has the profile's 300 or 5000 and level 6, and the
    // shared data inside it keeps 1200 and 4.
    for (const auto& [who, gold] : {std::pair{&a, "300"}, std::pair{&b, "5000"}}) {
        ASSERT_EQ(client
                      ->As(*who, "user/setInfo",
                           {{"version", 1},
                            {"point", "0"},
                            {"user_level", 6},
                            {"user_exp", 1},
                            {"extra_data", ""},
                            {"gold", gold},
                            {"score", 48}})
                      .Code(),
                  0);
    }
    // Two chests for two outcomes in A's ranking: chest 7 is listed with positions 0 and 2 taken,
    // by D and by B itself, while chest 8 is left out because A picks from it.
    ASSERT_EQ(ShareChest(b, 7, 2, Items()).Code(), 0);
    ASSERT_EQ(ShareChest(b, 8, 0, Document::array({1030, 1031})).Code(), 0);
    now = kT0 + 60;
    ASSERT_EQ(Pick(d, b, 7, 0).Code(), 0);
    ASSERT_EQ(Pick(a, b, 8, 1).Code(), 0);
    // The steal has to come before the watering, since their order gives the messages the ids 1
    // and 2 in the texts below.
    ASSERT_EQ(Steal(b, a, {StealItem("farm", 0)}).Code(), 0);
    ASSERT_EQ(Water(b, a).Code(), 0);
    ASSERT_EQ(Water(a, b).Code(), 0);
    // Moves on once more before the replies are read, so the times in them are those of the events
    // and not of the request.
    now = kT0 + 120;

    // The pieces the replies share: a shared house (its farm points' counts as given), an
    // unshared friend's data, the two messages A got.
    const auto house = [](const char* id, const char* firstFarmStolen) {
        // Only the owner's id and the first farm point's stolen count vary. The watering counts
        // are fixed at 1 because A and B have watered each other. The members stand in the
        // server's order, fish before farm, and not in that of the upload.
        return std::string(R"({"houseId":1003,"user_id":")") + id +
               R"(","nickname":"Isle","gold":"1200","user_level":4,)"
               R"("fishServerDataList":[{"specialWorkerId":21,"index":0,"entityId":7,)"
               R"("startWorkingTime":300,"haveStolenCount":0,"haveWateringCount":0}],)"
               R"("farmServerDataList":[{"specialWorkerId":11,"index":0,"entityId":7,)"
               R"("startWorkingTime":100,"haveStolenCount":)" +
               firstFarmStolen +
               R"(,"haveWateringCount":1},{"specialWorkerId":12,"index":1,"entityId":7,)"
               R"("startWorkingTime":100,"haveStolenCount":0,"haveWateringCount":1}]})";
    };
    // Name and id come from the login, and the rest are the values for nothing shared. The letter
    // is written out in UTF-8, as the reply has it, so this source must stay in that encoding.
    const std::string unsharedData =
        R"({"houseId":-1,"user_id":"3","nickname":"Zoë","gold":"0","user_level":0,)"
        R"("fishServerDataList":[],"farmServerDataList":[]})";
    const std::string stole =
        R"({"msg_id":1,"type":1,"interact_uid":"2","nickname":"Bo","steal_material":"gold",)"
        R"("steal_num":"25","thanks_status":0,"update_time":1800000060})";
    // A watering message also has "gold" as its material; its empty amount and its type set it
    // apart from a steal.
    const std::string watered =
        R"({"msg_id":2,"type":2,"interact_uid":"2","nickname":"Bo","steal_material":"gold",)"
        R"("steal_num":"","thanks_status":0,"update_time":1800000060})";

    // D is named but no friend of A's: left out.
    Reply list = client->As(a, "social/getList",
                            {{"version", 1},
                             {"leaderboard_name", "gold"},
                             {"friends", Document::array({b.id, "pu-3", d.id})}});
    // A's row comes first with less gold than B's, as the caller leads and the friends follow by
    // gold. A's stolen count of 1 is what was taken from A, not what A took. The messages stand
    // newest first here, the watering before the steal.
    EXPECT_EQ(list.text,
              R"({"code":0,"msg":"ok","data":{"have_watering_count":1,"rank_list":[)"
              R"({"user_id":"1","user_level":6,"platform_uid":"1","nickname":"Ann","avatar":"a/1",)"
              R"("gold":"300","have_stolen_count":1,"resource_data":)" +
                  house("1", "1") +
                  R"(,"chest_data":[]},{"user_id":"2","user_level":6,"platform_uid":"2",)"
                  R"("nickname":"Bo","avatar":"a/1","gold":"5000","have_stolen_count":0,)"
                  R"("resource_data":)" +
                  house("2", "0") +
                  R"(,"chest_data":[{"id":7,"time":1800000000,"indexes":[0,2],)"
                  R"("item_list":[1023,1024,1025,1026]}]},{"user_id":"3","user_level":0,)"
                  R"("platform_uid":"pu-3","nickname":"Zoë","avatar":"p\"q\\r/é","gold":"0",)"
                  R"("have_stolen_count":0,"resource_data":)" +
                  unsharedData + R"(,"chest_data":[]}],"msg_list":[)" + watered + "," + stole +
                  "]}}");
    const std::string friendData = R"({"code":0,"msg":"ok","data":{"resource_data":)";
    EXPECT_EQ(
        client->As(a, "social/pullFriendResourceData", {{"version", 1}, {"target_uid", b.id}}).text,
        friendData + house("2", "0") + "}}");
    EXPECT_EQ(
        client->As(a, "social/pullFriendResourceData", {{"version", 1}, {"target_uid", c.id}}).text,
        friendData + unsharedData + "}}");
    // The caller's own data at the reply's top level, and its messages oldest first.
    EXPECT_EQ(client->As(a, "social/pullResourceData", {{"version", 1}}).text,
              R"({"code":0,"msg":"ok","resource_data":)" + house("1", "1") + "}");
    // The same two messages as in the ranking but in the opposite order, so a change to one of the
    // two replies must not be copied to the other.
    EXPECT_EQ(client->As(a, "social/message", {{"version", 1}, {"msg_id", 0}, {"count", 50}}).text,
              R"({"code":0,"msg":"ok","data":{"msg_list":[)" + stole + "," + watered + "]}}");
}

}  // namespace
}  // namespace hx::server::testing
