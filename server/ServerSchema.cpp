/*
 * Brings a database from whatever schema version it records up to the one this server needs. Each
 * version is one entry holding the SQL for SQLite and for PostgreSQL; MigrateSchema reads the
 * stored number from the meta table, runs the entries that are due in array order, stores the new
 * number and lets the caller add its own work. All of this happens between one begin and one
 * commit, so a failure at any step is rolled back and passed on to the caller.
 */
#include "server/ServerSchema.h"

#include <cstdlib>

namespace hx::server {

namespace {

// One step of the schema: `version` is the number the database has reached once the step has run,
// and `what` serves only to name the step in an error message. The two SQL texts must leave the
// same tables and columns for either database, since one version number stands for both.
struct Migration {
    int version;
    const char* what;
    const char* sqlite;
    const char* postgres;
};

// Version 1: the tables as they were before versions were counted. Its SQLite text keeps every
// table and index "IF NOT EXISTS": files of version 1 were made while the schema still grew in
// place, so it is run on them once more to add what a later build of version 1 added.
constexpr const char* kSqliteV1 = R"sql(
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

// The same tables as the SQLite text, in PostgreSQL's types: BIGINT because its INTEGER has only
// 32 bits, BYTEA for hashes, and identity columns for generated ids. The ranked gold columns are
// decimal text, sorted by gold_len and then by the text: with gold_len as the digit count, "1000"
// (4) comes before "999" (3), which text order alone would reverse. COLLATE "C" compares bytes, as
// SQLite does by default, so the database's locale cannot change the ranking. users comes first
// because PostgreSQL needs a referenced table to exist already.
constexpr const char* kPostgresV1 = R"sql(
CREATE TABLE IF NOT EXISTS users(
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  key_hash BYTEA NOT NULL UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  platform TEXT NOT NULL DEFAULT '',
  platform_uid TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT '',
  user_level BIGINT NOT NULL DEFAULT 0,
  user_exp BIGINT NOT NULL DEFAULT 0,
  gold TEXT COLLATE "C",
  gold_len BIGINT,
  point TEXT NOT NULL DEFAULT '',
  score TEXT NOT NULL DEFAULT '',
  extra_data TEXT NOT NULL DEFAULT '',
  inviter_id BIGINT REFERENCES users(id),
  created_at BIGINT NOT NULL,
  last_login BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS users_by_gold ON users(gold_len DESC, gold DESC, id)
  WHERE gold IS NOT NULL;
CREATE INDEX IF NOT EXISTS users_by_inviter ON users(inviter_id) WHERE inviter_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS forced_rewards(
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id),
  product_id TEXT NOT NULL,
  value TEXT NOT NULL,
  type TEXT NOT NULL,
  delivered_at BIGINT);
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
  event_id BIGINT NOT NULL,
  start_time BIGINT NOT NULL,
  type BIGINT NOT NULL DEFAULT 0,
  event_title TEXT NOT NULL DEFAULT '',
  show_start_time BIGINT NOT NULL,
  end_time BIGINT NOT NULL,
  show_end_time BIGINT NOT NULL,
  related_id BIGINT NOT NULL DEFAULT 0,
  reward TEXT NOT NULL DEFAULT '{}',
  rank_reward TEXT NOT NULL DEFAULT '[]',
  PRIMARY KEY(event_id, start_time));
CREATE TABLE IF NOT EXISTS event_scores(
  event_id BIGINT NOT NULL,
  start_time BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES users(id),
  stage BIGINT NOT NULL,
  gold TEXT COLLATE "C" NOT NULL,
  gold_len BIGINT NOT NULL,
  gold_at BIGINT NOT NULL,
  gold_seq BIGINT NOT NULL,
  PRIMARY KEY(event_id, start_time, user_id));
CREATE INDEX IF NOT EXISTS event_scores_by_gold
  ON event_scores(event_id, start_time, gold_len DESC, gold DESC, gold_at, gold_seq, user_id);
CREATE INDEX IF NOT EXISTS event_scores_by_user ON event_scores(user_id);
CREATE TABLE IF NOT EXISTS event_settled(
  event_id BIGINT NOT NULL,
  start_time BIGINT NOT NULL,
  settled_at BIGINT NOT NULL,
  PRIMARY KEY(event_id, start_time));
CREATE TABLE IF NOT EXISTS event_settlements(
  user_id BIGINT NOT NULL REFERENCES users(id),
  event_id BIGINT NOT NULL,
  start_time BIGINT NOT NULL,
  rank BIGINT NOT NULL,
  rank_reward TEXT,
  PRIMARY KEY(user_id, event_id, start_time));
CREATE INDEX IF NOT EXISTS users_by_platform_uid ON users(platform_uid) WHERE platform_uid <> '';
CREATE TABLE IF NOT EXISTS social_data(
  user_id BIGINT PRIMARY KEY REFERENCES users(id),
  house_id BIGINT NOT NULL,
  nickname TEXT NOT NULL,
  gold TEXT NOT NULL,
  user_level BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS social_points(
  user_id BIGINT NOT NULL REFERENCES users(id),
  kind BIGINT NOT NULL,
  idx BIGINT NOT NULL,
  special_worker_id BIGINT NOT NULL,
  entity_id BIGINT NOT NULL,
  start_time BIGINT NOT NULL,
  stolen BIGINT NOT NULL,
  watered BIGINT NOT NULL,
  PRIMARY KEY(user_id, kind, idx));
CREATE TABLE IF NOT EXISTS social_acts(
  actor_id BIGINT NOT NULL,
  day BIGINT NOT NULL,
  type BIGINT NOT NULL,
  target_id BIGINT NOT NULL,
  house_id BIGINT NOT NULL,
  kind BIGINT NOT NULL,
  idx BIGINT NOT NULL,
  PRIMARY KEY(actor_id, day, type, target_id, house_id, kind, idx));
CREATE TABLE IF NOT EXISTS social_messages(
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  owner_id BIGINT NOT NULL REFERENCES users(id),
  type BIGINT NOT NULL,
  actor_id BIGINT NOT NULL,
  material TEXT NOT NULL,
  num TEXT NOT NULL,
  status BIGINT NOT NULL,
  time BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS social_messages_by_owner ON social_messages(owner_id, id);
CREATE TABLE IF NOT EXISTS social_chests(
  owner_id BIGINT NOT NULL REFERENCES users(id),
  chest_id BIGINT NOT NULL,
  created_at BIGINT NOT NULL,
  items TEXT NOT NULL,
  PRIMARY KEY(owner_id, chest_id, created_at));
CREATE TABLE IF NOT EXISTS social_chest_picks(
  owner_id BIGINT NOT NULL,
  chest_id BIGINT NOT NULL,
  created_at BIGINT NOT NULL,
  idx BIGINT NOT NULL,
  picker_id BIGINT NOT NULL,
  PRIMARY KEY(owner_id, chest_id, created_at, idx),
  UNIQUE(owner_id, chest_id, created_at, picker_id));
CREATE INDEX IF NOT EXISTS social_chests_by_time ON social_chests(owner_id, created_at);
CREATE INDEX IF NOT EXISTS social_chest_picks_by_time ON social_chest_picks(owner_id, created_at);
CREATE TABLE IF NOT EXISTS app_data(
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  received_at BIGINT NOT NULL,
  user_id BIGINT,
  event_id TEXT NOT NULL,
  value TEXT NOT NULL,
  time BIGINT NOT NULL,
  user_level BIGINT NOT NULL,
  gold TEXT NOT NULL,
  diamond BIGINT NOT NULL,
  point BIGINT NOT NULL,
  version TEXT NOT NULL);
)sql";

// Version 2: login tokens (by their hash: a copy of the table opens no account) and the report
// windows per sender, so any server process can check a token and the report limit; on
// PostgreSQL also the counters every process reads (sequences).
constexpr const char* kSqliteV2 = R"sql(
CREATE TABLE login_tokens(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  token_hash BLOB NOT NULL UNIQUE,
  user_id INTEGER NOT NULL REFERENCES users(id),
  last_use INTEGER NOT NULL);
CREATE INDEX login_tokens_by_user ON login_tokens(user_id, id);
CREATE INDEX login_tokens_by_use ON login_tokens(last_use);
CREATE TABLE report_senders(
  sender TEXT PRIMARY KEY,
  minute INTEGER NOT NULL,
  count INTEGER NOT NULL);
)sql";

// Has no "IF NOT EXISTS", like its SQLite twin, so a second run would fail; the stored version
// number is what keeps it to one run. The last statement starts hx_event_gold_order after the
// scores already stored: setval with false makes the given number itself the next one handed out.
// With a highest gold_seq of 41 the next value is 42; with no scores COALESCE gives 0, so it is 1,
// the lowest value such a sequence accepts.
constexpr const char* kPostgresV2 = R"sql(
CREATE TABLE login_tokens(
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  token_hash BYTEA NOT NULL UNIQUE,
  user_id BIGINT NOT NULL REFERENCES users(id),
  last_use BIGINT NOT NULL);
CREATE INDEX login_tokens_by_user ON login_tokens(user_id, id);
CREATE INDEX login_tokens_by_use ON login_tokens(last_use);
CREATE TABLE report_senders(
  sender TEXT PRIMARY KEY,
  minute BIGINT NOT NULL,
  count BIGINT NOT NULL);
CREATE SEQUENCE hx_rank_generation;
CREATE SEQUENCE hx_event_rank_generation;
CREATE SEQUENCE hx_events_generation;
CREATE SEQUENCE hx_event_gold_order;
SELECT setval('hx_event_gold_order', (SELECT COALESCE(MAX(gold_seq), 0) + 1 FROM event_scores),
              false);
)sql";

// MigrateSchema runs these in array order, so they must stay in rising order: version 2 refers to
// the users table and, on PostgreSQL, reads event_scores, both made by version 1. A new version is
// a new entry at the end; a database already past an entry does not see later edits to it, except
// version 1 on SQLite files still at 1.
constexpr Migration kMigrations[] = {
    {1, "the first tables", kSqliteV1, kPostgresV1},
    {2, "login tokens, report windows and shared counters", kSqliteV2, kPostgresV2},
};
// A new entry without a raised kSchemaVersion, or the reverse, does not compile. Only the count is
// compared, so the entries' own numbers must be kept at 1, 2 and so on by hand.
static_assert(sizeof(kMigrations) / sizeof(kMigrations[0]) == kSchemaVersion);

}  // namespace

// `where` names the database at the front of the error messages made here. `more` runs on the same
// connection before the commit, so its changes and the schema's are kept or dropped together; it
// runs on every call, even when no migration was due, and so must bear being repeated. If it
// throws, the migrations are undone too.
void MigrateSchema(StoreBackend& backend, const std::string& where,
                   const std::function<void(SqlConnection&)>& more) {
    SqlConnection& db = backend.Connection();
    const bool sqlite = db.Dialect() == SqlDialect::Sqlite;
    // Stands outside the try block: if the beginning itself fails, there is nothing to roll back
    // and the error goes straight to the caller.
    backend.BeginSchema(db);
    try {
        // Must come before the read below, which would fail on a new database without the table.
        db.Exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        // Stays 0 when no version is stored, which makes every migration due.
        int version = 0;
        {
            // The inner block ends the reading statement before the migrations change the schema
            // and the same row is written again.
            Statement read = db.Prepare("SELECT value FROM meta WHERE key = 'schema_version'");
            if (read.Step()) {
                const std::string text = read.Text(0);
                version = std::atoi(text.c_str());
                // atoi gives 0 for text that is no number and ignores whatever follows the digits,
                // so the number is written back and compared. "2x" reads as 2, but "2" differs
                // from "2x" and is refused; "02" fails the same way, while "0" and "-1" fail the
                // first test.
                if (version < 1 || std::to_string(version) != text) {
                    throw StoreError(where + ": schema version \"" + text + "\" is not a version");
                }
            }
        }
        // An older server stops here instead of working on tables it does not know, and before the
        // store below could lower the recorded number.
        if (version > kSchemaVersion) {
            throw StoreError(where + ": schema version " + std::to_string(version) +
                             " is newer than this server's " + std::to_string(kSchemaVersion));
        }
        for (const Migration& migration : kMigrations) {
            // Runs what lies above the stored version, and version 1 once more on SQLite files at
            // 1. From 0 both entries run; from 1 SQLite runs 1 and 2 but PostgreSQL only 2; from 2
            // neither runs. `version` is not changed in the loop, so each entry is judged by the
            // number the database had at the start.
            if (migration.version > version || (sqlite && version == 1 && migration.version == 1)) {
                try {
                    db.Exec(sqlite ? migration.sqlite : migration.postgres);
                } catch (const StoreError& error) {
                    // Adds which database and which step failed to the store's own message; the
                    // outer handler then rolls back the earlier steps as well. Exceptions of other
                    // types pass through unchanged.
                    throw StoreError(where + ": migration " + std::to_string(migration.version) +
                                     " (" + migration.what + ") failed: " + error.what());
                }
            }
        }
        // Inserts the row on a new database and overwrites it on an old one; the primary key on
        // `key` keeps it to a single row. Stored as plain decimal text, the form the check above
        // accepts at the next start. It shares the migrations' transaction, so the number cannot
        // be kept without the tables it promises.
        db.Prepare(
              "INSERT INTO meta(key, value) VALUES ('schema_version', ?1) ON CONFLICT(key) DO "
              "UPDATE SET value = excluded.value")
            .Bind(1, std::to_string(kSchemaVersion))
            .Run();
        // Calling an empty std::function would throw and undo the whole migration, so callers may
        // pass one when they have nothing to add.
        if (more) {
            more(db);
        }
        db.Commit();
    } catch (...) {
        // A rollback can fail as well, for instance when the connection is gone. That StoreError
        // is dropped so that the caller learns of the first failure, the cause.
        try {
            db.Rollback();
        } catch (const StoreError&) {
        }
        // The inner handler has ended by now, so this rethrows the original exception with its
        // type intact.
        throw;
    }
}

}  // namespace hx::server
