// The timed events on the game server: the schedule, the score uploads, the rankings and the
// settlements, on the server's settable clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "server/GameServer.h"
#include "server/ServerSeeds.h"
#include "tests/server/ServerClient.h"
#include "tests/server/ServerFixture.h"

namespace hx::server::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Document;

// In seconds, like the clock and the seed times. The event list and SettleEvents work in
// milliseconds, so the tests multiply by 1000 when they compare with those.
constexpr std::int64_t kDay = 86400;

// "<prefix><n>", appended (no literal + temporary).
std::string Numbered(std::string prefix, std::int64_t n) {
    prefix += std::to_string(n);
    return prefix;
}
// The first instance's show start of the test schedule.
constexpr std::int64_t kT0 = 1'800'000'000;

// One event like the shipped one (notice 1 day, run 5, shown 1 more, every 7 days), with bands
// 1, 2-3 and 4+ so that a few players reach every kind of band.
std::string TestSchedule() {
    // The shown span runs from January 15 to January 22, exactly the seven days of repeat_days, so
    // one instance's show end falls on the next one's show start with no gap between them. A
    // maxRankNo of -1 leaves the last band open-ended.
    return R"([{"event_id": 1, "type": 1, "event_title": "Event_Title_1110", "related_id": 1110,
      "show_start_time": "2027-01-15T08:00:00Z", "start_time": "2027-01-16T08:00:00Z",
      "end_time": "2027-01-21T08:00:00Z", "show_end_time": "2027-01-22T08:00:00Z",
      "repeat_days": 7,
      "reward": {"settings": {"buy_ratio": 1.0, "build_ratio": 1.0}, "mission_rewards": []},
      "rank_reward": [
        {"minRankNo": 1, "maxRankNo": 1, "rewards": [{"id": 2, "num": 500}, {"id": 201, "num": 1}]},
        {"minRankNo": 2, "maxRankNo": 3, "rewards": [{"id": 2, "num": 300}, {"id": 202, "num": 1}]},
        {"minRankNo": 4, "maxRankNo": -1, "rewards": [{"id": 2, "num": 20}]}]}])";
}

// Runs a server on the test schedule with a clock the test sets. A test logs players in, uploads
// scores, moves now and reads the rankings or the event list. The schedule, the players and the
// clock are all derived from kT0, so a new expectation should be written as an offset from it.
class ServerEventTest : public ServerFixture {
  protected:
    // The schedule is parsed before the base SetUp because Configure hands the server options a
    // pointer to seeds. A fatal assertion here returns before the base SetUp, so a bad schedule
    // fails at once instead of showing up as odd rankings. The first check ties the number kT0 to
    // the date text used in the schedule.
    void SetUp() override {
        ASSERT_EQ(ParseUtcTime("2027-01-15T08:00:00Z"), kT0);
        seeds.events = ParseEventSeeds(TestSchedule(), seeds.eventErrors);
        ASSERT_EQ(seeds.events.size(), 1u);
        ServerFixture::SetUp();
    }
    // Only the address is passed on, so seeds is a member that lives as long as the fixture, not a
    // local of SetUp.
    void Configure(ServerOptions& ioOptions) override { ioOptions.seeds = &seeds; }
    void Started(GameServer& iServer) override {
        // The lambda reads now at each call, so a test moves the server's time just by assigning
        // to now or incrementing it.
        iServer.Api().SetClock([this] { return now.load(); });
    }
    // A login with its own platform uid (the friends ranking matches on it).
    Account Player(int n, const std::string& platformUid = "") {
        // Key(n) picks the account: calling this again with the same n logs the same player in
        // with a new token and keeps its scores. The login also sends the platform uid, so a
        // repeated call must pass the same uid unless the test means to change it.
        Document body = {{"app_id", "2064"},
                         {"user_id", ""},
                         {"nickname", Numbered("P", n)},
                         {"avatar", "avatar_icon_09"},
                         {"platform_uid", platformUid}};
        Reply reply = client->Post("user/login", body, "", Key(n));
        EXPECT_EQ(reply.Code(), 0);
        return {Key(n), reply.Data()["user"]["user_id"].get<std::string>(),
                reply.Data()["token"].get<std::string>()};
    }
    // The gold is sent as a string because scores may have up to 60 digits, far beyond a 64-bit
    // integer. The reply is returned unchecked, so callers that depend on the upload test its code
    // themselves.
    Reply Upload(const Account& a, int stage, const std::string& gold, int eventId = 1) {
        return client->As(
            a, "rank/setEventInfo",
            {{"version", 1}, {"event_id", eventId}, {"event_stage", stage}, {"event_gold", gold}});
    }
    // Without friends the request still carries an empty array, and the friend ranking then holds
    // at most the caller.
    Reply Rank(const Account& a, const Document& friends = Document::array()) {
        return client->As(a, "rank/eventComplex",
                          {{"version", 1}, {"event_id", 1}, {"friend_puids", friends}});
    }
    Reply List(const Account& a) { return client->As(a, "event/getEventListComplex", {}); }
    // The user ids of a ranking list, in order.
    static std::vector<std::string> Ids(const Document& list) {
        std::vector<std::string> ids;
        for (const Document& row : list["list"]) {
            ids.push_back(row["user_id"].get<std::string>());
        }
        return ids;
    }

    Seeds seeds;
    // Atomic because the server's clock function may read it on another thread while the test body
    // changes it. The start value is one hour into the running phase, so uploads are accepted
    // without setting the clock first.
    std::atomic<std::int64_t> now{kT0 + kDay + 3600};  // the first instance runs
};

TEST_F(ServerEventTest, TheScheduleRepeatsSoAnInstanceIsAlwaysShown) {
    Account a = Player(1);
    // The notice begins at kT0, the run at kT0 + 1 day, the end is kT0 + 6 days and the show end
    // kT0 + 7 days. Both ends of the shown span are inclusive, so at exactly kT0 + 7 days the
    // first and the second instance are listed together, and one second later only the second. In
    // the last row instance 30 is announced at day 210 and starts at day 211, so day 215 is within
    // its run.
    struct Case {
        std::int64_t at;
        std::vector<std::int64_t> starts;  // start times (seconds) of the instances listed
    } cases[] = {
        {kT0 - 1, {}},                                         // before the first notice
        {kT0, {kT0 + kDay}},                                   // announced
        {kT0 + 6 * kDay, {kT0 + kDay}},                        // its end
        {kT0 + 7 * kDay, {kT0 + kDay, kT0 + 8 * kDay}},        // show end meets the next
        {kT0 + 7 * kDay + 1, {kT0 + 8 * kDay}},                // the next one
        {kT0 + 30 * 7 * kDay + 5 * kDay, {kT0 + 211 * kDay}},  // thirty weeks on
    };
    for (const Case& c : cases) {
        now = c.at;
        a = Player(1);  // weeks on: a new login, as a token unused that long has expired
        Reply reply = List(a);
        ASSERT_EQ(reply.Code(), 0) << c.at;
        const Document& list = reply.Data()["event_list"];
        // A fatal check, since the loop below indexes the list by the expected starts.
        ASSERT_EQ(list.size(), c.starts.size()) << c.at;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const Document& item = list[i];
            EXPECT_EQ(item["event_id"], 1);
            EXPECT_EQ(item["related_id"], 1110);
            EXPECT_EQ(item["event_title"], "Event_Title_1110");
            // The other three times follow from the start: the notice one day before it, the end
            // five days after it and the show end six days after it.
            const std::int64_t start = c.starts[i] * 1000;
            EXPECT_EQ(item["start_time"], start) << c.at;
            EXPECT_EQ(item["show_start_time"], start - kDay * 1000);
            EXPECT_EQ(item["end_time"], start + 5 * kDay * 1000);
            EXPECT_EQ(item["show_end_time"], start + 6 * kDay * 1000);
            EXPECT_EQ(item["rank_reward"].size(), 3u);
            EXPECT_EQ(item["rank_reward"][2]["maxRankNo"], -1);
            EXPECT_EQ(item["reward"]["settings"]["buy_ratio"], 1.0);
        }
    }
}

// Reads the rows of a CSV sheet without quoted cells into maps by header.
std::vector<std::map<std::string, std::string>> ReadSheet(const fs::path& path) {
    // A file that cannot be opened gives no rows rather than an error, so the caller has to check
    // the row count.
    std::ifstream in(path);
    std::vector<std::map<std::string, std::string>> rows;
    std::vector<std::string> header;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');) {
            cells.push_back(cell);
        }
        // The first line that yields a cell becomes the header. Blank lines before it are skipped,
        // while a blank line after it adds an empty row.
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        // A row shorter than the header simply lacks the last keys, and the caller's at() then
        // throws for a missing column instead of comparing with an empty value. Cells beyond the
        // header are dropped.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) {
            row[header[i]] = cells[i];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(ServerEventSeeds, TheShippedEventIsOnHouse1110WeeklyWithTheConfiguredMissionsAndBands) {
    const Seeds& shipped = ShippedSeeds();
    EXPECT_TRUE(shipped.eventErrors.empty());
    ASSERT_EQ(shipped.events.size(), 1u);
    const SeedEvent& event = shipped.events[0];
    EXPECT_EQ(event.eventId, 1);
    EXPECT_EQ(event.relatedId, 1110);
    EXPECT_EQ(event.startTime - event.showStartTime, kDay);
    EXPECT_EQ(event.endTime - event.startTime, 5 * kDay);
    EXPECT_EQ(event.showEndTime - event.endTime, kDay);
    EXPECT_EQ(event.repeatSeconds, 7 * kDay);

    Document reward;
    // The seed holds the reward as JSON text, so it is parsed before its members can be compared.
    ASSERT_TRUE(engine::json::JsonText::Parse(event.reward, reward));
    const auto sheet = ReadSheet(fs::path(HALVORNIX_SOURCE_DIR) / "content" / "config" /
                                 "EntityData_EventRewardCfg.csv");
    // Also catches a sheet that could not be read. The sheet may hold more rows than the event has
    // missions; only the first ten are compared, in sheet order.
    ASSERT_GE(sheet.size(), 10u);
    ASSERT_EQ(reward["mission_rewards"].size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const Document& mission = reward["mission_rewards"][i];
        for (const char* key : {"ID", "Condition", "RwdType", "RwdID", "RwdNum"}) {
            // The sheet's cells are text while the reward holds numbers, hence the conversion.
            // Discrip is compared as text below.
            EXPECT_EQ(mission[key], std::stoi(sheet[i].at(key))) << i << key;
        }
        EXPECT_EQ(mission["Discrip"], sheet[i].at("Discrip"));
    }

    Document bands;
    ASSERT_TRUE(engine::json::JsonText::Parse(event.rankReward, bands));
    // Each band starts one above the previous band's end, so no rank falls between two bands, and
    // the last is open-ended from 101 on.
    const std::pair<int, int> expected[] = {{1, 1},   {2, 3},    {4, 10},
                                            {11, 20}, {21, 100}, {101, -1}};
    ASSERT_EQ(bands.size(), std::size(expected));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i]["minRankNo"], expected[i].first);
        EXPECT_EQ(bands[i]["maxRankNo"], expected[i].second);
        ASSERT_EQ(bands[i]["rewards"].size(), 2u);
        EXPECT_EQ(bands[i]["rewards"][0]["id"], 2);  // gems first
        // then a guest item (201 to 206: the item sheet's special guests)
        EXPECT_GE(bands[i]["rewards"][1]["id"], 201);
        EXPECT_LE(bands[i]["rewards"][1]["id"], 206);
    }
}

TEST(ServerEventSeeds, AFreshServerAlwaysListsTheShippedEvent) {
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // the removal below clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / Numbered("hx-server-event-fresh-", ::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const TestDatabase database(dir);
    // No seeds are set in these options, so the event listed below has to come from the server's
    // own default, the shipped schedule.
    ServerOptions options;
    options.database = database.Location();
    options.logFile = dir / "server.log";
    options.threads = 4;
    {
        // The inner scope destroys the client and the server before the directory with their
        // database and log is removed.
        GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        ServerClient client(server.Port());
        // Any week: the wall clock, and the far future.
        for (std::int64_t at : {static_cast<std::int64_t>(std::time(nullptr)), kT0 * 2}) {
            // The far time is 3,600,000,000 seconds, in the year 2084, which only a repeating
            // schedule can still cover. The login comes after the clock is set, so the token
            // belongs to the time being tested.
            server.Api().SetClock([at] { return at; });
            Account a = client.Login(Key(1));
            Reply reply = client.As(a, "event/getEventListComplex", {});
            ASSERT_EQ(reply.Code(), 0);
            // At least one rather than exactly one, because in the second where one instance's
            // show end meets the next one's show start both are listed.
            ASSERT_GE(reply.Data()["event_list"].size(), 1u) << at;
            EXPECT_EQ(reply.Data()["event_list"][0]["event_id"], 1);
            EXPECT_EQ(reply.Data()["event_list"][0]["reward"]["mission_rewards"].size(), 10u);
        }
    }
    fs::remove_all(dir);
}

TEST(ServerEventSeeds, UnusableEntriesAreLeftOutWithOneLineEach) {
    auto entry = [](const std::string& times, const std::string& bands, const std::string& id) {
        // The id is pasted in as raw JSON, so a case can pass a quoted value and get a string
        // where a number is expected.
        return R"({"event_id": )" + id +
               R"(, "type": 1, "event_title": "T", "related_id": 1110, )" + times +
               R"(, "repeat_days": 7, "reward": {"mission_rewards": []}, "rank_reward": )" + bands +
               "}";
    };
    // Shown from January 1 to January 8, exactly seven days, which is the longest span a repeat of
    // seven days allows.
    const std::string good =
        R"("show_start_time": "2027-01-01T00:00:00Z", "start_time": "2027-01-02T00:00:00Z",
        "end_time": "2027-01-07T00:00:00Z", "show_end_time": "2027-01-08T00:00:00Z")";
    const std::string goodBands = R"([{"minRankNo": 1, "maxRankNo": 1, "rewards": []}])";
    // Each case breaks one rule in an otherwise good entry: a notice after the start, an end after
    // the show end, a band from 4 to 3, an id given as a string, February 30, and a span of eight
    // days repeating every seven. The last is not an object at all. The second member is a piece
    // of the message expected for it.
    struct Case {
        std::string entry;
        std::string why;
    } cases[] = {
        {entry(R"("show_start_time": "2027-01-03T00:00:00Z", "start_time": "2027-01-02T00:00:00Z",
        "end_time": "2027-01-07T00:00:00Z", "show_end_time": "2027-01-08T00:00:00Z")",
               goodBands, "2"),
         "out of order"},
        {entry(R"("show_start_time": "2027-01-01T00:00:00Z", "start_time": "2027-01-02T00:00:00Z",
        "end_time": "2027-01-09T00:00:00Z", "show_end_time": "2027-01-08T00:00:00Z")",
               goodBands, "3"),
         "out of order"},
        {entry(good, R"([{"minRankNo": 4, "maxRankNo": 3, "rewards": []}])", "4"), "min is above"},
        {entry(good, goodBands, R"("5")"), "event_id"},
        {entry(R"("show_start_time": "2027-02-30T00:00:00Z", "start_time": "2027-03-02T00:00:00Z",
        "end_time": "2027-03-07T00:00:00Z", "show_end_time": "2027-03-08T00:00:00Z")",
               goodBands, "6"),
         "show_start_time"},
        {entry(R"("show_start_time": "2027-01-01T00:00:00Z", "start_time": "2027-01-02T00:00:00Z",
        "end_time": "2027-01-07T00:00:00Z", "show_end_time": "2027-01-09T00:00:00Z")",
               goodBands, "7"),
         "repeats before"},
        {"[]", "not an object"},
    };
    std::string list = "[";
    // The good entry comes first and the bad ones after it, so the test also shows that a bad
    // entry does not cost the others their place.
    list += entry(good, goodBands, "1");
    for (const Case& c : cases) {
        list += ", ";
        list += c.entry;
    }
    list += "]";
    std::vector<std::string> errors;
    std::vector<SeedEvent> events = ParseEventSeeds(list, errors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, 1);
    // One error per bad entry and in the order of the list, which is what lets errors[i] be
    // matched with cases[i]. The size is asserted first because both are indexed below.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(cases[i].why), std::string::npos) << errors[i];
    }
    // When the text as a whole is no list (empty, cut off, or a single object), there are no
    // events and one error for the file, not one per entry.
    for (const char* file : {"", "{", R"({"event_id": 1})"}) {
        errors.clear();
        EXPECT_TRUE(ParseEventSeeds(file, errors).empty()) << file;
        EXPECT_EQ(errors.size(), 1u) << file;
    }

    // The server names each left-out entry in its log.
    const fs::path dir = fs::temp_directory_path() / Numbered("hx-server-event-bad-", ::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Seeds bad;
    bad.events = ParseEventSeeds(list, bad.eventErrors);
    const TestDatabase database(dir);
    ServerOptions options;
    options.database = database.Location();
    options.logFile = dir / "server.log";
    options.threads = 2;
    // The server gets a pointer, so bad is declared outside the server's scope and outlives it.
    options.seeds = &bad;
    {
        // Starting must succeed in spite of the seven unusable entries. The server is gone again
        // before its log is read.
        GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
    }
    std::ifstream log(dir / "server.log");
    std::string line;
    std::size_t named = 0;
    while (std::getline(log, line)) {
        // Counts lines, not occurrences, so the total matches only if each left-out entry has a
        // line of its own.
        named += line.find("left out") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, std::size(cases));
    fs::remove_all(dir);
}

TEST_F(ServerEventTest, UploadsCountOnlyWhileTheEventRunsAndWithinBounds) {
    const std::string gold60(60, '9');
    const std::int64_t start = kT0 + kDay;
    const std::int64_t end = kT0 + 6 * kDay;
    // The accepted rows mark the limits: the first and the last second of the run, stages 0 and
    // 36, and a gold of 60 digits. The refused rows go just past them, with one second before or
    // after, stages -1 and 37 and 61 digits, or give a member a wrong type or leave it out.
    struct Case {
        std::int64_t at;
        std::string body;  // members besides the envelope
        int code;
    } cases[] = {
        {start, R"("event_id": 1, "event_stage": 0, "event_gold": "10")", 0},
        {end, R"("event_id": 1, "event_stage": 36, "event_gold": ")" + gold60 + "\"", 0},
        {start - 1, R"("event_id": 1, "event_stage": 1, "event_gold": "10")", 101},  // announced
        {end + 1, R"("event_id": 1, "event_stage": 1, "event_gold": "10")", 101},    // ended
        {start, R"("event_id": 99, "event_stage": 1, "event_gold": "10")", 101},     // unknown
        {start, R"("event_id": 1, "event_stage": 37, "event_gold": "10")", 101},
        {start, R"("event_id": 1, "event_stage": -1, "event_gold": "10")", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": ")" + gold60 + "9\"", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": "12a")", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": "-5")", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": "")", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": 10)", 101},  // a number
        {start, R"("event_id": "1", "event_stage": 1, "event_gold": "10")", 101},
        {start, R"("event_id": 1, "event_stage": 1.5, "event_gold": "10")", 101},
        {start, R"("event_id": 1, "event_stage": 1)", 101},
        {start, R"("event_stage": 1, "event_gold": "10")", 101},
        {start, R"("event_id": 1, "event_stage": 1, "event_gold": "10", "version": "x")", 101},
    };
    int n = 0;
    for (const Case& c : cases) {
        now = c.at;
        // A new player per case, so a position in the ranking can come only from this case's
        // upload.
        Account a = Player(++n);
        // The body is built as text because the cases include types and gaps that the Upload
        // helper cannot send.
        const std::string body =
            R"({"app_id": "2064", "user_id": ")" + a.id + "\", " + c.body + "}";
        EXPECT_EQ(client->Post("rank/setEventInfo", body, a.token).Code(), c.code) << c.body;
        // Back to the running phase, so that the ranking is read from the same instance whatever
        // time the upload was tried at.
        now = start;
        Reply rank = Rank(a);
        ASSERT_EQ(rank.Code(), 0);
        // A refused upload stores nothing.
        EXPECT_EQ(rank.Data()["total"]["mypos"] == -1, c.code != 0) << c.body;
    }
    // Bodies that are not JSON objects or too large.
    Account a = Player(100);
    // The token is valid and the last body has good event members, so its padding of 70,000
    // characters is what gets it refused.
    for (const std::string& body :
         {std::string("not json"), std::string("[1]"),
          R"({"app_id": "2064", "user_id": ")" + a.id +
              R"(", "event_id": 1, "event_stage": 1, "event_gold": "1", "pad": ")" +
              std::string(70000, 'x') + "\"}"}) {
        EXPECT_EQ(client->Post("rank/setEventInfo", body, a.token).Code(), 101);
    }
    EXPECT_EQ(Rank(a).Data()["total"]["mypos"], -1);
}

TEST_F(ServerEventTest, ALowerUploadNeverLowersTheStoredValues) {
    Account a = Player(1);
    // Stage and gold keep their highest values separately: stage 12 with gold 90 raises only the
    // stage, stage 3 with gold 1000 only the gold. Gold is compared as a number, since as text 90
    // would beat 500 and 1000 would lose to it. Leading zeros do not count, and the stored form
    // stays 1000.
    struct Step {
        int stage;
        std::string gold;
        int storedStage;
        std::string storedGold;
    } steps[] = {
        {10, "500", 10, "500"},  {5, "400", 10, "500"},      {12, "90", 12, "500"},
        {3, "1000", 12, "1000"}, {3, "0001000", 12, "1000"}, {0, "0", 12, "1000"},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(Upload(a, step.stage, step.gold).Code(), 0);
        const Document row = Rank(a).Data()["total"]["list"][0];
        EXPECT_EQ(row["event_stage"], step.storedStage) << step.gold;
        EXPECT_EQ(row["event_gold"], step.storedGold) << step.gold;
    }
}

TEST_F(ServerEventTest, TheTotalRankingIsTheTopHundredByGoldAsNumbersTiesByTheEarlierTime) {
    // Chosen so that sorting as text would fail (9 would come before 10 and 100) and so that one
    // value does not fit in 64 bits.
    struct Entry {
        int player;
        std::string gold;
    } entries[] = {
        {1, "9"}, {2, "10"}, {3, "99999999999999999999999999999"}, {4, "10"}, {5, "100"},
    };
    std::vector<Account> players;
    for (const Entry& e : entries) {
        players.push_back(Player(e.player));
        ASSERT_EQ(Upload(players.back(), 1, e.gold).Code(), 0);
        // Separate seconds give players 2 and 4, who both have 10, different times to break the
        // tie.
        ++now;
    }
    // Player 2 reached 10 before player 4; player 4 raising to 10 again changes nothing.
    ASSERT_EQ(Upload(players[3], 2, "10").Code(), 0);
    // By player number the order is 3, 5, 2, 4, 1. Player 4 stays behind player 2 although its
    // second upload raised the stage, because the tie is decided by when the gold was reached.
    const std::vector<std::string> order = {players[2].id, players[4].id, players[1].id,
                                            players[3].id, players[0].id};
    for (std::size_t i = 0; i < players.size(); ++i) {
        Reply reply = Rank(players[i]);
        ASSERT_EQ(reply.Code(), 0);
        EXPECT_EQ(Ids(reply.Data()["total"]), order);
        const auto pos = std::find(order.begin(), order.end(), players[i].id) - order.begin();
        EXPECT_EQ(reply.Data()["total"]["mypos"], pos);
    }
    const Document top = Rank(players[0]).Data()["total"]["list"][0];
    EXPECT_EQ(top["nickname"], "P3");
    EXPECT_EQ(top["avatar"], "avatar_icon_09");
    // The experience is answered as a string, although user/setInfo takes it as a number.
    EXPECT_TRUE(top["user_exp"].is_string());
    EXPECT_EQ(top["event_gold"], "99999999999999999999999999999");
    EXPECT_EQ(top["event_stage"], 1);

    // Over a hundred: the list stops at 100, positions go on.
    for (int n = 10; n < 110; ++n) {
        ASSERT_EQ(Upload(Player(n), 1, "50").Code(), 0);
    }
    Reply reply = Rank(players[0]);
    EXPECT_EQ(reply.Data()["total"]["list"].size(), 100u);
    // Two players are above 50, then come the hundred new ones at positions 2 to 101, players 2
    // and 4 at 102 and 103, and player 1 with 9 gold at 104.
    EXPECT_EQ(reply.Data()["total"]["mypos"], 104);
    // A player without a score has no position.
    EXPECT_EQ(Rank(Player(200)).Data()["total"]["mypos"], -1);
}

TEST_F(ServerEventTest, TheFriendRankingHoldsTheCallerAndTheNamedPlatformUids) {
    Account me = Player(1, "me");
    Account fa = Player(2, "fa");
    Account fb = Player(3, "fb");
    Account other = Player(4, "other");
    Account blank = Player(5, "");
    Account idle = Player(6, "idle");  // named, but without a score
    ASSERT_EQ(Upload(me, 3, "300").Code(), 0);
    ASSERT_EQ(Upload(fa, 3, "500").Code(), 0);
    ASSERT_EQ(Upload(fb, 3, "100").Code(), 0);
    ASSERT_EQ(Upload(other, 3, "900").Code(), 0);
    ASSERT_EQ(Upload(blank, 3, "800").Code(), 0);
    // In the first case fa has 500, the caller 300 and fb 100, so the caller is at position 1. The
    // player other has 900 but nobody names it, and a named player without a score gets no row. In
    // the last case the caller itself has no score, so the list shows only the friend and the
    // position is -1.
    struct Case {
        Account caller;
        Document friends;
        std::vector<std::string> ids;
        int mypos;
    } cases[] = {
        {me, {"fa", "fb", "", "idle", "nobody"}, {fa.id, me.id, fb.id}, 1},
        {me, Document::array(), {me.id}, 0},
        {fb, {"me", "fa"}, {fa.id, me.id, fb.id}, 2},
        {idle, {"me"}, {me.id}, -1},
    };
    for (const Case& c : cases) {
        Reply reply = Rank(c.caller, c.friends);
        ASSERT_EQ(reply.Code(), 0) << c.friends.dump();
        EXPECT_EQ(Ids(reply.Data()["friend"]), c.ids) << c.friends.dump();
        EXPECT_EQ(reply.Data()["friend"]["mypos"], c.mypos) << c.friends.dump();
    }
    // Malformed ranking requests.
    for (const std::string& members :
         {std::string(R"("event_id": 99)"), std::string(R"("event_id": "1")"),
          std::string(R"("friend_puids": [])"),
          std::string(R"("event_id": 1, "friend_puids": "fa")"),
          std::string(R"("event_id": 1, "friend_puids": [1])"),
          R"("event_id": 1, "friend_puids": [")" + std::string(129, 'x') + "\"]"}) {
        // The envelope and the token are good, so a refusal comes from the members under test. A
        // platform uid of 129 characters is already too long.
        const std::string body =
            R"({"app_id": "2064", "version": 1, "user_id": ")" + me.id + "\", " + members + "}";
        EXPECT_EQ(client->Post("rank/eventComplex", body, me.token).Code(), 101) << members;
    }
    // One request may not name 1001 friends. It is refused as a whole, not cut down to a shorter
    // list.
    Document many = Document::array();
    for (int i = 0; i < 1001; ++i) {
        many.push_back(Numbered("p", i));
    }
    EXPECT_EQ(Rank(me, many).Code(), 101);
}

// The event ranking generation grows with what an event ranking shows, and only then: other
// accounts' changes and uploads that raise nothing leave the event snapshots in use.
TEST_F(ServerEventTest, TheEventRankingGenerationFollowsWhatTheRankingsShow) {
    Account in = Player(1, "in");
    Account out = Player(2, "out");  // never uploads an event score
    ASSERT_EQ(Upload(in, 3, "500").Code(), 0);
    auto setInfo = [this](const Account& a, int exp) {
        return client->As(a, "user/setInfo",
                          {{"version", 1},
                           {"point", "0"},
                           {"user_level", 5},
                           {"user_exp", exp},
                           {"extra_data", ""},
                           {"gold", "1000"},
                           {"score", 1}});
    };
    // Sets the experience to 7 for both accounts beforehand, so that the later case with 7 is a
    // repetition and the one with 8 a real change.
    ASSERT_EQ(setInfo(in, 7).Code(), 0);
    ASSERT_EQ(setInfo(out, 7).Code(), 0);
    // The cases run in order and build on each other: the participant goes from stage 3 to 4, then
    // from gold 500 to 501, then to a new uid and to experience 8. The case that gives out its
    // first score has to stay last, because from then on that account is a participant too and its
    // changes would count.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool grows;
    } cases[] = {
        {"another account's login", [&] { Player(2, "out2"); }, false},
        {"another account's values", [&] { setInfo(out, 99); }, false},
        {"a new account", [&] { Player(3, "new"); }, false},
        {"the participant's login as before", [&] { Player(1, "in"); }, false},
        {"the participant's values, experience as before", [&] { setInfo(in, 7); }, false},
        {"an upload that raises nothing", [&] { Upload(in, 2, "400"); }, false},
        {"a raised stage", [&] { Upload(in, 4, "400"); }, true},
        {"a raised gold", [&] { Upload(in, 4, "501"); }, true},
        {"the participant's new platform uid", [&] { Player(1, "in2"); }, true},
        {"the participant's experience", [&] { setInfo(in, 8); }, true},
        {"a new participant", [&] { Upload(out, 0, "1"); }, true},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = server->Store().EventRankGeneration();
        c.change();
        // Tests only whether the generation grew, not by how much, so a change may raise it by
        // more than one.
        EXPECT_EQ(server->Store().EventRankGeneration() > before, c.grows) << c.what;
    }
    // A participant's new name is in the very next answer.
    Player(1, "in2");
    // An answer with the old name is given first, so a kept snapshot would show up as the old name
    // in the check below. The clock does not move in between.
    ASSERT_EQ(Rank(in).Code(), 0);
    const Document rename = {{"app_id", "2064"},
                             {"user_id", ""},
                             {"nickname", "Renamed"},
                             {"avatar", "avatar_icon_09"},
                             {"platform_uid", "in2"}};
    ASSERT_EQ(client->Post("user/login", rename, "", Key(1)).Code(), 0);
    // Read by the other account: the first row is the renamed player with 501 gold, and the caller
    // has 1.
    EXPECT_EQ(Rank(out).Data()["total"]["list"][0]["nickname"], "Renamed");
}

// The rankings come from a snapshot of the instance while nothing changed for a second of the
// server's clock, else from the store's exact reads: both give the same answer, and neither a
// stale one.
TEST_F(ServerEventTest, TheSnapshotAndTheStoresExactReadsGiveTheSameRankings) {
    Account a = Player(1, "a");
    Account b = Player(2, "b");
    Account twin1 = Player(3, "twin");
    Account twin2 = Player(4, "twin");  // two accounts of one platform uid
    Account blank = Player(5, "");
    Account idle = Player(6, "idle");  // named, but without a score
    Account big = Player(7, "big");
    Account low = Player(8, "low");
    ASSERT_EQ(Upload(a, 1, "300").Code(), 0);
    ASSERT_EQ(Upload(b, 2, "700").Code(), 0);
    ASSERT_EQ(Upload(twin1, 3, "500").Code(), 0);
    ASSERT_EQ(Upload(twin2, 4, "500").Code(), 0);  // the same gold, later
    ASSERT_EQ(Upload(blank, 5, "800").Code(), 0);
    ASSERT_EQ(Upload(big, 6, std::string(60, '9')).Code(), 0);
    // A hundred and one friends with the same gold, one more than a list shows, so that both the
    // friend list and the total list are cut at 100 rows.
    Document crowd = Document::array();
    for (int n = 0; n < 101; ++n) {
        ASSERT_EQ(Upload(Player(100 + n, Numbered("m", n)), 1, "2").Code(), 0);
        crowd.push_back(Numbered("m", n));
    }
    ASSERT_EQ(Upload(low, 1, "1").Code(), 0);
    // It has the lowest gold and the latest upload, so raising its stage changes the ranking
    // without moving the others. That lets the cases below expect fixed positions.
    Account bump = Player(9, "bump");  // last of all; its stage goes up to change the ranking
    int bumpStage = 0;
    ASSERT_EQ(Upload(bump, bumpStage, "1").Code(), 0);
    ASSERT_EQ(Rank(a).Code(), 0);  // the first snapshot
    // The total order is big, blank, b, twin1, twin2, a at positions 0 to 5, the crowd at 6 to
    // 106, low at 107 and bump at 108. In the first case b is named twice and the caller names
    // itself, yet each has one row, while the one uid twin brings two accounts. In the last case
    // low is at 101 of the friends, past the 100 rows listed.
    struct Case {
        Account caller;
        Document friends;
        std::vector<std::string> ids;  // the friends list; empty: not checked
        std::size_t rows;
        int mypos;
        int totalPos;
    } cases[] = {
        {a,
         {"b", "twin", "", "idle", "nobody", "a", "b", "blank"},
         {b.id, twin1.id, twin2.id, a.id},
         4,
         3,
         5},
        {idle, {"a", "twin"}, {twin1.id, twin2.id, a.id}, 3, -1, -1},
        {b, Document::array(), {b.id}, 1, 0, 2},
        {low, crowd, {}, 100, 101, 107},
    };
    for (const Case& c : cases) {
        // A committed change of the ranking in the same second: the exact reads.
        ASSERT_EQ(Upload(bump, ++bumpStage, "1").Code(), 0);
        Reply exact = Rank(c.caller, c.friends);
        // A second later the snapshot is made anew and serves.
        ++now;
        // The increment just above is what lets the snapshot be used; without it both answers
        // would come from the exact reads and the comparison would prove nothing.
        Reply snapshot = Rank(c.caller, c.friends);
        ASSERT_EQ(exact.Code(), 0);
        ASSERT_EQ(snapshot.Code(), 0);
        // Compares the whole answer, the total ranking as well as the friend ranking, so any field
        // that differs between the two ways of reading shows up.
        EXPECT_EQ(exact.Data(), snapshot.Data()) << c.friends.dump();
        const Document& friends = snapshot.Data()["friend"];
        EXPECT_EQ(friends["list"].size(), c.rows) << c.friends.dump();
        if (!c.ids.empty()) {
            EXPECT_EQ(Ids(friends), c.ids) << c.friends.dump();
        }
        EXPECT_EQ(friends["mypos"], c.mypos) << c.friends.dump();
        EXPECT_EQ(snapshot.Data()["total"]["mypos"], c.totalPos) << c.friends.dump();
        EXPECT_EQ(snapshot.Data()["total"]["list"].size(), 100u);
    }
    // A raise in the same second as the last snapshot is in the very next answer.
    ASSERT_EQ(Upload(a, 1, std::string(60, '9')).Code(), 0);
    // The raise ties a with big on 60 nines. Since big had them first, a comes second in the total
    // list, and it leads b among the friends.
    const Document top = Rank(b, Document::array({"a"})).Data();
    EXPECT_EQ(Ids(top["total"])[1], a.id);
    EXPECT_EQ(Ids(top["friend"]), (std::vector<std::string>{a.id, b.id}));
    ++now;
    EXPECT_EQ(Rank(b, Document::array({"a"})).Data(), top);
}

TEST_F(ServerEventTest, EndedEventsAreSettledOnceAndDeliveredUntilTheirShowEnd) {
    std::vector<Account> players;
    // As numbers the order is 900, 300, 70, 6, 5, so by index the players rank 1, 2, 0, 4, 3. This
    // differs from the order of the uploads, so ranks handed out by arrival would be caught.
    const std::string golds[] = {"70", "900", "300", "5", "6"};
    for (int i = 0; i < 5; ++i) {
        players.push_back(Player(i + 1));
        ASSERT_EQ(Upload(players.back(), i, golds[i]).Code(), 0);
    }
    Account absent = Player(9);
    // Running: nothing settled yet.
    EXPECT_EQ(List(players[0]).Data()["receive_rank_reward"], Document::array());

    const std::int64_t end = kT0 + 6 * kDay;
    // The end itself still belongs to the run, so this is the first second in which the event can
    // be settled.
    now = end + 1;
    // Days on: new logins, as tokens unused that long have expired.
    for (int i = 0; i < 5; ++i) {
        players[static_cast<std::size_t>(i)] = Player(i + 1);
    }
    absent = Player(9);
    // With 100000 gold this player would have won; the cases below still expect it at rank 5.
    EXPECT_EQ(Upload(players[3], 9, "100000").Code(), 101);  // too late: not counted
    // Ranks 2 and 3 share the band that starts at 2, and ranks 4 and 5 the open one that starts at
    // 4, which has a single reward. So minRankNo is the start of the band, not the player's rank.
    struct Case {
        std::size_t player;
        int rank;
        int minRankNo;
        std::size_t rewards;
    } cases[] = {{1, 1, 1, 2}, {2, 2, 2, 2}, {0, 3, 2, 2}, {4, 4, 4, 1}, {3, 5, 4, 1}};
    // The second round runs against a restarted server and expects the same ranks, which also
    // shows that a settlement is not used up by being listed once.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            Reply reply = List(players[c.player]);
            ASSERT_EQ(reply.Code(), 0);
            const Document& settled = reply.Data()["receive_rank_reward"];
            ASSERT_EQ(settled.size(), 1u) << c.player;
            EXPECT_EQ(settled[0]["event_id"], 1);
            EXPECT_EQ(settled[0]["start_time"], (kT0 + kDay) * 1000);
            EXPECT_EQ(settled[0]["rank"], c.rank) << c.player;
            EXPECT_EQ(settled[0]["rank_reward"]["minRankNo"], c.minRankNo) << c.player;
            EXPECT_EQ(settled[0]["rank_reward"]["rewards"].size(), c.rewards);
        }
        // A player without a score is not settled, even though the last band has no upper limit.
        EXPECT_EQ(List(absent).Data()["receive_rank_reward"], Document::array());
        Restart();  // the settlement is stored, and never made again
        for (int i = 0; i < 5; ++i) {
            players[static_cast<std::size_t>(i)] = Player(i + 1);  // tokens do not outlive it
        }
        absent = Player(9);
    }
    // Called directly after two rounds and two restarts: nothing is left to settle.
    EXPECT_EQ(server->Store().SettleEvents(now * 1000), 0);
    // Past the show end it is no longer delivered.
    now = kT0 + 7 * kDay + 1;
    // The winner's settlement is still stored, but one second past the show end the list leaves it
    // out.
    EXPECT_EQ(List(players[1]).Data()["receive_rank_reward"], Document::array());
}

// The event list as the client reads it, byte for byte: the instance shown with its rewards as
// the schedule writes them, and after the end the caller's settlement with its band.
TEST_F(ServerEventTest, TheEventListKeepsItsExactText) {
    // The instance starting at the time (seconds) as listed.
    const auto instance = [](std::int64_t start) {
        // Milliseconds of the start moved by whole days, so -1 gives the notice, 5 the end and 6
        // the show end.
        const auto ms = [start](std::int64_t days) {
            return std::to_string((start + days * kDay) * 1000);
        };
        // The comparison is on raw text, so the order of the members, the missing spaces and the
        // 1.0 of the ratios all count. A change to the test schedule's rewards has to be repeated
        // here.
        return R"({"event_id":1,"type":1,"event_title":"Event_Title_1110","show_start_time":)" +
               ms(-1) + R"(,"start_time":)" + ms(0) + R"(,"end_time":)" + ms(5) +
               R"(,"show_end_time":)" + ms(6) +
               R"(,"related_id":1110,"reward":{"settings":{"buy_ratio":1.0,"build_ratio":1.0},)"
               R"("mission_rewards":[]},"rank_reward":[{"minRankNo":1,"maxRankNo":1,)"
               R"("rewards":[{"id":2,"num":500},{"id":201,"num":1}]},{"minRankNo":2,"maxRankNo":3,)"
               R"("rewards":[{"id":2,"num":300},{"id":202,"num":1}]},{"minRankNo":4,"maxRankNo":-1,)"
               R"("rewards":[{"id":2,"num":20}]}]})";
    };
    const auto list = [](const std::string& events, const std::string& settled) {
        return R"({"code":0,"msg":"ok","data":{"event_list":[)" + events +
               R"(],"receive_rank_reward":[)" + settled + "]}}";
    };
    Account a = Player(1);
    Account b = Player(2);
    // Nothing has ended yet, and the settlements are an empty array rather than a missing member.
    EXPECT_EQ(List(a).text, list(instance(kT0 + kDay), ""));
    ASSERT_EQ(Upload(a, 3, "700").Code(), 0);
    ASSERT_EQ(Upload(b, 4, "900").Code(), 0);
    now = kT0 + 6 * kDay + 1;
    a = Player(1);
    // Player 1 has 700 against 900 and so gets rank 2 and the band 2 to 3. The start time is
    // (1,800,000,000 + 86,400) * 1000, the same instance as in the event list.
    EXPECT_EQ(List(a).text,
              list(instance(kT0 + kDay),
                   R"({"event_id":1,"start_time":1800086400000,"rank":2,"rank_reward":)"
                   R"({"minRankNo":2,"maxRankNo":3,"rewards":[{"id":2,"num":300},)"
                   R"({"id":202,"num":1}]}})"));
    // A week on: the next instance announced, the ended one shown no more.
    now = kT0 + 7 * kDay + 1;
    a = Player(1);
    // The settlement disappears together with its instance, and the next start is seven days after
    // the first, at kT0 + 8 days.
    EXPECT_EQ(List(a).text, list(instance(kT0 + 8 * kDay), ""));
}

}  // namespace
}  // namespace hx::server::testing
