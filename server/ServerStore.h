// The game server's state: accounts (keyed by the hash of each install's key) and their login
// tokens, ranking values, invitations, forced rewards waiting for the next login, the A/B and
// global configuration, timed events (their instances, the players' event scores and the
// settlements of ended events), social play and the error reports of the data host.
// Kept in SQLite (one file, one process: the embedded default) or PostgreSQL (one database,
// any number of server processes), behind StoreBackend; the rules and the SQL are the same.
// Every write is one transaction that checks before it writes, so concurrent requests never see
// or leave half a change, and a request is answered once its write is durable.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/ServerSeeds.h"
#include "server/SqlConnection.h"
#include "server/StoreBackend.h"

namespace hx::server {

struct UserProfile {
    std::int64_t id = 0;
    std::string nickname;
    std::string avatar;
    std::string platform;
    std::string platformUid;
    std::int64_t level = 0;
    std::int64_t exp = 0;
    std::optional<std::string> gold;  // unranked while empty
    std::string point;
    std::string score;
    std::string extraData;
};

// What a login may change of the profile.
struct LoginProfile {
    std::string nickname;  // "" keeps the stored name
    // The name of an account that has none yet and sends none.
    std::string defaultNickname;
    std::string avatar;
    std::string platform;
    std::string platformUid;
    std::string deviceId;
};

struct ForcedReward {
    std::string productId;
    std::string value;
    std::string type;
    // The grant's own id (the row's), handed out with it; 0 before it is stored.
    std::int64_t id = 0;
};

struct LoginResult {
    UserProfile user;
    std::vector<ForcedReward> rewards;  // handed out by this login only
    bool created = false;
    // An install key without an account found the player's account by its device id (a random
    // secret of the install, which no reply shows) and platform id; the key is now that
    // account's.
    bool recovered = false;
};

struct RankValues {
    std::string point;
    std::int64_t level = 0;
    std::int64_t exp = 0;
    std::string extraData;
    std::string gold;  // plain digits without leading zeros
    std::string score;
};

struct RankPage {
    std::vector<UserProfile> rows;  // best first
    std::int64_t myPos = -1;        // 0-based; -1 while the caller has no ranked gold
};

struct AbEntry {
    std::string cfgId;
    std::string config;  // JSON object text
    std::optional<std::string> userType;
};

struct ErrorReport {
    std::optional<std::int64_t> userId;  // only when the sender's token named it
    std::string eventId;
    std::string value;
    std::int64_t time = 0;
    std::int64_t userLevel = 0;
    std::string gold;
    std::int64_t diamond = 0;
    std::int64_t point = 0;
    std::string version;
};

struct EventRow {
    std::int64_t eventId = 0;
    std::int64_t type = 0;
    std::string title;
    std::int64_t showStartTime = 0;  // milliseconds since the Unix epoch
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t showEndTime = 0;
    std::int64_t relatedId = 0;
    std::string reward;      // JSON text
    std::string rankReward;  // JSON text
    bool operator==(const EventRow&) const = default;
};

// One player's score in one event instance, with the profile the ranking shows.
struct EventScore {
    UserProfile user;
    std::int64_t stage = 0;
    std::string gold;  // plain digits without leading zeros
};

struct EventRankPage {
    std::vector<EventScore> rows;  // best first: gold as numbers, then the earlier gold
    std::int64_t myPos = -1;       // 0-based; -1 while the caller has no score
};

// A participant's place in an ended event and the band it earned.
struct EventSettlement {
    std::int64_t eventId = 0;
    std::int64_t startTime = 0;             // milliseconds
    std::int64_t rank = 0;                  // 1-based
    std::optional<std::string> rankReward;  // JSON object text of the band; none without one
};

enum class EventScoreOutcome { Raised, Unchanged, NotRunning };

enum class InviteOutcome { Added, AlreadySame, NoInviter, Refused };

// One farm or fish point of a player's shared island data.
struct SocialPoint {
    std::int64_t specialWorkerId = 0;
    std::int64_t index = 0;
    std::int64_t entityId = 0;
    std::int64_t startWorkingTime = 0;
    std::int64_t stolenCount = 0;
    std::int64_t wateringCount = 0;
};

// A player's shared island data: the newest house and its points.
struct SocialData {
    bool shared = false;  // false until the player's first upload
    std::int64_t houseId = -1;
    std::string nickname;
    std::string gold = "0";
    std::int64_t userLevel = 0;
    std::vector<SocialPoint> farm;
    std::vector<SocialPoint> fish;
};

enum class SocialPointKind { Farm = 0, Fish = 1 };

// One point of a steal request.
struct StealItem {
    SocialPointKind kind = SocialPointKind::Farm;
    std::int64_t houseId = 0;
    std::int64_t index = 0;
    std::string material;  // "gold" or "material"
    std::string num;       // digits, or ""
};

enum class SocialMessageType { Stole = 1, Watered = 2, Thanked = 3 };

// A message left on a player's island by another player.
struct SocialMessage {
    std::int64_t id = 0;
    std::int64_t type = 0;  // SocialMessageType
    std::int64_t actorId = 0;
    std::string nickname;  // the actor's
    std::string material;
    std::string num;
    std::int64_t thanksStatus = 0;  // 1 once answered
    std::int64_t time = 0;          // Unix seconds
};

// A share box a player offered its friends: its items (chest table ids) and the positions
// already taken (the sender's own pick among them), in position order.
struct SocialChest {
    std::int64_t chestId = 0;
    std::int64_t createdAt = 0;  // Unix seconds
    std::vector<std::int64_t> items;
    std::vector<std::int64_t> taken;
};

enum class ChestOutcome {
    Done,
    Repeated,    // the sender offers that chest already, or the chooser picked from it
    NoChest,     // no live chest of that id
    SlotTaken,   // the position is taken
    OutOfRange,  // the position is not one of the chest's
    DailyLimit,  // the sender offered kChestsPerDay chests this server day
};

enum class SocialOutcome {
    Done,
    Unchanged,       // a repeat that counts once
    NoPoint,         // a steal item naming no point of the target's shared data
    AlreadyStolen,   // the actor stole from that point this day
    StealFull,       // the point has been stolen from kMaxSteals times
    WateringFull,    // the actor watered kMaxWaterings other farms this day
    NoMessage,       // no such message from the target to the caller
    AlreadyAnswered  // the message was answered before
};

class ServerStore {
  public:
    // Reports kept at most; the oldest go first.
    static constexpr std::int64_t kMaxReports = 20000;
    // Reports one sender may send in a minute of the server's clock.
    static constexpr int kReportsPerMinute = 30;
    // The columns of a profile in the order ReadProfile reads them, each after `table` ("u."
    // or "").
    static std::string ProfileColumns(std::string_view table);

    // Opens the database (a "postgresql://" URL or a SQLite file, created when missing),
    // creates or migrates the schema and adds the seeds whose keys it does not hold yet (later
    // edits of the database are kept). Throws StoreError when the database cannot be used.
    ServerStore(const std::string& location, const Seeds& seeds);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // The database as logs may show it (no password).
    std::string Description() const { return backend_->Description(); }
    SqlDialect Dialect() const { return backend_->Dialect(); }

    // The account of the install key's hash (made when new) with the profile applied, and the
    // forced rewards still owed. A client that names the grants it has saved (`saved`, possibly
    // none) has those marked delivered and gets every other one again, until it names it; a
    // client that names none of this (nothing) has every reward marked delivered at once.
    LoginResult Login(const std::string& keyHash, const LoginProfile& profile, std::int64_t now,
                      const std::optional<std::vector<std::int64_t>>& saved = std::nullopt);
    bool UserExists(std::int64_t userId);
    std::optional<UserProfile> Profile(std::int64_t userId);
    void SetRankValues(std::int64_t userId, const RankValues& values);
    void SetAvatar(std::int64_t userId, const std::string& avatar);
    // The first `limit` ranked players and the caller's position.
    RankPage GlobalRank(std::int64_t userId, int limit);
    // The caller's position alone (-1 while unranked).
    std::int64_t RankPosition(std::int64_t userId);
    // Grows after every committed change of what the ranking shows (gold, level, name,
    // picture), in whichever process, so a cached ranking page can tell it is out of date.
    std::uint64_t RankGeneration() { return backend_->Generation(StoreBackend::Counter::Rank); }
    // Grows after every committed change of what an event ranking shows (a raised score; a
    // participant's name, picture, experience or platform uid), so a cached event ranking can
    // tell it is out of date; changes of other accounts leave it.
    std::uint64_t EventRankGeneration() {
        return backend_->Generation(StoreBackend::Counter::EventRank);
    }

    // Login tokens, kept by their hash. Adds the account's token used at `now`; the account
    // keeps its newest `keep` tokens. Every `sweepEvery`th token added drops every token
    // unused for `idleSeconds`.
    void AddLoginToken(std::int64_t userId, const std::string& tokenHash, std::int64_t now,
                       int keep, std::int64_t idleSeconds);
    // The account of a token used within `idleSeconds` before `now`; a use stored more than
    // `renewSeconds` ago is stored anew (so a token in use stays alive without a write per
    // request).
    std::optional<std::int64_t> TokenUser(const std::string& tokenHash, std::int64_t now,
                                          std::int64_t idleSeconds, std::int64_t renewSeconds);
    InviteOutcome Invite(std::int64_t userId, std::int64_t inviterId);
    std::vector<UserProfile> InvitedBy(std::int64_t userId);
    // The entries of the ids that have one, in the order asked.
    std::vector<AbEntry> AbTest(const std::vector<std::string>& cfgIds);
    // Key and JSON text of each global configuration value, by key.
    std::vector<std::pair<std::string, std::string>> GlobalConfig();
    // Keeps the report unless its sender (an account or an address) sent kReportsPerMinute in
    // the minute of `now` already; false when refused.
    bool AddReport(const ErrorReport& report, const std::string& sender, std::int64_t now);
    std::int64_t ReportCount();
    // Events announced at the time (show start <= now <= show end), by start time.
    std::vector<EventRow> Events(std::int64_t nowMs);
    void AddEvent(const EventRow& event);
    // Adds the instances of the seeded schedule around the time (the one shown now and the one
    // before it) that the database does not hold yet; held ones are kept as they are.
    void ScheduleEvents(std::int64_t nowMs);
    // The instance of the event that runs at the time (start <= now <= end).
    std::optional<EventRow> RunningEvent(std::int64_t eventId, std::int64_t nowMs);
    // The newest instance of the event shown at the time.
    std::optional<EventRow> ShownEvent(std::int64_t eventId, std::int64_t nowMs);
    // Raises the player's stage and gold in the instance to the given ones where they are
    // higher (a lower value never lowers a stored one); a raised gold takes the time `now` for
    // the order of equal golds. NotRunning (nothing stored) when the instance does not run at
    // `nowMs` or is settled.
    EventScoreOutcome SetEventScore(std::int64_t eventId, std::int64_t startTime,
                                    std::int64_t userId, std::int64_t stage,
                                    const std::string& gold, std::int64_t nowMs);
    // The first `limit` scores of the instance (every one when `limit` is below 0) and the
    // caller's position among all of them.
    EventRankPage EventRank(std::int64_t eventId, std::int64_t startTime, std::int64_t userId,
                            int limit);
    // The participants of the instance in ranking order.
    std::vector<std::int64_t> EventOrder(std::int64_t eventId, std::int64_t startTime);
    // The scores of the caller and of the players with one of the platform uids, in the same
    // order, the first `limit` of them, and the caller's position among them.
    EventRankPage EventFriendRank(std::int64_t eventId, std::int64_t startTime, std::int64_t userId,
                                  const std::vector<std::string>& platformUids, int limit);
    // Settles every instance whose end lies before the time and that is not settled yet: each
    // player with a score gets its 1-based place and the band holding it, once. Returns the
    // instances settled.
    int SettleEvents(std::int64_t nowMs);
    // The caller's settlements of instances still shown at the time.
    std::vector<EventSettlement> Settlements(std::int64_t userId, std::int64_t nowMs);
    void AddForcedReward(std::int64_t userId, const ForcedReward& reward);

    // Social play. Two players are friends when one invited the other.
    static constexpr std::int64_t kMaxSteals = 5;      // steals a point takes at most
    static constexpr std::int64_t kMaxWaterings = 3;   // farms one player waters a day
    static constexpr std::int64_t kMaxMessages = 200;  // messages kept per player
    bool AreFriends(std::int64_t a, std::int64_t b);
    // The player's friends as their ranking orders them: ranked gold as numbers, best first,
    // then the unranked; ties by account age. At most `limit` of them (all when below 0).
    std::vector<UserProfile> Friends(std::int64_t userId, int limit = -1);
    // Replaces the player's shared data. A point keeps its counts while its worker and start
    // time stay the same (uploaded counts are not taken); otherwise they start again at 0.
    void ShareSocialData(std::int64_t userId, const SocialData& data);
    // The player's profile and shared data in one read; with `friendOf`, only when the player
    // is that player's friend. Nothing when there is no such player (or friend).
    std::optional<std::pair<UserProfile, SocialData>> SocialProfile(
        std::int64_t userId, std::optional<std::int64_t> friendOf = std::nullopt);
    // The day is the server day (Unix seconds / 86400); every check is made before anything
    // is written, so a refused request stores nothing.
    SocialOutcome Steal(std::int64_t actorId, std::int64_t targetId,
                        const std::vector<StealItem>& items, std::int64_t day, std::int64_t now);
    SocialOutcome Water(std::int64_t actorId, std::int64_t targetId, std::int64_t day,
                        std::int64_t now);
    // Answers the caller's message `messageId` left by the target: thanks marks it answered and
    // leaves the target one "thanked" message; revenge only checks it.
    SocialOutcome Thank(std::int64_t userId, std::int64_t targetId, std::int64_t messageId,
                        std::int64_t now);
    SocialOutcome CheckMessage(std::int64_t userId, std::int64_t targetId, std::int64_t messageId);
    // Share boxes live this long after they were offered.
    static constexpr std::int64_t kChestSeconds = 86400;
    // Share boxes one sender offers in a server day at most (the game makes one, and three
    // more that day, then three a day).
    static constexpr std::int64_t kChestsPerDay = 4;
    // Offers the sender's chest with the sender's own pick at `index` (in range, checked by the
    // caller). Repeated while the sender offers a live chest of that id; DailyLimit when the
    // sender offered kChestsPerDay chests in the server day of `now` already.
    ChestOutcome ShareChest(std::int64_t ownerId, std::int64_t chestId,
                            const std::vector<std::int64_t>& items, std::int64_t index,
                            std::int64_t now);
    // Takes position `index` of the owner's live chest `chestId` for the picker, once per
    // picker and chest.
    ChestOutcome ChooseChest(std::int64_t pickerId, std::int64_t ownerId, std::int64_t chestId,
                             std::int64_t index, std::int64_t now);
    // The friend ranking in one read: the player and the first `friendLimit` of its friends
    // (in the order of Friends) that the filter keeps, each with its shared data; the player's
    // newest messages (at most `messageLimit`) and the farms it watered on the day; those
    // friends' chests live at `now`.
    struct SocialListing {
        std::vector<std::pair<UserProfile, SocialData>> rows;
        // Per friend's user id: its live chests the player has not picked from, oldest first.
        std::map<std::int64_t, std::vector<SocialChest>> chests;
        std::vector<SocialMessage> messages;
        std::int64_t waterings = 0;
    };
    SocialListing SocialList(std::int64_t userId,
                             const std::function<bool(const UserProfile&)>& keepFriend,
                             int friendLimit, std::int64_t day, int messageLimit, std::int64_t now);
    // The player's messages with ids above `afterId`, oldest first, at most `limit`.
    std::vector<SocialMessage> Messages(std::int64_t userId, std::int64_t afterId, int limit);
    // The player's newest messages, newest first, at most `limit`.
    std::vector<SocialMessage> NewestMessages(std::int64_t userId, int limit);

    // The calling thread's connection.
    SqlConnection& Connection() { return backend_->Connection(); }

  private:
    void AddSeeds(SqlConnection& db, const Seeds& seeds);
    // One write; the ranking's counter grows after it when it changed what the ranking shows,
    // and the event rankings' when `changesEventRanking` (asked once the work has run) says so.
    void RunWrite(const std::function<void(SqlConnection&)>& work, bool changesRanking,
                  StoreBackend::Isolation isolation = StoreBackend::Isolation::Serializable,
                  const std::function<bool()>& changesEventRanking = {});
    static UserProfile ReadProfile(const Statement& row, int first);
    // Writes the events: replacing held ones, or adding only those the database does not hold.
    void WriteEvents(const std::vector<EventRow>& events, bool replace);
    // Every event instance by start time, as read after the last committed event write.
    std::shared_ptr<const std::vector<EventRow>> EventRows();
    // The instance of the event with the latest start among those the condition holds for.
    std::optional<EventRow> NewestEvent(std::int64_t eventId,
                                        const std::function<bool(const EventRow&)>& when);

    std::unique_ptr<StoreBackend> backend_;
    std::vector<SeedEvent> schedule_;
    std::mutex scheduleMutex_;
    std::set<std::pair<std::int64_t, std::int64_t>> scheduled_;  // instances known held
    // The events table in memory (it changes only through WriteEvents, in any process), with
    // the counter it was read at.
    std::mutex eventsMutex_;
    std::shared_ptr<const std::vector<EventRow>> eventRows_;
    std::uint64_t eventRowsGeneration_ = 0;
    // The event instances known settled (a settlement stays): read from the database when an
    // instance that ended is not among them, and added to after each settlement, so an event
    // list settles and looks up settlements only when there may be some.
    bool MaySettle(const std::vector<EventRow>& rows, std::int64_t nowMs);
    bool MayHaveSettlements(const std::vector<EventRow>& rows, std::int64_t nowMs);
    std::mutex settledMutex_;
    bool settledRead_ = false;
    std::set<std::pair<std::int64_t, std::int64_t>> settled_;
    std::atomic<std::int64_t> reportInserts_{0};
    std::atomic<std::int64_t> tokensAdded_{0};
};

}  // namespace hx::server
