// The social part of ServerStore: friends, shared island data, steals, waterings and messages.
#include <algorithm>
#include <charconv>
#include <map>

#include "engine/json/JsonText.h"
#include "server/ServerStore.h"

namespace hx::server {

namespace {

// These values are stored in the type column of social_acts, so renumbering them would detach the
// rows already written. Steals and waterings share that table and are told apart by this value
// alone.
enum ActType : std::int64_t { kActSteal = 1, kActWater = 2 };

// Written by Thank once a message was answered. AddMessage inserts every message with status 0, so
// a new message is open.
constexpr std::int64_t kMessageAnswered = 1;
constexpr std::int64_t kSecondsPerDay = 86400;

// Friendship has no table of its own: it is the invitation link on users, read in both directions,
// so the order of a and b does not matter. Two players invited by the same third player are not
// friends through that.
bool IsFriendPair(SqlConnection& db, std::int64_t a, std::int64_t b) {
    // A player is not its own friend, even if its row named itself as inviter.
    if (a == b) {
        return false;
    }
    Statement find = db.Prepare(
        "SELECT 1 FROM users WHERE (id = ?1 AND inviter_id = ?2) OR (id = ?2 AND inviter_id = "
        "?1)");
    find.Bind(1, a).Bind(2, b);
    return find.Step();
}

// The kind is not among the columns read, so a caller that needs both lists asks once per kind.
std::vector<SocialPoint> ReadPoints(SqlConnection& db, std::int64_t userId, SocialPointKind kind) {
    std::vector<SocialPoint> points;
    Statement rows = db.Prepare(
        "SELECT special_worker_id, idx, entity_id, start_time, stolen, watered FROM "
        "social_points WHERE user_id = ?1 AND kind = ?2 ORDER BY idx");
    rows.Bind(1, userId).Bind(2, static_cast<std::int64_t>(kind));
    while (rows.Step()) {
        points.push_back(
            {rows.Int(0), rows.Int(1), rows.Int(2), rows.Int(3), rows.Int(4), rows.Int(5)});
    }
    return points;
}

// Replaces all points of one kind with the given list. The steal and watering counts in the given
// points are ignored: a count comes from the stored point or starts at 0. Run it inside a write,
// since between the delete and the inserts the player has no points of the kind.
void WritePoints(SqlConnection& db, std::int64_t userId, SocialPointKind kind,
                 const std::vector<SocialPoint>& points, bool sameHouse) {
    const auto kindValue = static_cast<std::int64_t>(kind);
    // Stays empty for a new house, so every lookup below misses and all counts start at 0.
    std::map<std::int64_t, SocialPoint> held;
    if (sameHouse) {
        for (const SocialPoint& point : ReadPoints(db, userId, kind)) {
            held.emplace(point.index, point);
        }
    }
    // The old rows have to be read into `held` before this, or their counts would be lost.
    db.Prepare("DELETE FROM social_points WHERE user_id = ?1 AND kind = ?2")
        .Bind(1, userId)
        .Bind(2, kindValue)
        .Run();
    for (const SocialPoint& point : points) {
        std::int64_t stolen = 0;
        std::int64_t watered = 0;
        // A count belongs to one run of work, not to a position. If index 3 is held with worker 7,
        // start 1000 and 2 steals, sending the same worker and start keeps the 2; sending start
        // 1600 resets it to 0. A changed entity id alone does not reset it.
        if (auto found = held.find(point.index);
            found != held.end() && found->second.specialWorkerId == point.specialWorkerId &&
            found->second.startWorkingTime == point.startWorkingTime) {
            stolen = found->second.stolenCount;
            watered = found->second.wateringCount;
        }
        db.Prepare(
              "INSERT INTO social_points(user_id, kind, idx, special_worker_id, entity_id, "
              "start_time, stolen, watered) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .Bind(1, userId)
            .Bind(2, kindValue)
            .Bind(3, point.index)
            .Bind(4, point.specialWorkerId)
            .Bind(5, point.entityId)
            .Bind(6, point.startWorkingTime)
            .Bind(7, stolen)
            .Bind(8, watered)
            .Run();
    }
}

// Adds an open message and then trims the owner's list. The subquery skips the newest kMaxMessages
// ids and takes the next one; that row and all older ones go. With a limit of 3 and ids 1 to 4, it
// finds id 1 and deletes it. With 3 or fewer messages it finds no row, the comparison is with
// NULL, and nothing is deleted.
void AddMessage(SqlConnection& db, std::int64_t ownerId, SocialMessageType type,
                std::int64_t actorId, const std::string& material, const std::string& num,
                std::int64_t now) {
    db.Prepare(
          "INSERT INTO social_messages(owner_id, type, actor_id, material, num, status, time) "
          "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)")
        .Bind(1, ownerId)
        .Bind(2, static_cast<std::int64_t>(type))
        .Bind(3, actorId)
        .Bind(4, material)
        .Bind(5, num)
        .Bind(6, now)
        .Run();
    // Only the newest messages of a player are kept.
    db.Prepare(
          "DELETE FROM social_messages WHERE owner_id = ?1 AND id <= (SELECT id FROM "
          "social_messages WHERE owner_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .Bind(1, ownerId)
        .Bind(2, ServerStore::kMaxMessages)
        .Run();
}

// Acts of days before the given one no longer limit anything.
void ForgetOldActs(SqlConnection& db, std::int64_t actorId, std::int64_t day) {
    // The comparison is strict, so acts of `day` itself stay and still limit the actor.
    db.Prepare("DELETE FROM social_acts WHERE actor_id = ?1 AND day < ?2")
        .Bind(1, actorId)
        .Bind(2, day)
        .Run();
}

// Matches the full key, so an act is found only with the same house, kind and index it was added
// with. Waterings use 0, 0 and -1 for these.
bool HasAct(SqlConnection& db, std::int64_t actorId, std::int64_t day, std::int64_t type,
            std::int64_t targetId, std::int64_t houseId, std::int64_t kind, std::int64_t index) {
    Statement find = db.Prepare(
        "SELECT 1 FROM social_acts WHERE actor_id = ?1 AND day = ?2 AND type = ?3 AND "
        "target_id = ?4 AND house_id = ?5 AND kind = ?6 AND idx = ?7");
    find.Bind(1, actorId).Bind(2, day).Bind(3, type).Bind(4, targetId).Bind(5, houseId);
    find.Bind(6, kind).Bind(7, index);
    return find.Step();
}

// Does not look for an earlier act of the same key. Steal and Water call HasAct first, within the
// same write.
void AddAct(SqlConnection& db, std::int64_t actorId, std::int64_t day, std::int64_t type,
            std::int64_t targetId, std::int64_t houseId, std::int64_t kind, std::int64_t index) {
    db.Prepare(
          "INSERT INTO social_acts(actor_id, day, type, target_id, house_id, kind, idx) VALUES "
          "(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, actorId)
        .Bind(2, day)
        .Bind(3, type)
        .Bind(4, targetId)
        .Bind(5, houseId)
        .Bind(6, kind)
        .Bind(7, index)
        .Run();
}

// Water adds one act per target and day, so this is the number of different players the actor
// watered that day.
std::int64_t Waterings(SqlConnection& db, std::int64_t actorId, std::int64_t day) {
    Statement count = db.Prepare(
        "SELECT COUNT(*) FROM social_acts WHERE actor_id = ?1 AND day = ?2 AND type = ?3");
    count.Bind(1, actorId).Bind(2, day).Bind(3, kActWater);
    return count.Step() ? count.Int(0) : 0;
}

// A profile (ServerStore::ReadProfile's columns of "u") and its shared row (columns 11 to 15,
// all NULL while the player shared nothing); the tables and condition follow.
const std::string kSelectSocialUser = "SELECT " + ServerStore::ProfileColumns("u.") +
                                      ", d.user_id, d.house_id, d.nickname, d.gold, d.user_level";

// The shared row of kSelectSocialUser's columns.
SocialData ReadSharedColumns(const Statement& row) {
    SocialData data;
    // Column 11 is d.user_id, the join key, so it is NULL exactly when the join found no shared
    // row. The default data returned then leaves `shared` for the callers to test.
    if (row.IsNull(11)) {
        return data;
    }
    data.shared = true;
    data.houseId = row.Int(12);
    data.nickname = row.Text(13);
    data.gold = row.Text(14);
    data.userLevel = row.Int(15);
    return data;
}

// A point of the columns kind, special worker, index, entity, start, stolen, watered from
// `first` on, added to its list.
void AddPoint(const Statement& row, int first, SocialData& data) {
    // `first` is the column of the kind, which picks the list and is not stored in the point; the
    // six columns after it have to follow in this order. SocialProfile starts at 16, SocialList at
    // 1. Every kind other than Farm lands in the fish list.
    SocialPoint point{row.Int(first + 1), row.Int(first + 2), row.Int(first + 3),
                      row.Int(first + 4), row.Int(first + 5), row.Int(first + 6)};
    (row.Int(first) == static_cast<std::int64_t>(SocialPointKind::Farm) ? data.farm : data.fish)
        .push_back(point);
}

// The ids as a JSON list, bound as one parameter and read back by the database's JSON
// functions (data only, never SQL).
std::string IdList(const std::vector<std::int64_t>& ids) {
    // Ids 3 and 7 become [3,7]. One parameter for the whole list keeps the statement text the same
    // however many ids there are.
    std::string list;
    engine::json::JsonText::AppendArray(list, ids, engine::json::JsonText::AppendInteger);
    return list;
}

// "IN (...)" of the ids of the JSON list bound as ?1.
std::string InIdList(SqlDialect dialect) {
    // The text names ?1 itself, so a statement using it has to bind the list first and number its
    // other parameters from ?2. Postgres hands the elements out as text, hence the cast before
    // they are compared with integer ids.
    return dialect == SqlDialect::Postgres
               ? " IN (SELECT CAST(value AS BIGINT) FROM json_array_elements_text(CAST(?1 AS "
                 "json)) AS t(value))"
               : " IN (SELECT value FROM json_each(?1))";
}

// The statement text of the connection's dialect, made once per dialect.
template <class Make>
const std::string& DialectSql(SqlConnection& db, Make make) {
    // The statics exist once per type of Make. Each lambda has its own type and so its own pair of
    // texts; two different makers of one type, such as plain function pointers, would share the
    // texts of whichever came first. For the same reason `make` must not depend on values that
    // change between calls.
    static const std::string texts[] = {make(SqlDialect::Sqlite), make(SqlDialect::Postgres)};
    return texts[db.Dialect() == SqlDialect::Postgres ? 1 : 0];
}

// A message with its actor's nickname, read by ReadMessage; the owner's condition follows.
constexpr const char* kSelectMessage =
    "SELECT m.id, m.type, m.actor_id, COALESCE(u.nickname, ''), m.material, m.num, m.status, "
    "m.time FROM social_messages m LEFT JOIN users u ON u.id = m.actor_id WHERE m.owner_id = ";

SocialMessage ReadMessage(const Statement& row) {
    // The column numbers follow kSelectMessage, so both have to change together. The nickname is
    // empty when the actor has no users row, since the left join keeps the message and COALESCE
    // replaces the NULL.
    SocialMessage message;
    message.id = row.Int(0);
    message.type = row.Int(1);
    message.actorId = row.Int(2);
    message.nickname = row.Text(3);
    message.material = row.Text(4);
    message.num = row.Text(5);
    message.thanksStatus = row.Int(6);
    message.time = row.Int(7);
    return message;
}

// The message `messageId` of the owner left by `actorId`: its status, or nothing.
std::optional<std::int64_t> MessageStatus(SqlConnection& db, std::int64_t ownerId,
                                          std::int64_t actorId, std::int64_t messageId) {
    // Owner and actor are part of the lookup, so an id from another player's list, or one paired
    // with the wrong actor, gives nothing, just like an unknown id.
    Statement find = db.Prepare(
        "SELECT status FROM social_messages WHERE id = ?1 AND owner_id = ?2 AND actor_id = ?3");
    find.Bind(1, messageId).Bind(2, ownerId).Bind(3, actorId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return find.Int(0);
}

// Ids 5 and 12 become "5;12", and an empty list becomes empty text. SplitIds reads this form back.
std::string JoinIds(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (std::int64_t id : ids) {
        if (!text.empty()) {
            text += ';';
        }
        text += std::to_string(id);
    }
    return text;
}

// For "5;12" the first pass reads 5 from positions 0 to 1, the second starts at 2 and reads 12,
// and the next start, 5, lies past the end and stops the loop. Empty text gives no ids.
std::vector<std::int64_t> SplitIds(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(';', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        // A damaged segment is skipped rather than failing the whole read.
        std::int64_t id = 0;
        const auto [last, ec] = std::from_chars(text.data() + at, text.data() + end, id);
        // The parse has to use up the whole segment: "12a" yields 12 but stops before the end and
        // is dropped, as are an empty segment and a number too large for 64 bits.
        if (ec == std::errc() && last == text.data() + end) {
            ids.push_back(id);
        }
        at = end + 1;
    }
    return ids;
}

// Fills the chest's taken positions, in order.
void ReadTaken(SqlConnection& db, std::int64_t ownerId, SocialChest& chest) {
    // A chest is known by owner, id and creation time together, so a later chest with a reused id
    // does not inherit the picks of the earlier one. Positions are appended, so `taken` should be
    // empty on entry.
    Statement picks = db.Prepare(
        "SELECT idx FROM social_chest_picks WHERE owner_id = ?1 AND chest_id = ?2 AND "
        "created_at = ?3 ORDER BY idx");
    picks.Bind(1, ownerId).Bind(2, chest.chestId).Bind(3, chest.createdAt);
    while (picks.Step()) {
        chest.taken.push_back(picks.Int(0));
    }
}

// The owner's live chest of the id with its taken positions, or nothing.
std::optional<SocialChest> FindChest(SqlConnection& db, std::int64_t ownerId, std::int64_t chestId,
                                     std::int64_t since) {
    // `since` is exclusive: a chest created exactly then is no longer live. This is the exact
    // counterpart of the deletes in ShareChest, which remove everything up to and including that
    // time.
    Statement row = db.Prepare(
        "SELECT created_at, items FROM social_chests WHERE owner_id = ?1 AND chest_id = ?2 AND "
        "created_at > ?3 ORDER BY created_at DESC LIMIT 1");
    row.Bind(1, ownerId).Bind(2, chestId).Bind(3, since);
    if (!row.Step()) {
        return std::nullopt;
    }
    SocialChest chest;
    chest.chestId = chestId;
    chest.createdAt = row.Int(0);
    chest.items = SplitIds(row.Text(1));
    // Needs chestId and createdAt already set, since they select the picks.
    ReadTaken(db, ownerId, chest);
    return chest;
}

// The chests the owner offered at or after the time.
std::int64_t ChestsSince(SqlConnection& db, std::int64_t ownerId, std::int64_t since) {
    // Unlike the bound for live chests, this one is inclusive, so a chest made in the first second
    // of a day counts for that day.
    Statement count =
        db.Prepare("SELECT COUNT(*) FROM social_chests WHERE owner_id = ?1 AND created_at >= ?2");
    count.Bind(1, ownerId).Bind(2, since);
    return count.Step() ? count.Int(0) : 0;
}

// ShareChest records a pick for the owner too, so an owner counts as having picked from its own
// chest.
bool PickedFrom(SqlConnection& db, std::int64_t pickerId, std::int64_t ownerId,
                const SocialChest& chest) {
    Statement find = db.Prepare(
        "SELECT 1 FROM social_chest_picks WHERE owner_id = ?1 AND chest_id = ?2 AND created_at = "
        "?3 AND picker_id = ?4");
    find.Bind(1, ownerId).Bind(2, chest.chestId).Bind(3, chest.createdAt).Bind(4, pickerId);
    return find.Step();
}

// Writes the position without testing whether it is free or in range; ChooseChest does both before
// calling. Only the id and creation time of the chest are used.
void AddPick(SqlConnection& db, std::int64_t ownerId, const SocialChest& chest, std::int64_t index,
             std::int64_t pickerId) {
    db.Prepare(
          "INSERT INTO social_chest_picks(owner_id, chest_id, created_at, idx, picker_id) VALUES "
          "(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, ownerId)
        .Bind(2, chest.chestId)
        .Bind(3, chest.createdAt)
        .Bind(4, index)
        .Bind(5, pickerId)
        .Run();
}

}  // namespace

bool ServerStore::AreFriends(std::int64_t a, std::int64_t b) {
    return IsFriendPair(Connection(), a, b);
}

// Replaces the player's shared row and both point lists in one write, so the row and its points
// change together.
void ServerStore::ShareSocialData(std::int64_t userId, const SocialData& data) {
    RunWrite(
        [&](SqlConnection& db) {
            // Read before the upsert below, which overwrites the stored house id. A player sharing
            // for the first time has no row and counts as a new house.
            bool sameHouse = false;
            {
                Statement find = db.Prepare("SELECT house_id FROM social_data WHERE user_id = ?1");
                find.Bind(1, userId);
                sameHouse = find.Step() && find.Int(0) == data.houseId;
            }
            // The first share inserts the row; later ones update it in place, so a player has a
            // single shared row.
            db.Prepare(
                  "INSERT INTO social_data(user_id, house_id, nickname, gold, user_level) VALUES "
                  "(?1, ?2, ?3, ?4, ?5) ON CONFLICT(user_id) DO UPDATE SET house_id = ?2, "
                  "nickname = ?3, gold = ?4, user_level = ?5")
                .Bind(1, userId)
                .Bind(2, data.houseId)
                .Bind(3, data.nickname)
                .Bind(4, data.gold)
                .Bind(5, data.userLevel)
                .Run();
            // Both kinds get the same flag: moving to another house clears the steal and watering
            // counts of farm and fish alike.
            WritePoints(db, userId, SocialPointKind::Farm, data.farm, sameHouse);
            WritePoints(db, userId, SocialPointKind::Fish, data.fish, sameHouse);
        },
        false);
}

// With `friendOf` set, the profile is returned only if the two are friends, and a stranger gives
// the same empty result as an unknown id. The joins yield one row per point, or a single row when
// there are none.
std::optional<std::pair<UserProfile, SocialData>> ServerStore::SocialProfile(
    std::int64_t userId, std::optional<std::int64_t> friendOf) {
    // One statement (one snapshot): the profile, its shared row and its points.
    static const auto kSql = [](const char* condition) {
        // The point columns follow the shared ones, which puts p.kind at column 16. Points are
        // joined through d.user_id, so they appear only together with a shared row.
        return kSelectSocialUser +
               ", p.kind, p.special_worker_id, p.idx, p.entity_id, p.start_time, p.stolen, "
               "p.watered FROM users u LEFT JOIN social_data d ON d.user_id = u.id LEFT JOIN "
               "social_points p ON p.user_id = d.user_id WHERE " +
               condition + " ORDER BY p.kind, p.idx";
    };
    static const std::string kOwn = kSql("u.id = ?1");
    // The same rule as IsFriendPair, including the exclusion of the player itself, so both have to
    // change together. Here ?1 is the player asking and ?2 the profile wanted, whereas in kOwn ?1
    // is the profile wanted.
    static const std::string kFriend = kSql(
        "u.id = ?2 AND u.id <> ?1 AND (u.inviter_id = ?1 OR u.id = (SELECT inviter_id FROM "
        "users WHERE id = ?1))");
    Statement rows = Connection().Prepare(friendOf ? kFriend : kOwn);
    if (friendOf) {
        rows.Bind(1, *friendOf).Bind(2, userId);
    } else {
        rows.Bind(1, userId);
    }
    std::optional<std::pair<UserProfile, SocialData>> found;
    while (rows.Step()) {
        // Profile and shared columns repeat on every row, so they are taken from the first one;
        // later rows only add points.
        if (!found) {
            found.emplace(ReadProfile(rows, 0), ReadSharedColumns(rows));
        }
        // The kind is NULL when the player has no points, and the row then carries just the
        // profile.
        if (!rows.IsNull(16)) {
            AddPoint(rows, 16, found->second);
        }
    }
    return found;
}

ServerStore::SocialListing ServerStore::SocialList(
    std::int64_t userId, const std::function<bool(const UserProfile&)>& keepFriend, int friendLimit,
    std::int64_t day, int messageLimit, std::int64_t now) {
    SqlConnection& db = Connection();
    // Holds the statements below to one state of the data, so the points and chests fit the users
    // listed first.
    ReadTransaction tx(db);
    SocialListing listing;
    // The caller first, then its friends in their ranking order (as Friends), with their shared
    // rows; a fixed number of statements whatever the number of friends.
    {
        // The caller and the players it invited or was invited by (as one OR of indexed terms).
        static const std::string kSql =
            kSelectSocialUser +
            " FROM users u LEFT JOIN social_data d ON d.user_id = u.id WHERE u.id = ?1 OR "
            "u.inviter_id = ?1 OR u.id = (SELECT inviter_id FROM users WHERE id = ?1) ORDER BY "
            "u.id <> ?1, u.gold IS NULL, u.gold_len DESC, u.gold DESC, u.id";
        Statement rows = db.Prepare(kSql);
        rows.Bind(1, userId);
        int kept = 0;
        while (rows.Step()) {
            UserProfile user = ReadProfile(rows, 0);
            if (user.id != userId) {
                // The limit is tested first, so keepFriend is not called once enough friends are
                // kept. The caller's own row bypasses both tests and does not count, so a limit of
                // 0 still lists the caller.
                if (kept >= friendLimit || !keepFriend(user)) {
                    continue;
                }
                ++kept;
            }
            listing.rows.emplace_back(std::move(user), ReadSharedColumns(rows));
        }
    }
    // `shared` may include the caller, whose points are wanted too; `friends` leaves it out, so
    // its own chests are not listed.
    std::vector<std::int64_t> shared;
    std::vector<std::int64_t> friends;
    // Points into listing.rows, so no row may be added or removed while this map is in use.
    std::map<std::int64_t, SocialData*> byId;
    for (auto& [user, data] : listing.rows) {
        if (data.shared) {
            shared.push_back(user.id);
            byId.emplace(user.id, &data);
        }
        if (user.id != userId) {
            friends.push_back(user.id);
        }
    }
    if (!shared.empty()) {
        Statement points = db.Prepare(DialectSql(db, [](SqlDialect dialect) {
            return "SELECT user_id, kind, special_worker_id, idx, entity_id, start_time, stolen, "
                   "watered FROM social_points WHERE user_id" +
                   InIdList(dialect) + " ORDER BY user_id, kind, idx";
        }));
        points.Bind(1, IdList(shared));
        while (points.Step()) {
            // Every owner returned was in the bound list, and each of those was entered in byId,
            // so the lookup finds it.
            AddPoint(points, 1, *byId.at(points.Int(0)));
        }
    }
    if (!friends.empty()) {
        // The friends' live chests with their taken positions, oldest first; those the caller
        // picked from are left out.
        Statement rows = db.Prepare(DialectSql(db, [](SqlDialect dialect) {
            return "SELECT c.owner_id, c.chest_id, c.created_at, c.items, p.idx, p.picker_id FROM "
                   "social_chests c LEFT JOIN social_chest_picks p ON p.owner_id = c.owner_id AND "
                   "p.chest_id = c.chest_id AND p.created_at = c.created_at WHERE c.owner_id" +
                   InIdList(dialect) +
                   " AND c.created_at > ?2 ORDER BY c.owner_id, c.created_at, c.chest_id, p.idx";
        }));
        // The same time bound as in ChooseChest, so a chest listed here can still be found there
        // at the same moment.
        rows.Bind(1, IdList(friends)).Bind(2, now - kChestSeconds);
        std::vector<SocialChest>* owned = nullptr;
        std::int64_t owner = 0;
        bool picked = false;
        // Finishes the chest read last by dropping it if the caller picked from it. That is known
        // only after all its rows were seen, so this runs when the next chest starts and once more
        // after the loop.
        auto close = [&] {
            if (owned != nullptr && picked) {
                owned->pop_back();
            }
        };
        while (rows.Step()) {
            const std::int64_t rowOwner = rows.Int(0);
            const std::int64_t chestId = rows.Int(1);
            const std::int64_t createdAt = rows.Int(2);
            // The join yields one row per pick, and the order keeps the rows of a chest together.
            // Picks at 0 and 2 give two rows but one chest with taken positions 0 and 2. A change
            // of owner, id or creation time starts a new chest; the null test comes first because
            // there is no chest to compare with yet.
            if (owned == nullptr || owner != rowOwner || owned->back().chestId != chestId ||
                owned->back().createdAt != createdAt) {
                close();
                owner = rowOwner;
                owned = &listing.chests[owner];
                picked = false;
                SocialChest chest;
                chest.chestId = chestId;
                chest.createdAt = createdAt;
                chest.items = SplitIds(rows.Text(3));
                owned->push_back(std::move(chest));
            }
            // The position is NULL for a chest without picks, which the left join still returns.
            if (!rows.IsNull(4)) {
                owned->back().taken.push_back(rows.Int(4));
                picked = picked || rows.Int(5) == userId;
            }
        }
        close();
        // An owner's entry is made when its first chest is read, so it is left empty if all its
        // chests were dropped.
        std::erase_if(listing.chests, [](const auto& entry) { return entry.second.empty(); });
    }
    listing.messages = NewestMessages(userId, messageLimit);
    listing.waterings = Waterings(db, userId, day);
    return listing;
}

ChestOutcome ServerStore::ShareChest(std::int64_t ownerId, std::int64_t chestId,
                                     const std::vector<std::int64_t>& items, std::int64_t index,
                                     std::int64_t now) {
    // Rounds down to the start of the UTC day: 200000 % 86400 is 27200, which gives 172800.
    const std::int64_t dayStart = now - now % kSecondsPerDay;
    // A sender past its day's shares is answered from a read: its shares of the day only grow.
    if (ChestsSince(Connection(), ownerId, dayStart) >= kChestsPerDay) {
        return ChestOutcome::DailyLimit;
    }
    ChestOutcome outcome = ChestOutcome::Done;
    RunWrite(
        [&](SqlConnection& db) {
            // Set again on entry, so that if the body runs more than once, a result of an earlier
            // run does not linger.
            outcome = ChestOutcome::Done;
            const std::int64_t since = now - kChestSeconds;
            // The sender's chests of other days are gone for everyone.
            db.Prepare("DELETE FROM social_chest_picks WHERE owner_id = ?1 AND created_at <= ?2")
                .Bind(1, ownerId)
                .Bind(2, since)
                .Run();
            // Uses the same bound as the delete of the picks, so no pick stays behind without its
            // chest.
            db.Prepare("DELETE FROM social_chests WHERE owner_id = ?1 AND created_at <= ?2")
                .Bind(1, ownerId)
                .Bind(2, since)
                .Run();
            // An id can be shared again only after its earlier chest has expired. This comes
            // before the daily limit, so a repeated id is reported as Repeated here even when the
            // limit is reached too.
            Statement live = db.Prepare(
                "SELECT 1 FROM social_chests WHERE owner_id = ?1 AND chest_id = ?2 AND "
                "created_at > ?3");
            live.Bind(1, ownerId).Bind(2, chestId).Bind(3, since);
            if (live.Step()) {
                outcome = ChestOutcome::Repeated;
                return;
            }
            // Counted again inside the write, since another share of the same sender may have been
            // stored after the first count.
            if (ChestsSince(db, ownerId, dayStart) >= kChestsPerDay) {
                outcome = ChestOutcome::DailyLimit;
                return;
            }
            db.Prepare(
                  "INSERT INTO social_chests(owner_id, chest_id, created_at, items) VALUES (?1, "
                  "?2, ?3, ?4)")
                .Bind(1, ownerId)
                .Bind(2, chestId)
                .Bind(3, now)
                .Bind(4, JoinIds(items))
                .Run();
            // A carrier for the key that AddPick needs; createdAt has to equal the time inserted
            // above, or the pick would belong to no chest.
            SocialChest chest;
            chest.chestId = chestId;
            chest.createdAt = now;
            // The sender takes the first pick itself, so friends find this position taken.
            AddPick(db, ownerId, chest, index, ownerId);
        },
        false);
    return outcome;
}

ChestOutcome ServerStore::ChooseChest(std::int64_t pickerId, std::int64_t ownerId,
                                      std::int64_t chestId, std::int64_t index, std::int64_t now) {
    const std::int64_t since = now - kChestSeconds;
    // A repeat (tap spam) is answered from a read: a chooser's picks only grow, so it stays one.
    {
        SqlConnection& db = Connection();
        ReadTransaction tx(db);
        // The pick is looked up only if the chest exists. A missing chest is not answered here but
        // falls through to the write, which reports NoChest.
        if (const std::optional<SocialChest> chest = FindChest(db, ownerId, chestId, since);
            chest && PickedFrom(db, pickerId, ownerId, *chest)) {
            return ChestOutcome::Repeated;
        }
    }
    ChestOutcome outcome = ChestOutcome::Done;
    RunWrite(
        [&](SqlConnection& db) {
            outcome = ChestOutcome::Done;
            // Looked up afresh: positions may have been taken since the read above, and the checks
            // below have to hold for the state being written.
            const std::optional<SocialChest> chest = FindChest(db, ownerId, chestId, since);
            if (!chest) {
                outcome = ChestOutcome::NoChest;
                return;
            }
            if (PickedFrom(db, pickerId, ownerId, *chest)) {
                outcome = ChestOutcome::Repeated;
                return;
            }
            // Positions count from 0, so a chest of 3 items accepts 0 to 2, and one without items
            // accepts none.
            if (index < 0 || index >= static_cast<std::int64_t>(chest->items.size())) {
                outcome = ChestOutcome::OutOfRange;
                return;
            }
            if (std::find(chest->taken.begin(), chest->taken.end(), index) != chest->taken.end()) {
                outcome = ChestOutcome::SlotTaken;
                return;
            }
            AddPick(db, ownerId, *chest, index, pickerId);
        },
        false);
    return outcome;
}

// All or nothing: one refused item refuses the whole list, and the outcome names the first problem
// met. An empty list changes no points and returns Done.
SocialOutcome ServerStore::Steal(std::int64_t actorId, std::int64_t targetId,
                                 const std::vector<StealItem>& items, std::int64_t day,
                                 std::int64_t now) {
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqlConnection& db) {
            outcome = SocialOutcome::Done;
            ForgetOldActs(db, actorId, day);
            // Stays -1 when the target shared nothing.
            std::int64_t houseId = -1;
            {
                Statement find = db.Prepare("SELECT house_id FROM social_data WHERE user_id = ?1");
                find.Bind(1, targetId);
                if (find.Step()) {
                    houseId = find.Int(0);
                }
            }
            // Every item is checked before any is written; an item named twice refuses the list
            // (AlreadyStolen).
            std::vector<std::pair<std::int64_t, std::int64_t>> seen;
            for (const StealItem& item : items) {
                const auto kind = static_cast<std::int64_t>(item.kind);
                Statement point = db.Prepare(
                    "SELECT stolen FROM social_points WHERE user_id = ?1 AND kind = ?2 AND idx = "
                    "?3");
                point.Bind(1, targetId).Bind(2, kind).Bind(3, item.index);
                // The house is compared first, so an item that names a house the target has since
                // left is refused, even if the new house has a point at the same index.
                if (item.houseId != houseId || !point.Step()) {
                    outcome = SocialOutcome::NoPoint;
                    return;
                }
                const std::int64_t stolen = point.Int(0);
                const std::pair key{kind, item.index};
                // Acts are written only in the second loop, so HasAct cannot see an item listed
                // twice in this call; `seen` covers that case.
                if (std::find(seen.begin(), seen.end(), key) != seen.end() ||
                    HasAct(db, actorId, day, kActSteal, targetId, houseId, kind, item.index)) {
                    outcome = SocialOutcome::AlreadyStolen;
                    return;
                }
                // A point one below the limit still accepts a steal, which fills it; the next
                // actor gets StealFull.
                if (stolen >= kMaxSteals) {
                    outcome = SocialOutcome::StealFull;
                    return;
                }
                seen.push_back(key);
            }
            // By now every item has passed. Each one leaves an act that blocks a repeat that day,
            // raises the point's count, and sends the target its own message, so three items mean
            // three messages.
            for (const StealItem& item : items) {
                const auto kind = static_cast<std::int64_t>(item.kind);
                AddAct(db, actorId, day, kActSteal, targetId, houseId, kind, item.index);
                db.Prepare(
                      "UPDATE social_points SET stolen = stolen + 1 WHERE user_id = ?1 AND kind "
                      "= ?2 AND idx = ?3")
                    .Bind(1, targetId)
                    .Bind(2, kind)
                    .Bind(3, item.index)
                    .Run();
                AddMessage(db, targetId, SocialMessageType::Stole, actorId, item.material, item.num,
                           now);
            }
        },
        false);
    return outcome;
}

// An actor waters a target as a whole, once a day, so the act carries no real house, kind or index
// but the fixed 0, 0 and -1. The three places that pass this key have to agree, or repeats would
// go unnoticed.
SocialOutcome ServerStore::Water(std::int64_t actorId, std::int64_t targetId, std::int64_t day,
                                 std::int64_t now) {
    // A repeat (the client waters block by block) is answered from a read: the day's acts
    // only grow, so it stays a repeat.
    if (HasAct(Connection(), actorId, day, kActWater, targetId, 0, 0, -1)) {
        return SocialOutcome::Unchanged;
    }
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqlConnection& db) {
            outcome = SocialOutcome::Done;
            ForgetOldActs(db, actorId, day);
            // Asked again inside the write, because a parallel request may have stored the act
            // since the read above.
            if (HasAct(db, actorId, day, kActWater, targetId, 0, 0, -1)) {
                outcome = SocialOutcome::Unchanged;
                return;
            }
            // Counts over all targets of the day. A repeat was answered just before, so it returns
            // Unchanged even for an actor at its limit.
            if (Waterings(db, actorId, day) >= kMaxWaterings) {
                outcome = SocialOutcome::WateringFull;
                return;
            }
            AddAct(db, actorId, day, kActWater, targetId, 0, 0, -1);
            // There is no index in the condition: every farm point of the target gains one. A
            // target without farm points still uses up a watering and gets the message.
            db.Prepare(
                  "UPDATE social_points SET watered = watered + 1 WHERE user_id = ?1 AND kind = "
                  "?2")
                .Bind(1, targetId)
                .Bind(2, static_cast<std::int64_t>(SocialPointKind::Farm))
                .Run();
            AddMessage(db, targetId, SocialMessageType::Watered, actorId, "gold", "", now);
        },
        false);
    return outcome;
}

// `userId` owns the message and `targetId` is the player who left it. The roles swap for the
// reply: the new message goes to targetId with userId as its actor.
SocialOutcome ServerStore::Thank(std::int64_t userId, std::int64_t targetId, std::int64_t messageId,
                                 std::int64_t now) {
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqlConnection& db) {
            outcome = SocialOutcome::Done;
            const std::optional<std::int64_t> status =
                MessageStatus(db, userId, targetId, messageId);
            // Tests for presence, not value: an open message has status 0 and passes.
            if (!status) {
                outcome = SocialOutcome::NoMessage;
                return;
            }
            if (*status == kMessageAnswered) {
                outcome = SocialOutcome::AlreadyAnswered;
                return;
            }
            // The id alone is enough here, since the lookup above has already tied it to this
            // owner and actor. Marking it answered in the same write as the reply keeps one
            // message from being thanked twice.
            db.Prepare("UPDATE social_messages SET status = ?2 WHERE id = ?1")
                .Bind(1, messageId)
                .Bind(2, kMessageAnswered)
                .Run();
            AddMessage(db, targetId, SocialMessageType::Thanked, userId, "gold", "", now);
        },
        false);
    return outcome;
}

// Asks only whether the message exists, so an answered one gives Done as well.
SocialOutcome ServerStore::CheckMessage(std::int64_t userId, std::int64_t targetId,
                                        std::int64_t messageId) {
    return MessageStatus(Connection(), userId, targetId, messageId) ? SocialOutcome::Done
                                                                    : SocialOutcome::NoMessage;
}

// Pages forward, oldest first, with `afterId` excluded. With ids 4, 6 and 9, asking after 4 with
// limit 1 returns 6, and asking after 6 returns 9.
std::vector<SocialMessage> ServerStore::Messages(std::int64_t userId, std::int64_t afterId,
                                                 int limit) {
    std::vector<SocialMessage> messages;
    Statement rows = Connection().Prepare(std::string(kSelectMessage) +
                                          "?1 AND m.id > ?2 ORDER BY m.id LIMIT ?3");
    rows.Bind(1, userId).Bind(2, afterId).Bind(3, limit);
    while (rows.Step()) {
        messages.push_back(ReadMessage(rows));
    }
    return messages;
}

// Runs in the opposite direction to Messages: the newest comes first, so the limit cuts off the
// oldest.
std::vector<SocialMessage> ServerStore::NewestMessages(std::int64_t userId, int limit) {
    std::vector<SocialMessage> messages;
    Statement rows =
        Connection().Prepare(std::string(kSelectMessage) + "?1 ORDER BY m.id DESC LIMIT ?2");
    rows.Bind(1, userId).Bind(2, limit);
    while (rows.Step()) {
        messages.push_back(ReadMessage(rows));
    }
    return messages;
}

}  // namespace hx::server
