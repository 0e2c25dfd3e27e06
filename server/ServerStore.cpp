/*
 * Keeps accounts, login tokens, rankings, error reports and timed events in the database, with SQL
 * that serves both SQLite and PostgreSQL. Reads go through Connection(), most writes through
 * RunWrite, which after the work names the ranking counters that must move on so that older pages
 * count as stale. Events pass from the seed schedule through ScheduleEvents into `events`, collect
 * scores through SetEventScore and get their final places from SettleEvents, which Settlements
 * then hands to players. The event rows, the scheduled instances and the settled ones are also
 * held in memory, each behind its own mutex.
 */
#include "server/ServerStore.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/json/JsonText.h"
#include "server/ServerSchema.h"

namespace hx::server {

namespace {

// "No limit" for a LIMIT (SQLite takes -1 for it, PostgreSQL does not).
constexpr std::int64_t kNoLimit = INT64_MAX;

// A negative limit becomes the largest integer, while 0 stays 0 and gives no rows.
std::int64_t Limit(std::int64_t limit) {
    return limit < 0 ? kNoLimit : limit;
}

// The profiles of users (ReadProfile's columns).
const std::string kSelectProfile = "SELECT " + ServerStore::ProfileColumns("") + " FROM users ";

// An event score row: the profile, then stage and gold.
const std::string kSelectEventScore = "SELECT " + ServerStore::ProfileColumns("u.") +
                                      ", s.stage, s.gold, s.user_id FROM event_scores s JOIN "
                                      "users u ON u.id = s.user_id ";
// The ranking order of event scores.
constexpr const char* kEventOrder = "ORDER BY s.gold_len DESC, s.gold DESC, s.gold_at, s.gold_seq";

// ReadEvent below takes these columns by position, so a change of the list or its order has to be
// made in both places.
constexpr const char* kSelectEvent =
    "SELECT event_id, type, event_title, show_start_time, start_time, end_time, "
    "show_end_time, related_id, reward, rank_reward FROM events ";

// The four times are in milliseconds here, unlike those of SeedEvent, which are in seconds.
EventRow ReadEvent(const Statement& rows) {
    EventRow event;
    event.eventId = rows.Int(0);
    event.type = rows.Int(1);
    event.title = rows.Text(2);
    event.showStartTime = rows.Int(3);
    event.startTime = rows.Int(4);
    event.endTime = rows.Int(5);
    event.showEndTime = rows.Int(6);
    event.relatedId = rows.Int(7);
    event.reward = rows.Text(8);
    event.rankReward = rows.Text(9);
    return event;
}

// Writes one event instance: replacing a held one, or keeping it.
void WriteEvent(SqlConnection& db, const EventRow& event, bool replace) {
    // An instance is known by event id and start time together, so writing an event with another
    // start time adds a second instance instead of moving the first. Both texts number their ten
    // parameters alike, which lets one chain of binds serve either.
    db.Prepare(replace ? "INSERT INTO events(event_id, start_time, type, event_title, "
                         "show_start_time, end_time, show_end_time, related_id, reward, "
                         "rank_reward) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON "
                         "CONFLICT(event_id, start_time) DO UPDATE SET type = excluded.type, "
                         "event_title = excluded.event_title, show_start_time = "
                         "excluded.show_start_time, end_time = excluded.end_time, show_end_time = "
                         "excluded.show_end_time, related_id = excluded.related_id, reward = "
                         "excluded.reward, rank_reward = excluded.rank_reward"
                       : "INSERT INTO events(event_id, start_time, type, event_title, "
                         "show_start_time, end_time, show_end_time, related_id, reward, "
                         "rank_reward) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON "
                         "CONFLICT DO NOTHING")
        .Bind(1, event.eventId)
        .Bind(2, event.startTime)
        .Bind(3, event.type)
        .Bind(4, event.title)
        .Bind(5, event.showStartTime)
        .Bind(6, event.endTime)
        .Bind(7, event.showEndTime)
        .Bind(8, event.relatedId)
        .Bind(9, event.reward)
        .Bind(10, event.rankReward)
        .Run();
}

// What the event rankings show of an account (with the platform uid the friends ranking
// matches on), or nothing when it holds no event score.
// A device id as the game makes one: 32 hex digits from the secure random source. Shorter or
// made-up ids identify no one.
bool IsDeviceSecret(const std::string& iDeviceId) {
    // Upper-case A to F does not pass. A false answer bars only the recovery by device id in
    // Login; the login itself goes on and makes a new account if the key is unknown.
    return iDeviceId.size() == 32 && std::all_of(iDeviceId.begin(), iDeviceId.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Login and SetAvatar call this before and after their write and compare the two texts, so the
// event ranking counter moves only for a change that its pages show. The zero byte after each
// column keeps the borders visible: "ab", "c" and "a", "bc" give different texts.
std::optional<std::string> EventShownProfile(SqlConnection& db, std::int64_t userId) {
    Statement read = db.Prepare(
        "SELECT nickname, avatar, user_exp, platform_uid FROM users u WHERE id = ?1 AND EXISTS "
        "(SELECT 1 FROM event_scores s WHERE s.user_id = u.id)");
    read.Bind(1, userId);
    if (!read.Step()) {
        return std::nullopt;
    }
    std::string shown;
    for (int column = 0; column < 4; ++column) {
        shown.append(read.Text(column)).push_back('\0');
    }
    return shown;
}

// Whether decimal `a` is above `b` (both plain digits without leading zeros).
bool GoldAbove(const std::string& a, const std::string& b) {
    // With no leading zeros the longer number is the larger: "1000" is above "999" although it
    // sorts lower as text. At equal length text order is number order. Equal amounts give false.
    // The SQL orders by gold_len and then gold for the same reason.
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

// The band of the bands' JSON list that holds the 1-based place (maxRankNo -1: no upper end).
std::optional<std::string> BandOf(const engine::json::Document& bands, std::int64_t rank) {
    if (!bands.is_array()) {
        return std::nullopt;
    }
    // A band that lacks a proper min or max is passed over instead of stopping the settlement.
    // This matters because AddEvent writes rows whose bands have not been through the seed checks.
    for (const auto& band : bands) {
        if (!band.is_object() || !band.contains("minRankNo") || !band.contains("maxRankNo") ||
            !band["minRankNo"].is_number_integer() || !band["maxRankNo"].is_number_integer()) {
            continue;
        }
        const std::int64_t min = band["minRankNo"].get<std::int64_t>();
        const std::int64_t max = band["maxRankNo"].get<std::int64_t>();
        // The first match wins. With the bands 1 to 3 and 4 to -1, place 3 gets the first and
        // place 50 the second.
        if (rank >= min && (max == -1 || rank <= max)) {
            return engine::json::JsonText::Write(band);
        }
    }
    return std::nullopt;
}

}  // namespace

ServerStore::ServerStore(const std::string& location, const Seeds& seeds)
    : backend_(StoreBackend::Open(location)), schedule_(seeds.events) {
    // The seeds run inside the migration's transaction, after the tables exist, so a failure in
    // either leaves neither. The event schedule is only copied into memory here; ScheduleEvents
    // writes its rows later. Started() waits until all of this has succeeded.
    MigrateSchema(*backend_, backend_->Description(),
                  [&](SqlConnection& db) { AddSeeds(db, seeds); });
    backend_->Started();
}

ServerStore::~ServerStore() = default;

// Work passed here should set its captured results afresh at its start, as the callers do, so that
// a second run does not build on the first. `changesEventRanking` is a function because its answer
// is known only once the work has run.
void ServerStore::RunWrite(const std::function<void(SqlConnection&)>& work, bool changesRanking,
                           StoreBackend::Isolation isolation,
                           const std::function<bool()>& changesEventRanking) {
    // After the commit: a page read before it is seen as old.
    backend_->RunWrite(work, isolation, [&] {
        std::vector<StoreBackend::Counter> counters;
        if (changesRanking) {
            counters.push_back(StoreBackend::Counter::Rank);
        }
        // Callers that cannot touch the event rankings leave the function empty, and an empty
        // std::function must not be called.
        if (changesEventRanking && changesEventRanking()) {
            counters.push_back(StoreBackend::Counter::EventRank);
        }
        return counters;
    });
}

// Runs at every start of the server. ON CONFLICT DO NOTHING means that a value changed in the
// database survives the restart, that a new seed is added, and that an edited seed has no effect
// where its key is already held.
void ServerStore::AddSeeds(SqlConnection& db, const Seeds& seeds) {
    for (const SeedAbEntry& entry : seeds.abTest) {
        Statement insert = db.Prepare(
            "INSERT INTO abtest(cfg_id, config, user_type) VALUES (?1, ?2, ?3) ON CONFLICT DO "
            "NOTHING");
        insert.Bind(1, entry.cfgId).Bind(2, entry.config);
        if (entry.userType) {
            insert.Bind(3, *entry.userType);
        } else {
            insert.BindNull(3);
        }
        insert.Run();
    }
    for (const auto& [key, value] : seeds.global) {
        db.Prepare("INSERT INTO global_config(key, value) VALUES (?1, ?2) ON CONFLICT DO NOTHING")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    }
}

// `table` is a prefix with its dot: "u." gives "u.id, u.nickname, ...", and an empty one gives
// bare names. The order is fixed by the offsets in ReadProfile and by the list written out in
// EventFriendRank.
std::string ServerStore::ProfileColumns(std::string_view table) {
    std::string columns;
    for (const char* column : {"id", "nickname", "avatar", "platform", "platform_uid", "user_level",
                               "user_exp", "gold", "point", "score", "extra_data"}) {
        columns.append(columns.empty() ? "" : ", ").append(table).append(column);
    }
    return columns;
}

// `first` is the column of the id. The profile takes eleven columns, so with `first` 0 a query's
// own extra columns begin at 11.
UserProfile ServerStore::ReadProfile(const Statement& row, int first) {
    UserProfile user;
    user.id = row.Int(first);
    user.nickname = row.Text(first + 1);
    user.avatar = row.Text(first + 2);
    user.platform = row.Text(first + 3);
    user.platformUid = row.Text(first + 4);
    user.level = row.Int(first + 5);
    user.exp = row.Int(first + 6);
    // NULL means that the account has no gold value at all, which is not the same as "0":
    // GlobalRank leaves such accounts out and Friends puts them last.
    if (!row.IsNull(first + 7)) {
        user.gold = row.Text(first + 7);
    }
    user.point = row.Text(first + 8);
    user.score = row.Text(first + 9);
    user.extraData = row.Text(first + 10);
    return user;
}

// Finds the account by its key, else by its device, else creates it; then updates the profile,
// marks the saved grants, lists those still waiting and reads the account back. All of it is one
// transaction, so a failure leaves neither a new account nor a grant marked as delivered.
LoginResult ServerStore::Login(const std::string& keyHash, const LoginProfile& profile,
                               std::int64_t now,
                               const std::optional<std::vector<std::int64_t>>& saved) {
    LoginResult result;
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqlConnection& db) {
            // Without this reset a second run of the work would append the rewards to those of the
            // first.
            result = LoginResult();
            eventRowsChanged = false;
            // 0 stands for "no account yet" through the search, the recovery and the creation.
            std::int64_t id = 0;
            {
                Statement find = db.Prepare("SELECT id FROM users WHERE key_hash = ?1");
                find.BindBlob(1, keyHash);
                if (find.Step()) {
                    id = find.Int(0);
                }
            }
            if (id == 0 && IsDeviceSecret(profile.deviceId)) {
                // A game that lost its install key: the one account of its device and
                // platform ids is its own.
                Statement same = db.Prepare(
                    "SELECT id FROM users WHERE device_id = ?1 AND platform_uid = ?2 LIMIT 2");
                same.Bind(1, profile.deviceId).Bind(2, profile.platformUid);
                std::int64_t found = 0;
                int matches = 0;
                // LIMIT 2 is enough to tell one match from several. With two matches it is unclear
                // which account is meant, so neither is taken and a new one is created.
                while (same.Step()) {
                    found = same.Int(0);
                    ++matches;
                }
                if (matches == 1) {
                    // The account moves to the new key, so the next login finds it directly by
                    // key_hash and skips this search.
                    db.Prepare("UPDATE users SET key_hash = ?2 WHERE id = ?1")
                        .Bind(1, found)
                        .BindBlob(2, keyHash)
                        .Run();
                    id = found;
                    result.recovered = true;
                }
            }
            // Must be read before the update below, which overwrites the avatar, the nickname and
            // the platform uid. A new account has no event scores and therefore nothing to
            // compare.
            const std::optional<std::string> shownBefore =
                id == 0 ? std::nullopt : EventShownProfile(db, id);
            if (id == 0) {
                Statement insert = db.Prepare(
                    "INSERT INTO users(key_hash, created_at, last_login) VALUES (?1, ?2, ?2) "
                    "RETURNING id");
                insert.BindBlob(1, keyHash).Bind(2, now);
                if (!insert.Step()) {
                    throw StoreError("login: the new account has no id");
                }
                id = insert.Int(0);
                result.created = true;
            }
            // The nickname is the first non-empty one of the name sent, the name held and the
            // default: sent "" with "Fox" held keeps "Fox", and with nothing held it takes the
            // default. The other columns are overwritten even by an empty text.
            db.Prepare(
                  "UPDATE users SET nickname = COALESCE(NULLIF(?2, ''), NULLIF(nickname, ''), ?8), "
                  "avatar = ?3, platform = ?4, platform_uid = ?5, device_id = ?6, last_login = ?7 "
                  "WHERE id = ?1")
                .Bind(1, id)
                .Bind(2, profile.nickname)
                .Bind(3, profile.avatar)
                .Bind(4, profile.platform)
                .Bind(5, profile.platformUid)
                .Bind(6, profile.deviceId)
                .Bind(7, now)
                .Bind(8, profile.defaultNickname)
                .Run();
            // An account without event scores gives an empty `shownBefore`, so the result is false
            // and the event ranking pages stay valid.
            eventRowsChanged = shownBefore && shownBefore != EventShownProfile(db, id);
            // The grants the client has saved are delivered; only this account's count.
            for (const std::int64_t grant : saved.value_or(std::vector<std::int64_t>{})) {
                // The test for NULL keeps the first delivery time when a client names the same
                // grant again.
                db.Prepare(
                      "UPDATE forced_rewards SET delivered_at = ?3 WHERE id = ?1 AND user_id = ?2 "
                      "AND delivered_at IS NULL")
                    .Bind(1, grant)
                    .Bind(2, id)
                    .Bind(3, now)
                    .Run();
            }
            {
                // Read after the saved grants are marked, so those are no longer in the list. A
                // client that does report its saved grants gets the same reward at each login
                // until it names the reward's id.
                Statement waiting = db.Prepare(
                    "SELECT product_id, value, type, id FROM forced_rewards "
                    "WHERE user_id = ?1 AND delivered_at IS NULL ORDER BY id");
                waiting.Bind(1, id);
                while (waiting.Step()) {
                    result.rewards.push_back(
                        {waiting.Text(0), waiting.Text(1), waiting.Text(2), waiting.Int(3)});
                }
            }
            // A client that does not say what it saved is trusted with every reward at once.
            if (!saved && !result.rewards.empty()) {
                // Has to follow the reading of the list, which would otherwise come back empty. An
                // empty `saved` list is not a missing one: it leaves every grant waiting.
                db.Prepare(
                      "UPDATE forced_rewards SET delivered_at = ?2 WHERE user_id = ?1 AND "
                      "delivered_at "
                      "IS NULL")
                    .Bind(1, id)
                    .Bind(2, now)
                    .Run();
            }
            {
                // Read last, so the result carries the nickname that the update settled on and not
                // the one the client sent.
                Statement read = db.Prepare(kSelectProfile + "WHERE id = ?1");
                read.Bind(1, id);
                if (!read.Step()) {
                    throw StoreError("login: the account vanished");
                }
                result.user = ReadProfile(read, 0);
            }
        },
        true, StoreBackend::Isolation::Serializable, [&] { return eventRowsChanged; });
    return result;
}

// Adding the token and trimming the player's older ones share a transaction, so the count per
// player holds after each login.
void ServerStore::AddLoginToken(std::int64_t userId, const std::string& tokenHash, std::int64_t now,
                                int keep, std::int64_t idleSeconds) {
    // Idle tokens are swept once every so many new ones, so the table stays about the size of
    // the accounts in use.
    const bool sweep = ++tokensAdded_ % 4096 == 0;
    RunWrite(
        [&](SqlConnection& db) {
            db.Prepare(
                  "INSERT INTO login_tokens(token_hash, user_id, last_use) VALUES (?1, ?2, ?3)")
                .BindBlob(1, tokenHash)
                .Bind(2, userId)
                .Bind(3, now)
                .Run();
            // The highest ids stay: with `keep` 3 and the ids 4, 7, 9 and 12, row 4 goes.
            db.Prepare(
                  "DELETE FROM login_tokens WHERE user_id = ?1 AND id NOT IN (SELECT id FROM "
                  "login_tokens WHERE user_id = ?1 ORDER BY id DESC LIMIT ?2)")
                .Bind(1, userId)
                .Bind(2, static_cast<std::int64_t>(keep))
                .Run();
            // The limit agrees with TokenUser: a token whose age is exactly `idleSeconds` is
            // refused there and deleted here. The decision to sweep is made before the write, so a
            // second run of the work does not change it.
            if (sweep) {
                db.Prepare("DELETE FROM login_tokens WHERE last_use <= ?1")
                    .Bind(1, now - idleSeconds)
                    .Run();
            }
        },
        false);
}

// An unknown token and an idle one both give nothing, so the caller cannot tell them apart.
std::optional<std::int64_t> ServerStore::TokenUser(const std::string& tokenHash, std::int64_t now,
                                                   std::int64_t idleSeconds,
                                                   std::int64_t renewSeconds) {
    std::int64_t userId = 0;
    std::int64_t lastUse = 0;
    {
        Statement find = Connection().Prepare(
            "SELECT user_id, last_use FROM login_tokens WHERE token_hash = ?1");
        find.BindBlob(1, tokenHash);
        if (!find.Step()) {
            return std::nullopt;
        }
        userId = find.Int(0);
        lastUse = find.Int(1);
    }
    if (now - lastUse >= idleSeconds) {
        return std::nullopt;
    }
    // Renewing only after `renewSeconds` spares a write on most requests. In return last_use can
    // lag behind the real last use by nearly that long, so a token may go idle that much sooner.
    // `renewSeconds` must be below `idleSeconds`, or the test above returns first and no token is
    // ever renewed.
    if (now - lastUse >= renewSeconds) {
        // The condition on last_use keeps a slower request with an older `now` from turning the
        // time back. No ranking depends on tokens, hence the empty counter list.
        backend_->WriteOne(
            "UPDATE login_tokens SET last_use = ?2 WHERE token_hash = ?1 AND last_use < ?2",
            [&](Statement& renew) { renew.BindBlob(1, tokenHash).Bind(2, now); }, {});
    }
    return userId;
}

bool ServerStore::UserExists(std::int64_t userId) {
    Statement find = Connection().Prepare("SELECT 1 FROM users WHERE id = ?1");
    find.Bind(1, userId);
    return find.Step();
}

std::optional<UserProfile> ServerStore::Profile(std::int64_t userId) {
    Statement find = Connection().Prepare(kSelectProfile + "WHERE id = ?1");
    find.Bind(1, userId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return ReadProfile(find, 0);
}

// Tries a single statement first and falls back to a transaction when the experience has changed.
// The gold must be plain digits without leading zeros, because its length is stored beside it as
// the first sort key.
void ServerStore::SetRankValues(std::int64_t userId, const RankValues& values) {
    // Shared by both statements below, so each number must mean the same in both. ?4 is a
    // condition in the first and a new value in the second.
    auto bind = [&](Statement& write) {
        write.Bind(1, userId)
            .Bind(2, values.point)
            .Bind(3, values.level)
            .Bind(4, values.exp)
            .Bind(5, values.extraData)
            .Bind(6, values.gold)
            .Bind(7, static_cast<std::int64_t>(values.gold.size()))
            .Bind(8, values.score);
    };
    // Of what the event rankings show, only the experience changes here. The usual upload
    // keeps it: one statement, a write of its own, which locks the player's row (one write of
    // it at a time; writes of other players go on beside it) and finds it unchanged there.
    if (backend_->WriteOne("UPDATE users SET point = ?2, user_level = ?3, extra_data = ?5, gold = "
                           "?6, gold_len = ?7, score = ?8 WHERE id = ?1 AND user_exp = ?4",
                           bind, {StoreBackend::Counter::Rank}) > 0) {
        return;
    }
    // No row changed above, so either the experience differs or there is no such player. This
    // write handles the first case, and its change count reveals the second.
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqlConnection& db) {
            eventRowsChanged = false;
            Statement write = db.Prepare(
                "UPDATE users SET point = ?2, user_level = ?3, user_exp = ?4, extra_data = ?5, "
                "gold = ?6, gold_len = ?7, score = ?8 WHERE id = ?1");
            bind(write);
            if (write.Change() == 0) {
                return;  // no such player
            }
            // A first event score waits for the row this write now holds, so whether the
            // player has one is read after it.
            Statement scored = db.Prepare("SELECT 1 FROM event_scores WHERE user_id = ?1 LIMIT 1");
            scored.Bind(1, userId);
            eventRowsChanged = scored.Step();
        },
        true, StoreBackend::Isolation::RowLocked, [&] { return eventRowsChanged; });
}

// Setting the avatar an account already has leaves the shown text the same, so the event ranking
// counter stays put. An unknown user changes no row and raises no error.
void ServerStore::SetAvatar(std::int64_t userId, const std::string& avatar) {
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqlConnection& db) {
            const std::optional<std::string> shownBefore = EventShownProfile(db, userId);
            db.Prepare("UPDATE users SET avatar = ?2 WHERE id = ?1")
                .Bind(1, userId)
                .Bind(2, avatar)
                .Run();
            eventRowsChanged = shownBefore && shownBefore != EventShownProfile(db, userId);
        },
        true, StoreBackend::Isolation::Serializable, [&] { return eventRowsChanged; });
}

// The page and the player's own position come from one read transaction, so a write in between
// cannot make them disagree.
RankPage ServerStore::GlobalRank(std::int64_t userId, int limit) {
    SqlConnection& db = Connection();
    RankPage page;
    ReadTransaction tx(db);
    {
        // Equal amounts are ordered by id, the lower first, which gives every row a definite
        // place.
        Statement rows =
            db.Prepare(kSelectProfile +
                       "WHERE gold IS NOT NULL ORDER BY gold_len DESC, gold DESC, id LIMIT ?1");
        rows.Bind(1, limit);
        while (rows.Step()) {
            page.rows.push_back(ReadProfile(rows, 0));
        }
    }
    // RankPosition takes its connection from Connection() too, and so reads inside the transaction
    // opened above.
    page.myPos = RankPosition(userId);
    return page;
}

// Counts the rows ahead, so the first place is 0; -1 means that the player is unknown or has no
// gold. Example: with 1000 (id 5), 999 (id 2) and 999 (id 8), player 8 has one longer number and
// one equal amount with a lower id ahead, which gives 2.
std::int64_t ServerStore::RankPosition(std::int64_t userId) {
    SqlConnection& db = Connection();
    Statement mine = db.Prepare("SELECT gold, gold_len FROM users WHERE id = ?1");
    mine.Bind(1, userId);
    if (!mine.Step() || mine.IsNull(0)) {
        return -1;
    }
    const std::string gold = mine.Text(0);
    const std::int64_t length = mine.Int(1);
    Statement ahead = db.Prepare(
        "SELECT COUNT(*) FROM users WHERE gold IS NOT NULL AND (gold_len > ?1 OR "
        "(gold_len = ?1 AND (gold > ?2 OR (gold = ?2 AND id < ?3))))");
    // The condition these values go into spells out the ORDER BY of GlobalRank. If one changes
    // without the other, the position no longer fits the page.
    ahead.Bind(1, length).Bind(2, gold).Bind(3, userId);
    return ahead.Step() ? ahead.Int(0) : -1;
}

// An inviter once set is not replaced. Repeating the same invite gives AlreadySame, and naming
// another inviter gives Refused.
InviteOutcome ServerStore::Invite(std::int64_t userId, std::int64_t inviterId) {
    InviteOutcome outcome = InviteOutcome::Refused;
    RunWrite(
        [&](SqlConnection& db) {
            // One statement sets the inviter only where the player has none yet: it locks the
            // player's row, so of two invites at once the second finds the first's inviter.
            {
                // The WHERE holds all the rules at once: no inviter yet, not the player's own id,
                // and an inviter that exists.
                Statement set = db.Prepare(
                    "UPDATE users SET inviter_id = ?2 WHERE id = ?1 AND inviter_id IS NULL AND "
                    "id <> ?2 AND EXISTS (SELECT 1 FROM users i WHERE i.id = ?2)");
                set.Bind(1, userId).Bind(2, inviterId);
                if (set.Change() > 0) {
                    outcome = InviteOutcome::Added;
                    return;
                }
            }
            // Not set: why.
            outcome = InviteOutcome::Refused;
            // Works out which rule failed. No such player, another inviter or an invite by oneself
            // is Refused. If the player exists, has no inviter and did not name themselves, the
            // only rule left is that the inviter does not exist, hence NoInviter.
            Statement find = db.Prepare("SELECT inviter_id FROM users WHERE id = ?1");
            find.Bind(1, userId);
            if (!find.Step()) {
                return;
            }
            if (!find.IsNull(0)) {
                outcome =
                    find.Int(0) == inviterId ? InviteOutcome::AlreadySame : InviteOutcome::Refused;
            } else if (inviterId != userId) {
                outcome = InviteOutcome::NoInviter;
            }
        },
        false, StoreBackend::Isolation::RowLocked);
    return outcome;
}

// One direction only: those who named this account as their inviter. Friends adds the player's own
// inviter.
std::vector<UserProfile> ServerStore::InvitedBy(std::int64_t userId) {
    std::vector<UserProfile> friends;
    Statement rows = Connection().Prepare(kSelectProfile + "WHERE inviter_id = ?1 ORDER BY id");
    rows.Bind(1, userId);
    while (rows.Step()) {
        friends.push_back(ReadProfile(rows, 0));
    }
    return friends;
}

// "gold IS NULL" sorts false before true, so accounts without gold come last. A player without an
// inviter makes the inner SELECT yield NULL, which matches no id, so the list is then just the
// invited ones.
std::vector<UserProfile> ServerStore::Friends(std::int64_t userId, int limit) {
    std::vector<UserProfile> friends;
    Statement rows = Connection().Prepare(
        kSelectProfile +
        "WHERE id <> ?1 AND (inviter_id = ?1 OR id = (SELECT inviter_id FROM users WHERE id = "
        "?1)) ORDER BY gold IS NULL, gold_len DESC, gold DESC, id LIMIT ?2");
    rows.Bind(1, userId).Bind(2, Limit(limit));
    while (rows.Step()) {
        friends.push_back(ReadProfile(rows, 0));
    }
    return friends;
}

// The answers follow the order of the request. Ids that are not in the table are left out, so the
// result can be shorter than the request and must be matched by id and not by position.
std::vector<AbEntry> ServerStore::AbTest(const std::vector<std::string>& cfgIds) {
    std::vector<AbEntry> entries;
    SqlConnection& db = Connection();
    ReadTransaction tx(db);
    for (const std::string& id : cfgIds) {
        Statement find = db.Prepare("SELECT config, user_type FROM abtest WHERE cfg_id = ?1");
        find.Bind(1, id);
        if (find.Step()) {
            AbEntry entry{id, find.Text(0), std::nullopt};
            if (!find.IsNull(1)) {
                entry.userType = find.Text(1);
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::vector<std::pair<std::string, std::string>> ServerStore::GlobalConfig() {
    std::vector<std::pair<std::string, std::string>> values;
    Statement rows = Connection().Prepare("SELECT key, value FROM global_config ORDER BY key");
    while (rows.Step()) {
        values.emplace_back(rows.Text(0), rows.Text(1));
    }
    return values;
}

// Counts the sender's report first and stores it only if it is within the limit. The false
// returned for a refused report is no error: the raised count is still committed.
bool ServerStore::AddReport(const ErrorReport& report, const std::string& sender,
                            std::int64_t now) {
    bool kept = false;
    RunWrite(
        [&](SqlConnection& db) {
            const std::int64_t minute = now / 60;
            // The sender's count in this minute, this report included.
            std::int64_t sent = 0;
            {
                // Each sender has one row, which restarts at 1 when the minute changes. The
                // minutes are fixed windows: second 119 belongs to minute 1 and second 120 to
                // minute 2, so a sender may begin anew one second later.
                Statement count = db.Prepare(
                    "INSERT INTO report_senders(sender, minute, count) VALUES (?1, ?2, 1) ON "
                    "CONFLICT(sender) DO UPDATE SET count = CASE WHEN report_senders.minute = "
                    "excluded.minute THEN report_senders.count + 1 ELSE 1 END, minute = "
                    "excluded.minute RETURNING count");
                count.Bind(1, sender).Bind(2, minute);
                sent = count.Step() ? count.Int(0) : 0;
            }
            // The report that reaches kReportsPerMinute is still kept; the next one in that minute
            // is not.
            kept = sent <= kReportsPerMinute;
            if (!kept) {
                return;
            }
            std::int64_t id = 0;
            {
                Statement insert = db.Prepare(
                    "INSERT INTO app_data(received_at, user_id, event_id, value, time, "
                    "user_level, gold, diamond, point, version) VALUES (?10, ?1, ?2, ?3, ?4, ?5, "
                    "?6, ?7, ?8, ?9) RETURNING id");
                // A report may come without an account, and its user_id is then NULL.
                if (report.userId) {
                    insert.Bind(1, *report.userId);
                } else {
                    insert.BindNull(1);
                }
                insert.Bind(2, report.eventId)
                    .Bind(3, report.value)
                    .Bind(4, report.time)
                    .Bind(5, report.userLevel)
                    .Bind(6, report.gold)
                    .Bind(7, report.diamond)
                    .Bind(8, report.point)
                    .Bind(9, report.version)
                    .Bind(10, now);
                id = insert.Step() ? insert.Int(0) : 0;
            }
            // Every hundredth report trims the table to the newest kMaxReports and forgets the
            // senders of minutes gone by.
            if (++reportInserts_ % 100 == 0) {
                // Works by id and not by a count: if kMaxReports were 1000, the report with id
                // 5000 would remove the ids up to 4000. Gaps in the ids leave fewer rows, and
                // between two trims the table may grow past the limit. The senders of the current
                // minute stay, because their counts are still in use.
                db.Prepare("DELETE FROM app_data WHERE id <= ?1").Bind(1, id - kMaxReports).Run();
                db.Prepare("DELETE FROM report_senders WHERE minute < ?1").Bind(1, minute).Run();
            }
        },
        false);
    return kept;
}

std::int64_t ServerStore::ReportCount() {
    Statement count = Connection().Prepare("SELECT COUNT(*) FROM app_data");
    return count.Step() ? count.Int(0) : 0;
}

// Serves the events from memory until the Events counter moves. Callers share one list that is not
// changed after it is built; a newer list replaces the pointer, and the old one lives on for
// whoever still holds it.
std::shared_ptr<const std::vector<EventRow>> ServerStore::EventRows() {
    const std::uint64_t generation = backend_->Generation(StoreBackend::Counter::Events);
    {
        std::lock_guard lock(eventsMutex_);
        if (eventRows_ && eventRowsGeneration_ == generation) {
            return eventRows_;
        }
    }
    // Read after the generation: a write committed meanwhile only makes the next call read again.
    auto rows = std::make_shared<std::vector<EventRow>>();
    // NewestEvent relies on this order by start time.
    Statement read =
        Connection().Prepare(std::string(kSelectEvent) + "ORDER BY start_time, event_id");
    while (read.Step()) {
        rows->push_back(ReadEvent(read));
    }
    std::lock_guard lock(eventsMutex_);
    // The mutex is not held during the read, so two callers may read at once. The comparison keeps
    // a slow reader of generation 5 from replacing the rows of generation 6; it still returns its
    // own rows.
    if (!eventRows_ || eventRowsGeneration_ < generation) {
        eventRows_ = rows;
        eventRowsGeneration_ = generation;
    }
    return rows;
}

// Writes all the rows in one transaction, so either all of them are kept or none. The Events
// counter is moved here by hand, because RunWrite reports only the two ranking counters.
void ServerStore::WriteEvents(const std::vector<EventRow>& events, bool replace) {
    try {
        RunWrite(
            [&](SqlConnection& db) {
                for (const EventRow& event : events) {
                    WriteEvent(db, event, replace);
                }
            },
            false);
    } catch (...) {
        // After an error it can be unknown whether the commit went through. Moving the counter
        // needlessly costs one more read, while leaving it could keep old rows in use. A
        // StoreError from this step is dropped so that the first error reaches the caller.
        try {
            backend_->Advance(StoreBackend::Counter::Events);  // it may have been committed
        } catch (const StoreError&) {
        }
        throw;
    }
    // After the commit: the rows read before it are seen as old, in every process.
    backend_->Advance(StoreBackend::Counter::Events);
}

std::vector<EventRow> ServerStore::Events(std::int64_t nowMs) {
    std::vector<EventRow> events;
    for (const EventRow& row : *EventRows()) {
        // Both ends count. The shown span is wider than the running one, so this includes events
        // that have not started yet and ones that are already over but still on show.
        if (row.showStartTime <= nowMs && row.showEndTime >= nowMs) {
            events.push_back(row);
        }
    }
    return events;
}

// Replaces an instance with the same id and start time, whereas ScheduleEvents leaves a held one
// as it is.
void ServerStore::AddEvent(const EventRow& event) {
    WriteEvents({event}, true);
}

// Makes sure that the schedule's current instances are in the table. It can be called often: once
// an instance is remembered in `scheduled_`, a call does no database work for it.
void ServerStore::ScheduleEvents(std::int64_t nowMs) {
    const std::int64_t now = nowMs / 1000;
    std::vector<EventRow> missing;
    {
        std::lock_guard lock(scheduleMutex_);
        for (const SeedEvent& seed : schedule_) {
            std::int64_t k = 0;
            if (seed.repeatSeconds > 0 && now > seed.showStartTime) {
                // The number of the period that `now` falls in. With a repeat of 604800 seconds
                // and 1500000 seconds since the first show, k is 2, so the instances 1 and 2 are
                // wanted, shifted by 604800 and 1209600. Before the first show k stays 0, which
                // enters the first instance ahead of time.
                k = (now - seed.showStartTime) / seed.repeatSeconds;
            }
            // The instance of now and the one before it (it may still wait for its settlement).
            for (std::int64_t i = k > 0 ? k - 1 : 0; i <= k; ++i) {
                const std::int64_t shift = i * seed.repeatSeconds;
                // The seed's times are in seconds and those of the table in milliseconds, hence
                // the factor 1000.
                EventRow row{seed.eventId,
                             seed.type,
                             seed.title,
                             (seed.showStartTime + shift) * 1000,
                             (seed.startTime + shift) * 1000,
                             (seed.endTime + shift) * 1000,
                             (seed.showEndTime + shift) * 1000,
                             seed.relatedId,
                             seed.reward,
                             seed.rankReward};
                // The instance is marked before it is written, so another thread calling at the
                // same time does not write it as well. If the write fails, the mark is taken back
                // below.
                if (scheduled_.emplace(row.eventId, row.startTime).second) {
                    missing.push_back(std::move(row));
                }
            }
        }
    }
    if (missing.empty()) {
        return;
    }
    try {
        // Without replacing, so an instance that is already in the table, perhaps changed through
        // AddEvent, stays as it is.
        WriteEvents(missing, false);
    } catch (...) {
        // The lock was let go for the write and has to be taken again to change `scheduled_`.
        std::lock_guard lock(scheduleMutex_);
        for (const EventRow& event : missing) {
            scheduled_.erase({event.eventId, event.startTime});  // tried again next time
        }
        throw;
    }
}

// Start and end both count as running, the same limits SetEventScore applies to a score.
std::optional<EventRow> ServerStore::RunningEvent(std::int64_t eventId, std::int64_t nowMs) {
    return NewestEvent(eventId, [nowMs](const EventRow& row) {
        return row.startTime <= nowMs && row.endTime >= nowMs;
    });
}

// Uses the wider shown span, so it also finds an event that is over but whose results are still on
// show.
std::optional<EventRow> ServerStore::ShownEvent(std::int64_t eventId, std::int64_t nowMs) {
    return NewestEvent(eventId, [nowMs](const EventRow& row) {
        return row.showStartTime <= nowMs && row.showEndTime >= nowMs;
    });
}

std::optional<EventRow> ServerStore::NewestEvent(std::int64_t eventId,
                                                 const std::function<bool(const EventRow&)>& when) {
    // Holding the pointer keeps the list alive through the loop even if another thread puts a
    // newer one in its place. The caller gets a copy of the row.
    const std::shared_ptr<const std::vector<EventRow>> rows = EventRows();
    // By start time: the last match is the newest.
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (row->eventId == eventId && when(*row)) {
            return *row;
        }
    }
    return std::nullopt;
}

// Stage and gold are each kept at their highest, independently of one another: a lower value is
// ignored, and raising either one gives Raised. The event must be running and unsettled, or
// nothing is written.
EventScoreOutcome ServerStore::SetEventScore(std::int64_t eventId, std::int64_t startTime,
                                             std::int64_t userId, std::int64_t stage,
                                             const std::string& gold, std::int64_t nowMs) {
    EventScoreOutcome outcome = EventScoreOutcome::NotRunning;
    RunWrite(
        [&](SqlConnection& db) {
            outcome = EventScoreOutcome::NotRunning;
            {
                // Checked in the write itself, so no score lands after the settlement.
                Statement running = db.Prepare(
                    "SELECT 1 FROM events e WHERE e.event_id = ?1 AND e.start_time = ?2 AND "
                    "e.start_time <= ?3 AND e.end_time >= ?3 AND NOT EXISTS (SELECT 1 FROM "
                    "event_settled d WHERE d.event_id = e.event_id AND d.start_time = "
                    "e.start_time)");
                // `nowMs` is compared with both ends of the event. Since SettleEvents takes only
                // events whose end is before its time, a score in the last millisecond still
                // counts.
                running.Bind(1, eventId).Bind(2, startTime).Bind(3, nowMs);
                if (!running.Step()) {
                    return;
                }
            }
            std::optional<std::pair<std::int64_t, std::string>> held;
            {
                Statement find = db.Prepare(
                    "SELECT stage, gold FROM event_scores WHERE event_id = ?1 AND start_time = "
                    "?2 AND user_id = ?3");
                find.Bind(1, eventId).Bind(2, startTime).Bind(3, userId);
                if (find.Step()) {
                    held.emplace(find.Int(0), find.Text(1));
                }
            }
            if (!held) {
                if (db.Dialect() == SqlDialect::Postgres) {
                    // The player's first score waits for a write of the player's row under way
                    // (which reads whether there is a score once it holds the row).
                    db.Prepare("SELECT 1 FROM users WHERE id = ?1 FOR UPDATE")
                        .Bind(1, userId)
                        .Run();
                }
                // The number goes into gold_seq, the last key of the ranking order. It decides
                // between players who reach the same gold in the same millisecond.
                const std::int64_t order = backend_->NextGoldOrder(db);
                db.Prepare(
                      "INSERT INTO event_scores(event_id, start_time, user_id, stage, gold, "
                      "gold_len, gold_at, gold_seq) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                    .Bind(1, eventId)
                    .Bind(2, startTime)
                    .Bind(3, userId)
                    .Bind(4, stage)
                    .Bind(5, gold)
                    .Bind(6, static_cast<std::int64_t>(gold.size()))
                    .Bind(7, nowMs)
                    .Bind(8, order)
                    .Run();
                outcome = EventScoreOutcome::Raised;
                return;
            }
            outcome = EventScoreOutcome::Unchanged;
            // gold_at and gold_seq stay untouched, and the stage is no part of the ranking order,
            // so a higher stage alone does not move the player.
            if (stage > held->first) {
                db.Prepare(
                      "UPDATE event_scores SET stage = ?4 WHERE event_id = ?1 AND start_time = ?2 "
                      "AND user_id = ?3")
                    .Bind(1, eventId)
                    .Bind(2, startTime)
                    .Bind(3, userId)
                    .Bind(4, stage)
                    .Run();
                outcome = EventScoreOutcome::Raised;
            }
            // Only a strictly higher amount is written. With "950" held, "1000" is taken because
            // it is longer, while a second "950" changes nothing and keeps its earlier time, so
            // whoever reached an amount first stays ahead.
            if (GoldAbove(gold, held->second)) {
                const std::int64_t order = backend_->NextGoldOrder(db);
                db.Prepare(
                      "UPDATE event_scores SET gold = ?4, gold_len = ?5, gold_at = ?6, gold_seq = "
                      "?7 WHERE event_id = ?1 AND start_time = ?2 AND user_id = ?3")
                    .Bind(1, eventId)
                    .Bind(2, startTime)
                    .Bind(3, userId)
                    .Bind(4, gold)
                    .Bind(5, static_cast<std::int64_t>(gold.size()))
                    .Bind(6, nowMs)
                    .Bind(7, order)
                    .Run();
                outcome = EventScoreOutcome::Raised;
            }
        },
        true, StoreBackend::Isolation::Serializable,
        [&] { return outcome == EventScoreOutcome::Raised; });
    return outcome;
}

// Returns the top of the ranking and the player's own position, counted from 0, both from one read
// transaction. The player may be far below the rows returned.
EventRankPage ServerStore::EventRank(std::int64_t eventId, std::int64_t startTime,
                                     std::int64_t userId, int limit) {
    SqlConnection& db = Connection();
    EventRankPage page;
    ReadTransaction tx(db);
    {
        Statement rows =
            db.Prepare(kSelectEventScore + "WHERE s.event_id = ?1 AND s.start_time = ?2 " +
                       kEventOrder + " LIMIT ?3");
        rows.Bind(1, eventId).Bind(2, startTime).Bind(3, Limit(limit));
        while (rows.Step()) {
            // Columns 0 to 10 are the profile, 11 the stage and 12 the gold of this event, which
            // is separate from the profile's gold.
            page.rows.push_back({ReadProfile(rows, 0), rows.Int(11), rows.Text(12)});
        }
    }
    Statement mine = db.Prepare(
        "SELECT gold, gold_len, gold_at, gold_seq FROM event_scores WHERE event_id = ?1 AND "
        "start_time = ?2 AND user_id = ?3");
    mine.Bind(1, eventId).Bind(2, startTime).Bind(3, userId);
    // A player without a score in this event still gets the rows; the position keeps its initial
    // value.
    if (!mine.Step()) {
        return page;
    }
    const std::string gold = mine.Text(0);
    // The rows ahead as four ranges of the ranking index (an OR of them would scan the event).
    Statement ahead = db.Prepare(
        "SELECT (SELECT COUNT(*) FROM event_scores WHERE event_id = ?1 AND start_time = ?2 AND "
        "gold_len > ?3) + (SELECT COUNT(*) FROM event_scores WHERE event_id = ?1 AND start_time "
        "= ?2 AND gold_len = ?3 AND gold > ?4) + (SELECT COUNT(*) FROM event_scores WHERE "
        "event_id = ?1 AND start_time = ?2 AND gold_len = ?3 AND gold = ?4 AND gold_at < ?5) + "
        "(SELECT COUNT(*) FROM event_scores WHERE event_id = ?1 AND start_time = ?2 AND gold_len "
        "= ?3 AND gold = ?4 AND gold_at = ?5 AND gold_seq < ?6)");
    // The four counts exclude each other, so their sum is the position. For gold 500 reached at
    // time 10 with gold_seq 7, the scores 1000, 700, 500 at time 9 and 500 at time 10 with
    // gold_seq 6 add one each: the position is 4, the fifth place. The ranges must follow
    // kEventOrder key by key.
    ahead.Bind(1, eventId)
        .Bind(2, startTime)
        .Bind(3, mine.Int(1))
        .Bind(4, gold)
        .Bind(5, mine.Int(2))
        .Bind(6, mine.Int(3));
    if (ahead.Step()) {
        page.myPos = ahead.Int(0);
    }
    return page;
}

// Gives all the players of the instance, best first, in the same order as the ranking pages, so
// the places settled are the ones that were shown.
std::vector<std::int64_t> ServerStore::EventOrder(std::int64_t eventId, std::int64_t startTime) {
    std::vector<std::int64_t> order;
    Statement rows = Connection().Prepare(
        std::string("SELECT s.user_id FROM event_scores s WHERE s.event_id = ?1 AND s.start_time "
                    "= ?2 ") +
        kEventOrder);
    rows.Bind(1, eventId).Bind(2, startTime);
    while (rows.Step()) {
        order.push_back(rows.Int(0));
    }
    return order;
}

// Ranks the player among the named friends only, so the position is the place in this group and
// not in the whole event.
EventRankPage ServerStore::EventFriendRank(std::int64_t eventId, std::int64_t startTime,
                                           std::int64_t userId,
                                           const std::vector<std::string>& platformUids,
                                           int limit) {
    engine::json::Document uids = engine::json::Document::array();
    for (const std::string& uid : platformUids) {
        // Accounts without a platform uid hold an empty one, so an empty entry would not name
        // anybody; the query leaves such accounts out as well.
        if (!uid.empty()) {
            uids.push_back(uid);
        }
    }
    EventRankPage page;
    SqlConnection& db = Connection();
    const bool postgres = db.Dialect() == SqlDialect::Postgres;
    // The uids go in as one bound JSON list, read back by the database's JSON functions: data
    // only, never SQL. The named players drive the join (in SQLite a CROSS JOIN keeps that
    // order; PostgreSQL plans it so by itself), so only their scores are read.
    Statement rows = db.Prepare(
        std::string(
            "SELECT u.id, u.nickname, u.avatar, u.platform, u.platform_uid, u.user_level, "
            "u.user_exp, u.gold, u.point, u.score, u.extra_data, s.stage, s.gold, s.user_id FROM "
            "(SELECT ?3 AS id UNION SELECT id FROM users WHERE platform_uid <> '' AND "
            "platform_uid IN (") +
        (postgres ? "SELECT json_array_elements_text(CAST(?4 AS json))"
                  : "SELECT value FROM json_each(?4)") +
        ")) f" + (postgres ? " JOIN" : " CROSS JOIN") +
        " event_scores s ON s.event_id = ?1 AND s.start_time = ?2 AND s.user_id = f.id JOIN "
        "users u ON u.id = s.user_id " +
        kEventOrder);
    // ?3 puts the player in the list even when no friend is named, and UNION keeps them from
    // appearing twice when their own uid is among those sent. Friends without a score in this
    // instance drop out in the join.
    rows.Bind(1, eventId).Bind(2, startTime).Bind(3, userId).Bind(4, uids.dump());
    std::int64_t position = 0;
    while (rows.Step()) {
        if (rows.Int(13) == userId) {
            page.myPos = position;
        }
        // Past the limit the loop goes on only to find the player. With a limit of 2 and the
        // player in fifth place, the first two rows are kept, `myPos` becomes 4 and the loop ends
        // there.
        if (position < limit) {
            page.rows.push_back({ReadProfile(rows, 0), rows.Int(11), rows.Text(12)});
        } else if (page.myPos >= 0) {
            break;
        }
        ++position;
    }
    return page;
}

// A quick answer from memory. True means only that the database has to be asked: nothing has been
// read yet, or an event is over that this process does not know to be settled, though another one
// may have done it.
bool ServerStore::MaySettle(const std::vector<EventRow>& rows, std::int64_t nowMs) {
    std::lock_guard lock(settledMutex_);
    return !settledRead_ || std::any_of(rows.begin(), rows.end(), [&](const EventRow& row) {
        return row.endTime < nowMs && !settled_.contains({row.eventId, row.startTime});
    });
}

// `settled_` is filled by SettleEvents alone, so settlements made by another process are known
// here only after SettleEvents has run in this one. Before its first full run the answer is true
// and the database is asked.
bool ServerStore::MayHaveSettlements(const std::vector<EventRow>& rows, std::int64_t nowMs) {
    std::lock_guard lock(settledMutex_);
    return !settledRead_ || std::any_of(rows.begin(), rows.end(), [&](const EventRow& row) {
        return row.showEndTime >= nowMs && settled_.contains({row.eventId, row.startTime});
    });
}

// Gives each ended instance its final places, each instance in a transaction of its own, so an
// error in one does not undo those before it. Returns how many this call settled itself.
int ServerStore::SettleEvents(std::int64_t nowMs) {
    if (!MaySettle(*EventRows(), nowMs)) {
        return 0;  // every instance that ended is settled
    }
    std::set<std::pair<std::int64_t, std::int64_t>> settledNow;
    {
        Statement rows = Connection().Prepare("SELECT event_id, start_time FROM event_settled");
        while (rows.Step()) {
            settledNow.emplace(rows.Int(0), rows.Int(1));
        }
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> due;
    {
        // The end must lie strictly before `nowMs`, as a score is still accepted at the end time
        // itself. The list is only a first choice, and each entry is checked again inside its
        // write.
        Statement rows = Connection().Prepare(
            "SELECT e.event_id, e.start_time FROM events e WHERE e.end_time < ?1 AND NOT EXISTS "
            "(SELECT 1 FROM event_settled d WHERE d.event_id = e.event_id AND d.start_time = "
            "e.start_time) ORDER BY e.start_time");
        rows.Bind(1, nowMs);
        while (rows.Step()) {
            due.emplace_back(rows.Int(0), rows.Int(1));
        }
    }
    int settled = 0;
    for (const auto& [eventId, startTime] : due) {
        bool done = false;
        RunWrite(
            [&](SqlConnection& db) {
                done = false;
                std::string bandsText;
                {
                    // Checked again inside the write: two requests never settle one instance
                    // twice.
                    Statement open = db.Prepare(
                        "SELECT e.rank_reward FROM events e WHERE e.event_id = ?1 AND "
                        "e.start_time = ?2 AND NOT EXISTS (SELECT 1 FROM event_settled d WHERE "
                        "d.event_id = e.event_id AND d.start_time = e.start_time)");
                    open.Bind(1, eventId).Bind(2, startTime);
                    // Another request was quicker; nothing is written and `done` stays false.
                    if (!open.Step()) {
                        return;
                    }
                    bandsText = open.Text(0);
                }
                engine::json::Document bands;
                // Unreadable bands count as an empty list: the places are still recorded, without
                // rewards, and the event does not remain open for good.
                if (!engine::json::JsonText::Parse(bandsText, bands)) {
                    bands = engine::json::Document::array();
                }
                // Connection() is the writing thread's own: the order inside this transaction.
                const std::vector<std::int64_t> order = EventOrder(eventId, startTime);
                for (std::size_t i = 0; i < order.size(); ++i) {
                    const auto rank = static_cast<std::int64_t>(i) + 1;
                    Statement insert = db.Prepare(
                        "INSERT INTO event_settlements(user_id, event_id, start_time, rank, "
                        "rank_reward) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING");
                    insert.Bind(1, order[i]).Bind(2, eventId).Bind(3, startTime).Bind(4, rank);
                    // The band's text is copied into the player's row, so a later change of the
                    // event does not alter a reward that is already settled. Places outside all
                    // bands get NULL.
                    if (std::optional<std::string> band = BandOf(bands, rank)) {
                        insert.Bind(5, *band);
                    } else {
                        insert.BindNull(5);
                    }
                    insert.Run();
                }
                // Written in the same transaction as the places, and also for an event without any
                // scores. From then on this row makes SetEventScore refuse scores and later
                // settlements skip the instance.
                db.Prepare(
                      "INSERT INTO event_settled(event_id, start_time, settled_at) VALUES (?1, "
                      "?2, ?3)")
                    .Bind(1, eventId)
                    .Bind(2, startTime)
                    .Bind(3, nowMs)
                    .Run();
                done = true;
            },
            false);
        settled += done ? 1 : 0;
        // Remembered even when `done` is false, because the instance is then settled too; only the
        // returned count leaves it out.
        settledNow.emplace(eventId, startTime);  // by this write or by another one before it
    }
    // The lock is taken only now, so that the database work above does not hold up the quick
    // checks. If a write throws, this point is not reached and the next call reads everything
    // again.
    std::lock_guard lock(settledMutex_);
    settled_.merge(settledNow);
    settledRead_ = true;
    return settled;
}

// Nothing is marked as delivered: a player gets the same settlements on every call until the
// event's shown time has passed, the last millisecond included.
std::vector<EventSettlement> ServerStore::Settlements(std::int64_t userId, std::int64_t nowMs) {
    std::vector<EventSettlement> settlements;
    if (!MayHaveSettlements(*EventRows(), nowMs)) {
        return settlements;  // no instance shown at the time is settled
    }
    Statement rows = Connection().Prepare(
        "SELECT t.event_id, t.start_time, t.rank, t.rank_reward FROM event_settlements t JOIN "
        "events e ON e.event_id = t.event_id AND e.start_time = t.start_time WHERE t.user_id = "
        "?1 AND e.show_end_time >= ?2 ORDER BY t.start_time, t.event_id");
    rows.Bind(1, userId).Bind(2, nowMs);
    while (rows.Step()) {
        EventSettlement settlement{rows.Int(0), rows.Int(1), rows.Int(2), std::nullopt};
        // Without a band the player still gets the place, and the reward stays empty.
        if (!rows.IsNull(3)) {
            settlement.rankReward = rows.Text(3);
        }
        settlements.push_back(std::move(settlement));
    }
    return settlements;
}

// The row is written without a delivery time, which is what Login looks for: the reward goes out
// with the player's next login. Adding the same reward twice makes two rows, and both are
// delivered.
void ServerStore::AddForcedReward(std::int64_t userId, const ForcedReward& reward) {
    RunWrite(
        [&](SqlConnection& db) {
            db.Prepare(
                  "INSERT INTO forced_rewards(user_id, product_id, value, type) VALUES (?1, ?2, "
                  "?3, ?4)")
                .Bind(1, userId)
                .Bind(2, reward.productId)
                .Bind(3, reward.value)
                .Bind(4, reward.type)
                .Run();
        },
        false);
}

}  // namespace hx::server
