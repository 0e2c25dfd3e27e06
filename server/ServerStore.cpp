#include "server/ServerStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "engine/json/JsonText.h"

namespace hx::server {

namespace {

std::atomic<std::uint64_t> g_generation{1};

// The calling thread's last store and connection: the common path needs no lock.
struct ThreadConnection {
    std::uint64_t generation = 0;
    SqliteConnection* connection = nullptr;
};
thread_local ThreadConnection t_connection;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key_hash BLOB NOT NULL UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  platform TEXT NOT NULL DEFAULT '',
  platform_uid TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT '',
  user_level INTEGER NOT NULL DEFAULT 0,
  user_exp INTEGER NOT NULL DEFAULT 0,
  gold TEXT,
  gold_len INTEGER,
  point TEXT NOT NULL DEFAULT '',
  score TEXT NOT NULL DEFAULT '',
  extra_data TEXT NOT NULL DEFAULT '',
  inviter_id INTEGER REFERENCES users(id),
  created_at INTEGER NOT NULL,
  last_login INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS users_by_gold ON users(gold_len DESC, gold DESC, id)
  WHERE gold IS NOT NULL;
CREATE INDEX IF NOT EXISTS users_by_inviter ON users(inviter_id) WHERE inviter_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS forced_rewards(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  product_id TEXT NOT NULL,
  value TEXT NOT NULL,
  type TEXT NOT NULL,
  delivered_at INTEGER);
CREATE INDEX IF NOT EXISTS forced_rewards_waiting ON forced_rewards(user_id)
  WHERE delivered_at IS NULL;
CREATE TABLE IF NOT EXISTS abtest(
  cfg_id TEXT PRIMARY KEY,
  config TEXT NOT NULL,
  user_type TEXT);
CREATE TABLE IF NOT EXISTS global_config(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(
  event_id INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  type INTEGER NOT NULL DEFAULT 0,
  event_title TEXT NOT NULL DEFAULT '',
  show_start_time INTEGER NOT NULL,
  end_time INTEGER NOT NULL,
  show_end_time INTEGER NOT NULL,
  related_id INTEGER NOT NULL DEFAULT 0,
  reward TEXT NOT NULL DEFAULT '{}',
  rank_reward TEXT NOT NULL DEFAULT '[]',
  PRIMARY KEY(event_id, start_time));
CREATE TABLE IF NOT EXISTS event_scores(
  event_id INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id),
  stage INTEGER NOT NULL,
  gold TEXT NOT NULL,
  gold_len INTEGER NOT NULL,
  gold_at INTEGER NOT NULL,
  gold_seq INTEGER NOT NULL,
  PRIMARY KEY(event_id, start_time, user_id));
CREATE INDEX IF NOT EXISTS event_scores_by_gold
  ON event_scores(event_id, start_time, gold_len DESC, gold DESC, gold_at, gold_seq, user_id);
CREATE INDEX IF NOT EXISTS event_scores_by_user ON event_scores(user_id);
CREATE TABLE IF NOT EXISTS event_settled(
  event_id INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  settled_at INTEGER NOT NULL,
  PRIMARY KEY(event_id, start_time));
CREATE TABLE IF NOT EXISTS event_settlements(
  user_id INTEGER NOT NULL REFERENCES users(id),
  event_id INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  rank_reward TEXT,
  PRIMARY KEY(user_id, event_id, start_time));
CREATE INDEX IF NOT EXISTS users_by_platform_uid ON users(platform_uid) WHERE platform_uid <> '';
CREATE TABLE IF NOT EXISTS social_data(
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  house_id INTEGER NOT NULL,
  nickname TEXT NOT NULL,
  gold TEXT NOT NULL,
  user_level INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS social_points(
  user_id INTEGER NOT NULL REFERENCES users(id),
  kind INTEGER NOT NULL,
  idx INTEGER NOT NULL,
  special_worker_id INTEGER NOT NULL,
  entity_id INTEGER NOT NULL,
  start_time INTEGER NOT NULL,
  stolen INTEGER NOT NULL,
  watered INTEGER NOT NULL,
  PRIMARY KEY(user_id, kind, idx));
CREATE TABLE IF NOT EXISTS social_acts(
  actor_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  type INTEGER NOT NULL,
  target_id INTEGER NOT NULL,
  house_id INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  idx INTEGER NOT NULL,
  PRIMARY KEY(actor_id, day, type, target_id, house_id, kind, idx));
CREATE TABLE IF NOT EXISTS social_messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  owner_id INTEGER NOT NULL REFERENCES users(id),
  type INTEGER NOT NULL,
  actor_id INTEGER NOT NULL,
  material TEXT NOT NULL,
  num TEXT NOT NULL,
  status INTEGER NOT NULL,
  time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS social_messages_by_owner ON social_messages(owner_id, id);
CREATE TABLE IF NOT EXISTS social_chests(
  owner_id INTEGER NOT NULL REFERENCES users(id),
  chest_id INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  items TEXT NOT NULL,
  PRIMARY KEY(owner_id, chest_id, created_at));
CREATE TABLE IF NOT EXISTS social_chest_picks(
  owner_id INTEGER NOT NULL,
  chest_id INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  idx INTEGER NOT NULL,
  picker_id INTEGER NOT NULL,
  PRIMARY KEY(owner_id, chest_id, created_at, idx),
  UNIQUE(owner_id, chest_id, created_at, picker_id));
CREATE INDEX IF NOT EXISTS social_chests_by_time ON social_chests(owner_id, created_at);
CREATE INDEX IF NOT EXISTS social_chest_picks_by_time ON social_chest_picks(owner_id, created_at);
CREATE TABLE IF NOT EXISTS app_data(
  id INTEGER PRIMARY KEY,
  received_at INTEGER NOT NULL,
  user_id INTEGER,
  event_id TEXT NOT NULL,
  value TEXT NOT NULL,
  time INTEGER NOT NULL,
  user_level INTEGER NOT NULL,
  gold TEXT NOT NULL,
  diamond INTEGER NOT NULL,
  point INTEGER NOT NULL,
  version TEXT NOT NULL);
)sql";

// The columns ReadProfile reads, in its order.
constexpr const char* kSelectProfile =
    "SELECT id, nickname, avatar, platform, platform_uid, user_level, user_exp, gold, point, "
    "score, extra_data FROM users ";

// An event score row: the profile (as kSelectProfile, prefixed "u."), then stage and gold.
constexpr const char* kSelectEventScore =
    "SELECT u.id, u.nickname, u.avatar, u.platform, u.platform_uid, u.user_level, u.user_exp, "
    "u.gold, u.point, u.score, u.extra_data, s.stage, s.gold, s.user_id FROM event_scores s "
    "JOIN users u ON u.id = s.user_id ";
// The ranking order of event scores.
constexpr const char* kEventOrder = "ORDER BY s.gold_len DESC, s.gold DESC, s.gold_at, s.gold_seq";

constexpr const char* kSelectEvent =
    "SELECT event_id, type, event_title, show_start_time, start_time, end_time, "
    "show_end_time, related_id, reward, rank_reward FROM events ";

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
void WriteEvent(SqliteConnection& db, const EventRow& event, bool replace) {
    db.Prepare(replace ? "INSERT OR REPLACE INTO events(event_id, start_time, type, event_title, "
                         "show_start_time, end_time, show_end_time, related_id, reward, "
                         "rank_reward) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                       : "INSERT OR IGNORE INTO events(event_id, start_time, type, event_title, "
                         "show_start_time, end_time, show_end_time, related_id, reward, "
                         "rank_reward) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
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
    return iDeviceId.size() == 32 && std::all_of(iDeviceId.begin(), iDeviceId.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::string> EventShownProfile(SqliteConnection& db, std::int64_t userId) {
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
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

// The band of the bands' JSON list that holds the 1-based place (maxRankNo -1: no upper end).
std::optional<std::string> BandOf(const engine::json::Document& bands, std::int64_t rank) {
    if (!bands.is_array()) {
        return std::nullopt;
    }
    for (const auto& band : bands) {
        if (!band.is_object() || !band.contains("minRankNo") || !band.contains("maxRankNo") ||
            !band["minRankNo"].is_number_integer() || !band["maxRankNo"].is_number_integer()) {
            continue;
        }
        const std::int64_t min = band["minRankNo"].get<std::int64_t>();
        const std::int64_t max = band["maxRankNo"].get<std::int64_t>();
        if (rank >= min && (max == -1 || rank <= max)) {
            return engine::json::JsonText::Write(band);
        }
    }
    return std::nullopt;
}

}  // namespace

ServerStore::ServerStore(std::filesystem::path path, const Seeds& seeds)
    : path_(std::move(path)), generation_(g_generation.fetch_add(1)), schedule_(seeds.events) {
    SqliteConnection& db = Connection();
    // WAL is a property of the file: set once, kept by every later connection.
    db.Exec("PRAGMA journal_mode=WAL");
    CreateSchema(db, seeds);
    {
        Statement last = db.Prepare("SELECT COALESCE(MAX(gold_seq), 0) FROM event_scores");
        if (last.Step()) {
            eventGoldSeq_ = last.Int(0);
        }
    }
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

ServerStore::~ServerStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
    std::lock_guard lock(mutex_);
    connections_.clear();
}

void ServerStore::RunWrite(const std::function<void(SqliteConnection&)>& work,
                           bool changesRanking) {
    PendingWrite pending{&work, changesRanking, nullptr, false};
    {
        std::unique_lock lock(writeMutex_);
        writeQueue_.push_back(&pending);
        while (!pending.done.load()) {
            if (committing_.load()) {
                // Another request commits: watch for the end of its group a little, then sleep.
                lock.unlock();
                const auto until = std::chrono::steady_clock::now() + kWriteSpin;
                while (!pending.done.load() && committing_.load() &&
                       std::chrono::steady_clock::now() < until) {
                    std::this_thread::yield();
                }
                lock.lock();
                if (!pending.done.load() && committing_.load()) {
                    ++sleepers_;
                    writeDone_.wait(lock);
                    --sleepers_;
                }
                continue;
            }
            // No commit under way: this request commits every write waiting now.
            committing_.store(true);
            std::vector<PendingWrite*> group;
            group.swap(writeQueue_);
            lock.unlock();
            CommitGroup(group);
            lock.lock();
            for (PendingWrite* write : group) {
                write->done.store(true);
            }
            committing_.store(false);
            if (sleepers_ > 0) {
                writeDone_.notify_all();
            }
        }
    }
    if (pending.error) {
        std::rethrow_exception(pending.error);
    }
}

void ServerStore::CommitGroup(const std::vector<PendingWrite*>& group) {
    SqliteConnection& db = Connection();
    db.SetWriting(true);
    // One transaction (one commit for all of them); each write runs inside its own savepoint,
    // so a failing one takes back only its own changes.
    bool ranking = false;
    try {
        db.Prepare("BEGIN IMMEDIATE").Run();
        for (PendingWrite* write : group) {
            db.Prepare("SAVEPOINT request").Run();
            try {
                (*write->work)(db);
                db.Prepare("RELEASE request").Run();
                ranking = ranking || write->changesRanking;
            } catch (...) {
                write->error = std::current_exception();
                try {
                    db.Prepare("ROLLBACK TO request").Run();
                    db.Prepare("RELEASE request").Run();
                } catch (const SqliteError&) {
                }
            }
        }
        db.Prepare("COMMIT").Run();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            db.Prepare("ROLLBACK").Run();
        } catch (const SqliteError&) {
        }
        for (PendingWrite* write : group) {
            if (!write->error) {
                write->error = failure;
            }
        }
        ranking = false;
    }
    db.SetWriting(false);
    writesSinceCheckpoint_ = true;
    if (ranking) {
        ++rankGeneration_;  // after the commit: a page read before it is seen as old
    }
}

int ServerStore::OnWalCommit(void* store, sqlite3* /*db*/, const char* /*name*/, int frames) {
    auto* self = static_cast<ServerStore*>(store);
    self->walFrames_.store(frames);
    if (frames >= kWalRestartFrames) {
        self->checkpointWake_.notify_one();
    }
    return 0;  // SQLITE_OK
}

void ServerStore::CheckpointLoop() {
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(200), [this] {
            return stopping_ || walFrames_.load() >= kWalRestartFrames;
        });
        if (stopping_) {
            break;
        }
        const bool full = walFrames_.load() >= kWalRestartFrames;
        if (!full && !writesSinceCheckpoint_.exchange(false)) {
            continue;
        }
        lock.unlock();
        try {
            if (full) {
                EmptyLog();
            } else {
                // Copies what it can of the log into the database without waiting for anyone.
                Connection().Exec("PRAGMA wal_checkpoint(PASSIVE)");
            }
        } catch (const SqliteError&) {
            writesSinceCheckpoint_ = true;  // tried again on the next round
        }
        lock.lock();
    }
}

void ServerStore::EmptyLog() {
    SqliteConnection& db = Connection();
    // Copies most of the log first, while everyone goes on.
    db.Exec("PRAGMA wal_checkpoint(PASSIVE)");
    // No read may use the log while it starts again from its beginning: new reads wait at the
    // gate and those under way end (writes go on meanwhile).
    readGate_.CloseAndDrain();
    {
        // Then no write: the next group waits for this checkpoint, not for a read.
        std::unique_lock lock(writeMutex_);
        ++sleepers_;
        writeDone_.wait(lock, [this] { return !committing_.load(); });
        --sleepers_;
        committing_.store(true);
    }
    std::exception_ptr failure;
    try {
        db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        walFrames_.store(0);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(writeMutex_);
        committing_.store(false);
    }
    writeDone_.notify_all();
    readGate_.Open();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

SqliteConnection& ServerStore::Connection() {
    if (t_connection.generation == generation_ && t_connection.connection != nullptr) {
        return *t_connection.connection;
    }
    std::lock_guard lock(mutex_);
    std::unique_ptr<SqliteConnection>& slot = connections_[std::this_thread::get_id()];
    if (!slot) {
        slot = std::make_unique<SqliteConnection>(path_);
        // WAL with NORMAL sync: a commit is in the log before the reply goes out, so a killed
        // server keeps every write it acknowledged (only a power cut can lose the last ones).
        slot->Exec("PRAGMA synchronous=NORMAL");
        slot->Exec("PRAGMA foreign_keys=ON");
        // The store's own thread checkpoints (CheckpointLoop), not the committing request; it
        // hears of the log's length after every commit.
        slot->Exec("PRAGMA wal_autocheckpoint=0");
        sqlite3_wal_hook(slot->Handle(), &ServerStore::OnWalCommit, this);
        slot->SetGate(&readGate_);
    }
    t_connection = {generation_, slot.get()};
    return *slot;
}

void ServerStore::CreateSchema(SqliteConnection& db, const Seeds& seeds) {
    WriteTransaction tx(db);
    db.Exec(kSchema);
    {
        Statement version = db.Prepare("SELECT value FROM meta WHERE key = 'schema_version'");
        if (version.Step() && version.Text(0) != std::to_string(kSchemaVersion)) {
            throw SqliteError(path_.string() + ": schema version " + version.Text(0) +
                              " is not the server's " + std::to_string(kSchemaVersion));
        }
    }
    db.Prepare("INSERT OR IGNORE INTO meta(key, value) VALUES ('schema_version', ?1)")
        .Bind(1, std::to_string(kSchemaVersion))
        .Run();
    for (const SeedAbEntry& entry : seeds.abTest) {
        Statement insert = db.Prepare(
            "INSERT OR IGNORE INTO abtest(cfg_id, config, user_type) VALUES (?1, ?2, ?3)");
        insert.Bind(1, entry.cfgId).Bind(2, entry.config);
        if (entry.userType) {
            insert.Bind(3, *entry.userType);
        } else {
            insert.BindNull(3);
        }
        insert.Run();
    }
    for (const auto& [key, value] : seeds.global) {
        db.Prepare("INSERT OR IGNORE INTO global_config(key, value) VALUES (?1, ?2)")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    }
    tx.Commit();
}

UserProfile ServerStore::ReadProfile(const Statement& row, int first) {
    UserProfile user;
    user.id = row.Int(first);
    user.nickname = row.Text(first + 1);
    user.avatar = row.Text(first + 2);
    user.platform = row.Text(first + 3);
    user.platformUid = row.Text(first + 4);
    user.level = row.Int(first + 5);
    user.exp = row.Int(first + 6);
    if (!row.IsNull(first + 7)) {
        user.gold = row.Text(first + 7);
    }
    user.point = row.Text(first + 8);
    user.score = row.Text(first + 9);
    user.extraData = row.Text(first + 10);
    return user;
}

LoginResult ServerStore::Login(const std::string& keyHash, const LoginProfile& profile,
                               std::int64_t now,
                               const std::optional<std::vector<std::int64_t>>& saved) {
    LoginResult result;
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqliteConnection& db) {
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
                while (same.Step()) {
                    found = same.Int(0);
                    ++matches;
                }
                if (matches == 1) {
                    db.Prepare("UPDATE users SET key_hash = ?2 WHERE id = ?1")
                        .Bind(1, found)
                        .BindBlob(2, keyHash)
                        .Run();
                    id = found;
                    result.recovered = true;
                }
            }
            const std::optional<std::string> shownBefore =
                id == 0 ? std::nullopt : EventShownProfile(db, id);
            if (id == 0) {
                db.Prepare(
                      "INSERT INTO users(key_hash, created_at, last_login) VALUES (?1, ?2, ?2)")
                    .BindBlob(1, keyHash)
                    .Bind(2, now)
                    .Run();
                id = db.LastInsertId();
                result.created = true;
            }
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
            eventRowsChanged = shownBefore && shownBefore != EventShownProfile(db, id);
            // The grants the client has saved are delivered; only this account's count.
            for (const std::int64_t grant : saved.value_or(std::vector<std::int64_t>{})) {
                db.Prepare(
                      "UPDATE forced_rewards SET delivered_at = ?3 WHERE id = ?1 AND user_id = ?2 "
                      "AND delivered_at IS NULL")
                    .Bind(1, grant)
                    .Bind(2, id)
                    .Bind(3, now)
                    .Run();
            }
            {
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
                db.Prepare(
                      "UPDATE forced_rewards SET delivered_at = ?2 WHERE user_id = ?1 AND "
                      "delivered_at "
                      "IS NULL")
                    .Bind(1, id)
                    .Bind(2, now)
                    .Run();
            }
            {
                Statement read = db.Prepare(std::string(kSelectProfile) + "WHERE id = ?1");
                read.Bind(1, id);
                if (!read.Step()) {
                    throw SqliteError("login: the account vanished");
                }
                result.user = ReadProfile(read, 0);
            }
        },
        true);
    if (eventRowsChanged) {
        ++eventRankGeneration_;  // after the commit, as the ranking generation
    }
    return result;
}

bool ServerStore::UserExists(std::int64_t userId) {
    Statement find = Connection().Prepare("SELECT 1 FROM users WHERE id = ?1");
    find.Bind(1, userId);
    return find.Step();
}

std::optional<UserProfile> ServerStore::Profile(std::int64_t userId) {
    Statement find = Connection().Prepare(std::string(kSelectProfile) + "WHERE id = ?1");
    find.Bind(1, userId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return ReadProfile(find, 0);
}

void ServerStore::SetRankValues(std::int64_t userId, const RankValues& values) {
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqliteConnection& db) {
            // Of what the event rankings show, only the experience changes here.
            {
                Statement shown = db.Prepare(
                    "SELECT user_exp, EXISTS (SELECT 1 FROM event_scores s WHERE s.user_id = "
                    "u.id) FROM users u WHERE id = ?1");
                shown.Bind(1, userId);
                eventRowsChanged = shown.Step() && shown.Int(1) != 0 && shown.Int(0) != values.exp;
            }
            db.Prepare(
                  "UPDATE users SET point = ?2, user_level = ?3, user_exp = ?4, extra_data = ?5, "
                  "gold = ?6, gold_len = ?7, score = ?8 WHERE id = ?1")
                .Bind(1, userId)
                .Bind(2, values.point)
                .Bind(3, values.level)
                .Bind(4, values.exp)
                .Bind(5, values.extraData)
                .Bind(6, values.gold)
                .Bind(7, static_cast<std::int64_t>(values.gold.size()))
                .Bind(8, values.score)
                .Run();
        },
        true);
    if (eventRowsChanged) {
        ++eventRankGeneration_;
    }
}

void ServerStore::SetAvatar(std::int64_t userId, const std::string& avatar) {
    bool eventRowsChanged = false;
    RunWrite(
        [&](SqliteConnection& db) {
            const std::optional<std::string> shownBefore = EventShownProfile(db, userId);
            db.Prepare("UPDATE users SET avatar = ?2 WHERE id = ?1")
                .Bind(1, userId)
                .Bind(2, avatar)
                .Run();
            eventRowsChanged = shownBefore && shownBefore != EventShownProfile(db, userId);
        },
        true);
    if (eventRowsChanged) {
        ++eventRankGeneration_;
    }
}

RankPage ServerStore::GlobalRank(std::int64_t userId, int limit) {
    SqliteConnection& db = Connection();
    RankPage page;
    ReadTransaction tx(db);
    {
        Statement rows =
            db.Prepare(std::string(kSelectProfile) +
                       "WHERE gold IS NOT NULL ORDER BY gold_len DESC, gold DESC, id LIMIT ?1");
        rows.Bind(1, limit);
        while (rows.Step()) {
            page.rows.push_back(ReadProfile(rows, 0));
        }
    }
    page.myPos = RankPosition(userId);
    return page;
}

std::int64_t ServerStore::RankPosition(std::int64_t userId) {
    SqliteConnection& db = Connection();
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
    ahead.Bind(1, length).Bind(2, gold).Bind(3, userId);
    return ahead.Step() ? ahead.Int(0) : -1;
}

InviteOutcome ServerStore::Invite(std::int64_t userId, std::int64_t inviterId) {
    InviteOutcome outcome = InviteOutcome::Refused;
    RunWrite(
        [&](SqliteConnection& db) {
            std::optional<std::int64_t> current;
            {
                Statement find = db.Prepare("SELECT inviter_id FROM users WHERE id = ?1");
                find.Bind(1, userId);
                if (!find.Step()) {
                    return;
                }
                if (!find.IsNull(0)) {
                    current = find.Int(0);
                }
            }
            if (current) {
                outcome =
                    *current == inviterId ? InviteOutcome::AlreadySame : InviteOutcome::Refused;
                return;
            }
            if (inviterId == userId) {
                return;
            }
            {
                Statement exists = db.Prepare("SELECT 1 FROM users WHERE id = ?1");
                exists.Bind(1, inviterId);
                if (!exists.Step()) {
                    outcome = InviteOutcome::NoInviter;
                    return;
                }
            }
            db.Prepare("UPDATE users SET inviter_id = ?2 WHERE id = ?1")
                .Bind(1, userId)
                .Bind(2, inviterId)
                .Run();
            outcome = InviteOutcome::Added;
        },
        false);
    return outcome;
}

std::vector<UserProfile> ServerStore::InvitedBy(std::int64_t userId) {
    std::vector<UserProfile> friends;
    Statement rows =
        Connection().Prepare(std::string(kSelectProfile) + "WHERE inviter_id = ?1 ORDER BY id");
    rows.Bind(1, userId);
    while (rows.Step()) {
        friends.push_back(ReadProfile(rows, 0));
    }
    return friends;
}

std::vector<UserProfile> ServerStore::Friends(std::int64_t userId, int limit) {
    std::vector<UserProfile> friends;
    Statement rows = Connection().Prepare(
        std::string(kSelectProfile) +
        "WHERE id <> ?1 AND (inviter_id = ?1 OR id = (SELECT inviter_id FROM users WHERE id = "
        "?1)) ORDER BY gold IS NULL, gold_len DESC, gold DESC, id LIMIT ?2");
    rows.Bind(1, userId).Bind(2, limit);
    while (rows.Step()) {
        friends.push_back(ReadProfile(rows, 0));
    }
    return friends;
}

std::vector<AbEntry> ServerStore::AbTest(const std::vector<std::string>& cfgIds) {
    std::vector<AbEntry> entries;
    SqliteConnection& db = Connection();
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

void ServerStore::AddReport(const ErrorReport& report) {
    RunWrite(
        [&](SqliteConnection& db) {
            Statement insert = db.Prepare(
                "INSERT INTO app_data(received_at, user_id, event_id, value, time, user_level, "
                "gold, "
                "diamond, point, version) VALUES (strftime('%s','now'), ?1, ?2, ?3, ?4, ?5, ?6, "
                "?7, ?8, "
                "?9)");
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
                .Run();
            const std::int64_t id = db.LastInsertId();
            // Every hundredth report trims the table to the newest kMaxReports.
            if (++reportInserts_ % 100 == 0) {
                db.Prepare("DELETE FROM app_data WHERE id <= ?1").Bind(1, id - kMaxReports).Run();
            }
        },
        false);
}

std::int64_t ServerStore::ReportCount() {
    Statement count = Connection().Prepare("SELECT COUNT(*) FROM app_data");
    return count.Step() ? count.Int(0) : 0;
}

std::shared_ptr<const std::vector<EventRow>> ServerStore::EventRows() {
    const std::uint64_t generation = eventsGeneration_.load();
    {
        std::lock_guard lock(eventsMutex_);
        if (eventRows_ && eventRowsGeneration_ == generation) {
            return eventRows_;
        }
    }
    // Read after the generation: a write committed meanwhile only makes the next call read again.
    auto rows = std::make_shared<std::vector<EventRow>>();
    Statement read =
        Connection().Prepare(std::string(kSelectEvent) + "ORDER BY start_time, event_id");
    while (read.Step()) {
        rows->push_back(ReadEvent(read));
    }
    std::lock_guard lock(eventsMutex_);
    if (!eventRows_ || eventRowsGeneration_ < generation) {
        eventRows_ = rows;
        eventRowsGeneration_ = generation;
    }
    return rows;
}

void ServerStore::WriteEvents(const std::vector<EventRow>& events, bool replace) {
    try {
        RunWrite(
            [&](SqliteConnection& db) {
                for (const EventRow& event : events) {
                    WriteEvent(db, event, replace);
                }
            },
            false);
    } catch (...) {
        ++eventsGeneration_;
        throw;
    }
    ++eventsGeneration_;  // after the commit: the rows read before it are seen as old
}

std::vector<EventRow> ServerStore::Events(std::int64_t nowMs) {
    std::vector<EventRow> events;
    for (const EventRow& row : *EventRows()) {
        if (row.showStartTime <= nowMs && row.showEndTime >= nowMs) {
            events.push_back(row);
        }
    }
    return events;
}

void ServerStore::AddEvent(const EventRow& event) {
    WriteEvents({event}, true);
}

void ServerStore::ScheduleEvents(std::int64_t nowMs) {
    const std::int64_t now = nowMs / 1000;
    std::vector<EventRow> missing;
    {
        std::lock_guard lock(scheduleMutex_);
        for (const SeedEvent& seed : schedule_) {
            std::int64_t k = 0;
            if (seed.repeatSeconds > 0 && now > seed.showStartTime) {
                k = (now - seed.showStartTime) / seed.repeatSeconds;
            }
            // The instance of now and the one before it (it may still wait for its settlement).
            for (std::int64_t i = k > 0 ? k - 1 : 0; i <= k; ++i) {
                const std::int64_t shift = i * seed.repeatSeconds;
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
        WriteEvents(missing, false);
    } catch (...) {
        std::lock_guard lock(scheduleMutex_);
        for (const EventRow& event : missing) {
            scheduled_.erase({event.eventId, event.startTime});  // tried again next time
        }
        throw;
    }
}

std::optional<EventRow> ServerStore::RunningEvent(std::int64_t eventId, std::int64_t nowMs) {
    return NewestEvent(eventId, [nowMs](const EventRow& row) {
        return row.startTime <= nowMs && row.endTime >= nowMs;
    });
}

std::optional<EventRow> ServerStore::ShownEvent(std::int64_t eventId, std::int64_t nowMs) {
    return NewestEvent(eventId, [nowMs](const EventRow& row) {
        return row.showStartTime <= nowMs && row.showEndTime >= nowMs;
    });
}

std::optional<EventRow> ServerStore::NewestEvent(std::int64_t eventId,
                                                 const std::function<bool(const EventRow&)>& when) {
    const std::shared_ptr<const std::vector<EventRow>> rows = EventRows();
    // By start time: the last match is the newest.
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (row->eventId == eventId && when(*row)) {
            return *row;
        }
    }
    return std::nullopt;
}

EventScoreOutcome ServerStore::SetEventScore(std::int64_t eventId, std::int64_t startTime,
                                             std::int64_t userId, std::int64_t stage,
                                             const std::string& gold, std::int64_t nowMs) {
    EventScoreOutcome outcome = EventScoreOutcome::NotRunning;
    RunWrite(
        [&](SqliteConnection& db) {
            {
                // Checked in the write itself, so no score lands after the settlement.
                Statement running = db.Prepare(
                    "SELECT 1 FROM events e WHERE e.event_id = ?1 AND e.start_time = ?2 AND "
                    "e.start_time <= ?3 AND e.end_time >= ?3 AND NOT EXISTS (SELECT 1 FROM "
                    "event_settled d WHERE d.event_id = e.event_id AND d.start_time = "
                    "e.start_time)");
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
                    .Bind(8, ++eventGoldSeq_)
                    .Run();
                outcome = EventScoreOutcome::Raised;
                return;
            }
            outcome = EventScoreOutcome::Unchanged;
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
            if (GoldAbove(gold, held->second)) {
                db.Prepare(
                      "UPDATE event_scores SET gold = ?4, gold_len = ?5, gold_at = ?6, gold_seq = "
                      "?7 WHERE event_id = ?1 AND start_time = ?2 AND user_id = ?3")
                    .Bind(1, eventId)
                    .Bind(2, startTime)
                    .Bind(3, userId)
                    .Bind(4, gold)
                    .Bind(5, static_cast<std::int64_t>(gold.size()))
                    .Bind(6, nowMs)
                    .Bind(7, ++eventGoldSeq_)
                    .Run();
                outcome = EventScoreOutcome::Raised;
            }
        },
        true);
    if (outcome == EventScoreOutcome::Raised) {
        ++eventRankGeneration_;
    }
    return outcome;
}

EventRankPage ServerStore::EventRank(std::int64_t eventId, std::int64_t startTime,
                                     std::int64_t userId, int limit) {
    SqliteConnection& db = Connection();
    EventRankPage page;
    ReadTransaction tx(db);
    {
        Statement rows =
            db.Prepare(std::string(kSelectEventScore) +
                       "WHERE s.event_id = ?1 AND s.start_time = ?2 " + kEventOrder + " LIMIT ?3");
        rows.Bind(1, eventId).Bind(2, startTime).Bind(3, limit);
        while (rows.Step()) {
            page.rows.push_back({ReadProfile(rows, 0), rows.Int(11), rows.Text(12)});
        }
    }
    Statement mine = db.Prepare(
        "SELECT gold, gold_len, gold_at, gold_seq FROM event_scores WHERE event_id = ?1 AND "
        "start_time = ?2 AND user_id = ?3");
    mine.Bind(1, eventId).Bind(2, startTime).Bind(3, userId);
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

EventRankPage ServerStore::EventFriendRank(std::int64_t eventId, std::int64_t startTime,
                                           std::int64_t userId,
                                           const std::vector<std::string>& platformUids,
                                           int limit) {
    engine::json::Document uids = engine::json::Document::array();
    for (const std::string& uid : platformUids) {
        if (!uid.empty()) {
            uids.push_back(uid);
        }
    }
    EventRankPage page;
    // The uids go in as one bound JSON list, read back by json_each: data only, never SQL. The
    // named players drive the join (CROSS JOIN keeps that order), so only their scores are read.
    Statement rows = Connection().Prepare(
        std::string(
            "SELECT u.id, u.nickname, u.avatar, u.platform, u.platform_uid, u.user_level, "
            "u.user_exp, u.gold, u.point, u.score, u.extra_data, s.stage, s.gold, s.user_id FROM "
            "(SELECT ?3 AS id UNION SELECT id FROM users WHERE platform_uid <> '' AND "
            "platform_uid IN (SELECT value FROM json_each(?4))) f CROSS JOIN event_scores s ON "
            "s.event_id = ?1 AND s.start_time = ?2 AND s.user_id = f.id JOIN users u ON u.id = "
            "s.user_id ") +
        kEventOrder);
    rows.Bind(1, eventId).Bind(2, startTime).Bind(3, userId).Bind(4, uids.dump());
    std::int64_t position = 0;
    while (rows.Step()) {
        if (rows.Int(13) == userId) {
            page.myPos = position;
        }
        if (position < limit) {
            page.rows.push_back({ReadProfile(rows, 0), rows.Int(11), rows.Text(12)});
        } else if (page.myPos >= 0) {
            break;
        }
        ++position;
    }
    return page;
}

int ServerStore::SettleEvents(std::int64_t nowMs) {
    std::vector<std::pair<std::int64_t, std::int64_t>> due;
    {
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
            [&](SqliteConnection& db) {
                std::string bandsText;
                {
                    // Checked again inside the write: two requests never settle one instance
                    // twice.
                    Statement open = db.Prepare(
                        "SELECT e.rank_reward FROM events e WHERE e.event_id = ?1 AND "
                        "e.start_time = ?2 AND NOT EXISTS (SELECT 1 FROM event_settled d WHERE "
                        "d.event_id = e.event_id AND d.start_time = e.start_time)");
                    open.Bind(1, eventId).Bind(2, startTime);
                    if (!open.Step()) {
                        return;
                    }
                    bandsText = open.Text(0);
                }
                engine::json::Document bands;
                if (!engine::json::JsonText::Parse(bandsText, bands)) {
                    bands = engine::json::Document::array();
                }
                // Connection() is the writer's own: the order inside this transaction.
                const std::vector<std::int64_t> order = EventOrder(eventId, startTime);
                for (std::size_t i = 0; i < order.size(); ++i) {
                    const auto rank = static_cast<std::int64_t>(i) + 1;
                    Statement insert = db.Prepare(
                        "INSERT OR IGNORE INTO event_settlements(user_id, event_id, start_time, "
                        "rank, rank_reward) VALUES (?1, ?2, ?3, ?4, ?5)");
                    insert.Bind(1, order[i]).Bind(2, eventId).Bind(3, startTime).Bind(4, rank);
                    if (std::optional<std::string> band = BandOf(bands, rank)) {
                        insert.Bind(5, *band);
                    } else {
                        insert.BindNull(5);
                    }
                    insert.Run();
                }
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
    }
    return settled;
}

std::vector<EventSettlement> ServerStore::Settlements(std::int64_t userId, std::int64_t nowMs) {
    std::vector<EventSettlement> settlements;
    Statement rows = Connection().Prepare(
        "SELECT t.event_id, t.start_time, t.rank, t.rank_reward FROM event_settlements t JOIN "
        "events e ON e.event_id = t.event_id AND e.start_time = t.start_time WHERE t.user_id = "
        "?1 AND e.show_end_time >= ?2 ORDER BY t.start_time, t.event_id");
    rows.Bind(1, userId).Bind(2, nowMs);
    while (rows.Step()) {
        EventSettlement settlement{rows.Int(0), rows.Int(1), rows.Int(2), std::nullopt};
        if (!rows.IsNull(3)) {
            settlement.rankReward = rows.Text(3);
        }
        settlements.push_back(std::move(settlement));
    }
    return settlements;
}

void ServerStore::AddForcedReward(std::int64_t userId, const ForcedReward& reward) {
    RunWrite(
        [&](SqliteConnection& db) {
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
