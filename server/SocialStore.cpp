// The social part of ServerStore: friends, shared island data, steals, waterings and messages.
#include <algorithm>
#include <charconv>
#include <map>

#include "server/ServerStore.h"

namespace hx::server {

namespace {

enum ActType : std::int64_t { kActSteal = 1, kActWater = 2 };

constexpr std::int64_t kMessageAnswered = 1;
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsFriendPair(SqliteConnection& db, std::int64_t a, std::int64_t b) {
    if (a == b) {
        return false;
    }
    Statement find = db.Prepare(
        "SELECT 1 FROM users WHERE (id = ?1 AND inviter_id = ?2) OR (id = ?2 AND inviter_id = "
        "?1)");
    find.Bind(1, a).Bind(2, b);
    return find.Step();
}

std::vector<SocialPoint> ReadPoints(SqliteConnection& db, std::int64_t userId,
                                    SocialPointKind kind) {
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

void WritePoints(SqliteConnection& db, std::int64_t userId, SocialPointKind kind,
                 const std::vector<SocialPoint>& points, bool sameHouse) {
    const auto kindValue = static_cast<std::int64_t>(kind);
    std::map<std::int64_t, SocialPoint> held;
    if (sameHouse) {
        for (const SocialPoint& point : ReadPoints(db, userId, kind)) {
            held.emplace(point.index, point);
        }
    }
    db.Prepare("DELETE FROM social_points WHERE user_id = ?1 AND kind = ?2")
        .Bind(1, userId)
        .Bind(2, kindValue)
        .Run();
    for (const SocialPoint& point : points) {
        std::int64_t stolen = 0;
        std::int64_t watered = 0;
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

void AddMessage(SqliteConnection& db, std::int64_t ownerId, SocialMessageType type,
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
void ForgetOldActs(SqliteConnection& db, std::int64_t actorId, std::int64_t day) {
    db.Prepare("DELETE FROM social_acts WHERE actor_id = ?1 AND day < ?2")
        .Bind(1, actorId)
        .Bind(2, day)
        .Run();
}

bool HasAct(SqliteConnection& db, std::int64_t actorId, std::int64_t day, std::int64_t type,
            std::int64_t targetId, std::int64_t houseId, std::int64_t kind, std::int64_t index) {
    Statement find = db.Prepare(
        "SELECT 1 FROM social_acts WHERE actor_id = ?1 AND day = ?2 AND type = ?3 AND "
        "target_id = ?4 AND house_id = ?5 AND kind = ?6 AND idx = ?7");
    find.Bind(1, actorId).Bind(2, day).Bind(3, type).Bind(4, targetId).Bind(5, houseId);
    find.Bind(6, kind).Bind(7, index);
    return find.Step();
}

void AddAct(SqliteConnection& db, std::int64_t actorId, std::int64_t day, std::int64_t type,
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

std::int64_t Waterings(SqliteConnection& db, std::int64_t actorId, std::int64_t day) {
    Statement count = db.Prepare(
        "SELECT COUNT(*) FROM social_acts WHERE actor_id = ?1 AND day = ?2 AND type = ?3");
    count.Bind(1, actorId).Bind(2, day).Bind(3, kActWater);
    return count.Step() ? count.Int(0) : 0;
}

// A player's shared data, read inside the caller's transaction.
SocialData ReadShared(SqliteConnection& db, std::int64_t userId) {
    SocialData data;
    Statement find = db.Prepare(
        "SELECT house_id, nickname, gold, user_level FROM social_data WHERE user_id = ?1");
    find.Bind(1, userId);
    if (!find.Step()) {
        return data;
    }
    data.shared = true;
    data.houseId = find.Int(0);
    data.nickname = find.Text(1);
    data.gold = find.Text(2);
    data.userLevel = find.Int(3);
    data.farm = ReadPoints(db, userId, SocialPointKind::Farm);
    data.fish = ReadPoints(db, userId, SocialPointKind::Fish);
    return data;
}

// A message with its actor's nickname, read by ReadMessage; the owner's condition follows.
constexpr const char* kSelectMessage =
    "SELECT m.id, m.type, m.actor_id, COALESCE(u.nickname, ''), m.material, m.num, m.status, "
    "m.time FROM social_messages m LEFT JOIN users u ON u.id = m.actor_id WHERE m.owner_id = ";

SocialMessage ReadMessage(const Statement& row) {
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
std::optional<std::int64_t> MessageStatus(SqliteConnection& db, std::int64_t ownerId,
                                          std::int64_t actorId, std::int64_t messageId) {
    Statement find = db.Prepare(
        "SELECT status FROM social_messages WHERE id = ?1 AND owner_id = ?2 AND actor_id = ?3");
    find.Bind(1, messageId).Bind(2, ownerId).Bind(3, actorId);
    if (!find.Step()) {
        return std::nullopt;
    }
    return find.Int(0);
}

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
        if (ec == std::errc() && last == text.data() + end) {
            ids.push_back(id);
        }
        at = end + 1;
    }
    return ids;
}

// Fills the chest's taken positions, in order.
void ReadTaken(SqliteConnection& db, std::int64_t ownerId, SocialChest& chest) {
    Statement picks = db.Prepare(
        "SELECT idx FROM social_chest_picks WHERE owner_id = ?1 AND chest_id = ?2 AND "
        "created_at = ?3 ORDER BY idx");
    picks.Bind(1, ownerId).Bind(2, chest.chestId).Bind(3, chest.createdAt);
    while (picks.Step()) {
        chest.taken.push_back(picks.Int(0));
    }
}

// The owner's chests offered after `since`, oldest first, with their taken positions.
std::vector<SocialChest> LiveChests(SqliteConnection& db, std::int64_t ownerId,
                                    std::int64_t since) {
    std::vector<SocialChest> chests;
    Statement rows = db.Prepare(
        "SELECT chest_id, created_at, items FROM social_chests WHERE owner_id = ?1 AND "
        "created_at > ?2 ORDER BY created_at, chest_id");
    rows.Bind(1, ownerId).Bind(2, since);
    while (rows.Step()) {
        SocialChest chest;
        chest.chestId = rows.Int(0);
        chest.createdAt = rows.Int(1);
        chest.items = SplitIds(rows.Text(2));
        ReadTaken(db, ownerId, chest);
        chests.push_back(std::move(chest));
    }
    return chests;
}

// The owner's live chest of the id with its taken positions, or nothing.
std::optional<SocialChest> FindChest(SqliteConnection& db, std::int64_t ownerId,
                                     std::int64_t chestId, std::int64_t since) {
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
    ReadTaken(db, ownerId, chest);
    return chest;
}

// The chests the owner offered at or after the time.
std::int64_t ChestsSince(SqliteConnection& db, std::int64_t ownerId, std::int64_t since) {
    Statement count =
        db.Prepare("SELECT COUNT(*) FROM social_chests WHERE owner_id = ?1 AND created_at >= ?2");
    count.Bind(1, ownerId).Bind(2, since);
    return count.Step() ? count.Int(0) : 0;
}

bool PickedFrom(SqliteConnection& db, std::int64_t pickerId, std::int64_t ownerId,
                const SocialChest& chest) {
    Statement find = db.Prepare(
        "SELECT 1 FROM social_chest_picks WHERE owner_id = ?1 AND chest_id = ?2 AND created_at = "
        "?3 AND picker_id = ?4");
    find.Bind(1, ownerId).Bind(2, chest.chestId).Bind(3, chest.createdAt).Bind(4, pickerId);
    return find.Step();
}

void AddPick(SqliteConnection& db, std::int64_t ownerId, const SocialChest& chest,
             std::int64_t index, std::int64_t pickerId) {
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

void ServerStore::ShareSocialData(std::int64_t userId, const SocialData& data) {
    RunWrite(
        [&](SqliteConnection& db) {
            bool sameHouse = false;
            {
                Statement find = db.Prepare("SELECT house_id FROM social_data WHERE user_id = ?1");
                find.Bind(1, userId);
                sameHouse = find.Step() && find.Int(0) == data.houseId;
            }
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
            WritePoints(db, userId, SocialPointKind::Farm, data.farm, sameHouse);
            WritePoints(db, userId, SocialPointKind::Fish, data.fish, sameHouse);
        },
        false);
}

SocialData ServerStore::ReadSocialData(std::int64_t userId) {
    SqliteConnection& db = Connection();
    ReadTransaction tx(db);
    return ReadShared(db, userId);
}

ServerStore::SocialListing ServerStore::SocialList(
    std::int64_t userId, const std::function<bool(const UserProfile&)>& keepFriend, int friendLimit,
    std::int64_t day, int messageLimit, std::int64_t now) {
    SqliteConnection& db = Connection();
    ReadTransaction tx(db);
    SocialListing listing;
    if (std::optional<UserProfile> self = Profile(userId)) {
        listing.rows.emplace_back(std::move(*self), ReadShared(db, userId));
    }
    int kept = 0;
    for (UserProfile& user : Friends(userId)) {
        if (kept < friendLimit && keepFriend(user)) {
            ++kept;
            SocialData data = ReadShared(db, user.id);
            std::vector<SocialChest> chests;
            for (SocialChest& chest : LiveChests(db, user.id, now - kChestSeconds)) {
                if (!PickedFrom(db, userId, user.id, chest)) {
                    chests.push_back(std::move(chest));
                }
            }
            if (!chests.empty()) {
                listing.chests.emplace(user.id, std::move(chests));
            }
            listing.rows.emplace_back(std::move(user), std::move(data));
        }
    }
    listing.messages = NewestMessages(userId, messageLimit);
    listing.waterings = Waterings(db, userId, day);
    return listing;
}

ChestOutcome ServerStore::ShareChest(std::int64_t ownerId, std::int64_t chestId,
                                     const std::vector<std::int64_t>& items, std::int64_t index,
                                     std::int64_t now) {
    const std::int64_t dayStart = now - now % kSecondsPerDay;
    // A sender past its day's shares is answered from a read: its shares of the day only grow.
    if (ChestsSince(Connection(), ownerId, dayStart) >= kChestsPerDay) {
        return ChestOutcome::DailyLimit;
    }
    ChestOutcome outcome = ChestOutcome::Done;
    RunWrite(
        [&](SqliteConnection& db) {
            const std::int64_t since = now - kChestSeconds;
            // The sender's chests of other days are gone for everyone.
            db.Prepare("DELETE FROM social_chest_picks WHERE owner_id = ?1 AND created_at <= ?2")
                .Bind(1, ownerId)
                .Bind(2, since)
                .Run();
            db.Prepare("DELETE FROM social_chests WHERE owner_id = ?1 AND created_at <= ?2")
                .Bind(1, ownerId)
                .Bind(2, since)
                .Run();
            Statement live = db.Prepare(
                "SELECT 1 FROM social_chests WHERE owner_id = ?1 AND chest_id = ?2 AND "
                "created_at > ?3");
            live.Bind(1, ownerId).Bind(2, chestId).Bind(3, since);
            if (live.Step()) {
                outcome = ChestOutcome::Repeated;
                return;
            }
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
            SocialChest chest;
            chest.chestId = chestId;
            chest.createdAt = now;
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
        SqliteConnection& db = Connection();
        ReadTransaction tx(db);
        if (const std::optional<SocialChest> chest = FindChest(db, ownerId, chestId, since);
            chest && PickedFrom(db, pickerId, ownerId, *chest)) {
            return ChestOutcome::Repeated;
        }
    }
    ChestOutcome outcome = ChestOutcome::Done;
    RunWrite(
        [&](SqliteConnection& db) {
            const std::optional<SocialChest> chest = FindChest(db, ownerId, chestId, since);
            if (!chest) {
                outcome = ChestOutcome::NoChest;
                return;
            }
            if (PickedFrom(db, pickerId, ownerId, *chest)) {
                outcome = ChestOutcome::Repeated;
                return;
            }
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

SocialOutcome ServerStore::Steal(std::int64_t actorId, std::int64_t targetId,
                                 const std::vector<StealItem>& items, std::int64_t day,
                                 std::int64_t now) {
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqliteConnection& db) {
            ForgetOldActs(db, actorId, day);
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
                if (item.houseId != houseId || !point.Step()) {
                    outcome = SocialOutcome::NoPoint;
                    return;
                }
                const std::int64_t stolen = point.Int(0);
                const std::pair key{kind, item.index};
                if (std::find(seen.begin(), seen.end(), key) != seen.end() ||
                    HasAct(db, actorId, day, kActSteal, targetId, houseId, kind, item.index)) {
                    outcome = SocialOutcome::AlreadyStolen;
                    return;
                }
                if (stolen >= kMaxSteals) {
                    outcome = SocialOutcome::StealFull;
                    return;
                }
                seen.push_back(key);
            }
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

SocialOutcome ServerStore::Water(std::int64_t actorId, std::int64_t targetId, std::int64_t day,
                                 std::int64_t now) {
    // A repeat (the client waters block by block) is answered from a read: the day's acts
    // only grow, so it stays a repeat.
    if (HasAct(Connection(), actorId, day, kActWater, targetId, 0, 0, -1)) {
        return SocialOutcome::Unchanged;
    }
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqliteConnection& db) {
            ForgetOldActs(db, actorId, day);
            if (HasAct(db, actorId, day, kActWater, targetId, 0, 0, -1)) {
                outcome = SocialOutcome::Unchanged;
                return;
            }
            if (Waterings(db, actorId, day) >= kMaxWaterings) {
                outcome = SocialOutcome::WateringFull;
                return;
            }
            AddAct(db, actorId, day, kActWater, targetId, 0, 0, -1);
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

SocialOutcome ServerStore::Thank(std::int64_t userId, std::int64_t targetId, std::int64_t messageId,
                                 std::int64_t now) {
    SocialOutcome outcome = SocialOutcome::Done;
    RunWrite(
        [&](SqliteConnection& db) {
            const std::optional<std::int64_t> status =
                MessageStatus(db, userId, targetId, messageId);
            if (!status) {
                outcome = SocialOutcome::NoMessage;
                return;
            }
            if (*status == kMessageAnswered) {
                outcome = SocialOutcome::AlreadyAnswered;
                return;
            }
            db.Prepare("UPDATE social_messages SET status = ?2 WHERE id = ?1")
                .Bind(1, messageId)
                .Bind(2, kMessageAnswered)
                .Run();
            AddMessage(db, targetId, SocialMessageType::Thanked, userId, "gold", "", now);
        },
        false);
    return outcome;
}

SocialOutcome ServerStore::CheckMessage(std::int64_t userId, std::int64_t targetId,
                                        std::int64_t messageId) {
    return MessageStatus(Connection(), userId, targetId, messageId) ? SocialOutcome::Done
                                                                    : SocialOutcome::NoMessage;
}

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
