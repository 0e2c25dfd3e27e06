// The social endpoints of ServerApi: shared island data, the friends list, messages and the
// interactions (steal, water, thanks, revenge) between friends.
#include <algorithm>
#include <unordered_set>

#include "engine/json/JsonText.h"
#include "server/ServerApi.h"

namespace hx::server {

namespace {

using engine::json::Document;

// Byte limit for short text fields. A signed 64-bit id in decimal takes at most 20 characters, so
// every user id fits.
constexpr std::size_t kShortBytes = 32;
// Byte limit for each entry of "friends" in SocialList. Those entries are matched against platform
// uids, which may be longer than a decimal user id.
constexpr std::size_t kIdBytes = 128;
// Turns clock_() into a day number by whole division: 86399 falls on day 0 and 86400 on day 1. The
// store gets this number wherever a limit or count runs per day.
constexpr std::int64_t kSecondsPerDay = 86400;

// The uid a player's friends know it by: its platform uid, or its user id when it has none.
std::string FriendUid(const UserProfile& user) {
    // FriendList hands this text out as "id" and SocialList matches "friends" against it, so both
    // must keep using this one function. A user with id 42 and no platform uid is known as "42".
    return user.platformUid.empty() ? std::to_string(user.id) : user.platformUid;
}

// The replies are written straight into their text (no document built and copied), member
// by member in the order the client's records list them.
using engine::json::JsonText;

// Everything here is a fixed key or an integer, so nothing needs escaping. Two keys differ from
// their fields: stolenCount goes out as "haveStolenCount" and wateringCount as
// "haveWateringCount".
void AppendPoint(std::string& out, const SocialPoint& point) {
    out.append(R"({"specialWorkerId":)");
    JsonText::AppendInteger(out, point.specialWorkerId);
    out.append(R"(,"index":)");
    JsonText::AppendInteger(out, point.index);
    out.append(R"(,"entityId":)");
    JsonText::AppendInteger(out, point.entityId);
    out.append(R"(,"startWorkingTime":)");
    JsonText::AppendInteger(out, point.startWorkingTime);
    out.append(R"(,"haveStolenCount":)");
    JsonText::AppendInteger(out, point.stolenCount);
    out.append(R"(,"haveWateringCount":)");
    JsonText::AppendInteger(out, point.wateringCount);
    out.push_back('}');
}

void AppendPoints(std::string& out, const std::vector<SocialPoint>& points) {
    JsonText::AppendArray(out, points, AppendPoint);
}

// A player's shared data as the client reads it; the profile fills in what was never shared
// (and a name shared blank).
void AppendResourceData(std::string& out, const UserProfile& user, const SocialData& data) {
    out.append(R"({"houseId":)");
    JsonText::AppendInteger(out, data.houseId);
    // The id is quoted by hand because it holds only digits. The nickname goes through
    // AppendString, as its text may need escaping.
    out.append(R"(,"user_id":")").append(std::to_string(user.id)).append(R"(","nickname":)");
    JsonText::AppendString(out,
                           data.shared && !data.nickname.empty() ? data.nickname : user.nickname);
    out.append(R"(,"gold":)");
    // Once data is shared, its gold wins over the profile's, even when it is "0". A profile
    // without gold also gives "0", so the client always gets a string.
    JsonText::AppendString(out, data.shared ? data.gold : user.gold.value_or("0"));
    out.append(R"(,"user_level":)");
    // The shared level is written as it stands, even when it is lower than the profile's. With 5
    // shared and 7 in the profile this writes 5, while AppendFriendRow writes 7.
    JsonText::AppendInteger(out, data.shared ? data.userLevel : user.level);
    out.append(R"(,"fishServerDataList":)");
    AppendPoints(out, data.fish);
    out.append(R"(,"farmServerDataList":)");
    AppendPoints(out, data.farm);
    out.push_back('}');
}

void AppendIds(std::string& out, const std::vector<std::int64_t>& ids) {
    JsonText::AppendArray(out, ids, JsonText::AppendInteger);
}

// The key "indexes" carries chest.taken and "item_list" carries chest.items, both as arrays of
// bare integers.
void AppendChest(std::string& out, const SocialChest& chest) {
    out.append(R"({"id":)");
    JsonText::AppendInteger(out, chest.chestId);
    out.append(R"(,"time":)");
    JsonText::AppendInteger(out, chest.createdAt);
    out.append(R"(,"indexes":)");
    AppendIds(out, chest.taken);
    out.append(R"(,"item_list":)");
    AppendIds(out, chest.items);
    out.push_back('}');
}

// Stands in for a friend without chests. Being a named vector, it lets the conditional in
// SocialList yield a reference on both sides; a temporary there would force a copy of the stored
// chests.
const std::vector<SocialChest> kNoChests;

// A friend's row of the social list: the profile, the day's steals from it, its shared data
// and its live chests.
void AppendFriendRow(std::string& out, const UserProfile& user, const SocialData& data,
                     const std::vector<SocialChest>& chests) {
    // One total over both lists: farm points with 2 and 1 steals and a fish point with 3 give 6. A
    // friend with no points gives 0.
    std::int64_t stolen = 0;
    for (const auto* list : {&data.farm, &data.fish}) {
        for (const SocialPoint& point : *list) {
            stolen += point.stolenCount;
        }
    }
    out.append(R"({"user_id":")").append(std::to_string(user.id)).append(R"(","user_level":)");
    // The higher level wins here, so an old share cannot pull a friend's level below the
    // profile's. Without a share the level in data is ignored.
    JsonText::AppendInteger(out, data.shared ? std::max(data.userLevel, user.level) : user.level);
    out.append(R"(,"platform_uid":)");
    JsonText::AppendString(out, FriendUid(user));
    out.append(R"(,"nickname":)");
    JsonText::AppendString(out, user.nickname);
    out.append(R"(,"avatar":)");
    JsonText::AppendString(out, user.avatar);
    out.append(R"(,"gold":)");
    // The order is the reverse of AppendResourceData: the profile's gold first, then the shared
    // gold, then "0". The row and its nested "resource_data" can therefore show different amounts.
    JsonText::AppendString(out, user.gold.value_or(data.shared ? data.gold : "0"));
    out.append(R"(,"have_stolen_count":)");
    JsonText::AppendInteger(out, stolen);
    out.append(R"(,"resource_data":)");
    // The same record that PullResource and PullFriendResource send, so a change to its form
    // reaches all three replies.
    AppendResourceData(out, user, data);
    out.append(R"(,"chest_data":)");
    JsonText::AppendArray(out, chests, AppendChest);
    out.push_back('}');
}

// Reads one shared list, at most kMaxSharedPoints long, and throws on the first bad entry, so the
// caller gets a whole list or none. The steal and watering counts a client sends are never copied
// into the result.
std::vector<SocialPoint> ReadPoints(const RequestFields& fields, std::string_view key) {
    std::vector<SocialPoint> points;
    for (const Document* item : fields.ObjectList(key, ServerApi::kMaxSharedPoints)) {
        RequestFields point(*item);
        SocialPoint read;
        read.specialWorkerId = point.Int("specialWorkerId", 0, INT32_MAX);
        // An entry without an index takes its position in the list: the third entry gets 2.
        read.index = point.Int("index", 0, ServerApi::kMaxSharedPoints - 1,
                               static_cast<std::int64_t>(points.size()));
        read.entityId = point.Int("entityId", 0, INT32_MAX);
        read.startWorkingTime = point.Int("startWorkingTime", INT32_MIN, INT32_MAX);
        // The counts are the server's own; read for their kind only.
        (void)point.Int("haveStolenCount", INT32_MIN, INT32_MAX);
        (void)point.Int("haveWateringCount", INT32_MIN, INT32_MAX);
        // An index identifies a point within its list, so it may occur once. This also catches a
        // clash between a given and a filled-in index: if the first entry says 1 and the second
        // says nothing, both are 1 and the list is refused. The list's length limit keeps the
        // pairwise search short.
        for (const SocialPoint& earlier : points) {
            if (earlier.index == read.index) {
                throw ApiError{RequestFields::kParamsError,
                               std::string(key) + " names one point twice"};
            }
        }
        points.push_back(read);
    }
    return points;
}

// "interact_uid" is the actor's numeric user id as text, not the FriendUid form. "steal_num" is
// text too, in keeping with StealItem, which holds its amount as digits.
void AppendComment(std::string& out, const SocialMessage& message) {
    out.append(R"({"msg_id":)");
    JsonText::AppendInteger(out, message.id);
    out.append(R"(,"type":)");
    JsonText::AppendInteger(out, message.type);
    out.append(R"(,"interact_uid":")")
        .append(std::to_string(message.actorId))
        .append(R"(","nickname":)");
    JsonText::AppendString(out, message.nickname);
    out.append(R"(,"steal_material":)");
    JsonText::AppendString(out, message.material);
    out.append(R"(,"steal_num":)");
    JsonText::AppendString(out, message.num);
    out.append(R"(,"thanks_status":)");
    JsonText::AppendInteger(out, message.thanksStatus);
    out.append(R"(,"update_time":)");
    JsonText::AppendInteger(out, message.time);
    out.push_back('}');
}

void AppendComments(std::string& out, const std::vector<SocialMessage>& messages) {
    JsonText::AppendArray(out, messages, AppendComment);
}

// Checks one entry of "steal_list" for its form only. Whether the point exists or can still be
// stolen from is left to the store, which answers with a SocialOutcome.
StealItem ReadStealItem(const Document& body) {
    RequestFields item(body);
    // These three keys locate the point and must be present. "work_id", "material" and "num" are
    // read without that demand.
    for (const char* key : {"name", "index", "houseId"}) {
        item.Require(key);
    }
    StealItem read;
    const std::string name = item.Text("name", kShortBytes);
    if (name == "farm") {
        read.kind = SocialPointKind::Farm;
    } else if (name == "fish") {
        read.kind = SocialPointKind::Fish;
    } else {
        throw ApiError{RequestFields::kParamsError, "a steal item's name is not farm or fish"};
    }
    // The same range that ReadPoints accepts, so any point that can be shared can also be named in
    // a steal.
    read.index = item.Int("index", 0, ServerApi::kMaxSharedPoints - 1);
    read.houseId = item.Int("houseId", 0, INT32_MAX);
    (void)item.Int("work_id", INT32_MIN, INT32_MAX);
    // An item that names no material counts as "gold". Any value other than the two known words is
    // refused below.
    read.material = item.Text("material", kShortBytes, "gold");
    if (read.material != "gold" && read.material != "material") {
        throw ApiError{RequestFields::kParamsError, "a steal item's material is unknown"};
    }
    read.num = item.Text("num", ServerApi::kMaxStealDigits);
    // The amount stays text and is never converted here, so its length is bounded by
    // kMaxStealDigits and its characters by this test. "-5" and "1.5" are refused; an empty text
    // passes, since all_of holds for an empty range.
    if (!std::all_of(read.num.begin(), read.num.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        throw ApiError{RequestFields::kParamsError, "a steal item's num is not digits"};
    }
    return read;
}

// Interact treats 0 as success and throws any other code. Unchanged maps to 0 as well, so
// repeating an action is no error to the client; only the message differs.
int OutcomeCode(SocialOutcome outcome) {
    switch (outcome) {
        case SocialOutcome::Done:
        case SocialOutcome::Unchanged:
            return 0;
        case SocialOutcome::AlreadyStolen:
            return 2203;
        case SocialOutcome::StealFull:
            return 2202;
        case SocialOutcome::WateringFull:
            return 2201;
        // These three have no code of their own and share kParamsError, so only OutcomeText tells
        // them apart. The switch has no default, which lets a compiler warn when a new outcome is
        // not handled.
        case SocialOutcome::NoPoint:
        case SocialOutcome::NoMessage:
        case SocialOutcome::AlreadyAnswered:
            break;
    }
    return RequestFields::kParamsError;
}

// Serves both as the error message and as the "msg" of a successful reply. The texts are literals,
// so the returned pointer stays valid.
const char* OutcomeText(SocialOutcome outcome) {
    switch (outcome) {
        case SocialOutcome::Done:
            return "ok";
        case SocialOutcome::Unchanged:
            return "already done today";
        case SocialOutcome::NoPoint:
            return "no such point";
        case SocialOutcome::AlreadyStolen:
            return "already stolen today";
        case SocialOutcome::StealFull:
            return "the point cannot be stolen from any more";
        case SocialOutcome::WateringFull:
            return "no more waterings today";
        case SocialOutcome::NoMessage:
            return "no such message";
        case SocialOutcome::AlreadyAnswered:
            return "the message is answered";
    }
    return "";
}

}  // namespace

// Parses the numeric user id and throws when it is missing or malformed. It does not check
// friendship: callers go through FriendTarget or pass the caller's id to the store along with the
// target.
std::int64_t ServerApi::TargetId(const RequestFields& fields) {
    fields.Require("target_uid");
    std::int64_t target = 0;
    if (!RequestFields::ParseId(fields.Text("target_uid", kShortBytes), target)) {
        throw ApiError{RequestFields::kParamsError, "target_uid is not a user id"};
    }
    return target;
}

std::int64_t ServerApi::FriendTarget(const RequestFields& fields, std::int64_t userId) {
    const std::int64_t target = TargetId(fields);
    // The id is parsed before this query, so a malformed target never costs a store call.
    if (!store_.AreFriends(userId, target)) {
        throw ApiError{RequestFields::kParamsError, "the target is not a friend"};
    }
    return target;
}

ServerApi::Document ServerApi::ShareResource(const ApiRequest& request, const RequestFields& fields,
                                             std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    // userId is an output: it is set before the remaining checks, so the code calling this handler
    // knows the user even when one of them throws.
    userId = Authenticate(request, fields);
    const Document* resource = fields.Object("resource_data");
    if (resource == nullptr) {
        throw ApiError{RequestFields::kParamsError, "\"resource_data\" is missing"};
    }
    RequestFields shared(*resource);
    // Only the caller's own data ("" is how the client writes a record without an id).
    const std::string owner = shared.Text("user_id", kShortBytes);
    // Compared as text, so only the plain decimal form matches: user 42 may send "42" or nothing,
    // but not "042".
    if (!owner.empty() && owner != std::to_string(userId)) {
        throw ApiError{RequestFields::kUserNotExist, "resource_data names another user"};
    }
    SocialData data;
    // This flag makes AppendResourceData and AppendFriendRow use the values below instead of
    // falling back to the profile.
    data.shared = true;
    shared.Require("houseId");
    // Here -1 is accepted as a house id, while a steal item's houseId starts at 0.
    data.houseId = shared.Int("houseId", -1, INT32_MAX);
    data.nickname = shared.Nickname("nickname");
    const std::string gold = shared.Text("gold", RequestFields::kMaxGoldDigits);
    // An empty amount becomes "0" before it is stored, because AppendResourceData writes shared
    // gold out without checking it again.
    data.gold = gold.empty() ? "0" : RequestFields::Gold(gold);
    data.userLevel = shared.Int("user_level", 0, 1'000'000, 1);
    // Each list is checked for repeated indexes by itself, so farm and fish may both have a point
    // 0.
    data.farm = ReadPoints(shared, "farmServerDataList");
    data.fish = ReadPoints(shared, "fishServerDataList");
    // Comes last on purpose: a field that fails above throws first and leaves the earlier share as
    // it was.
    store_.ShareSocialData(userId, data);
    return Ok(Document());
}

ServerApi::Document ServerApi::PullResource(const ApiRequest& request, const RequestFields& fields,
                                            std::int64_t& userId, std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    const auto found = store_.SocialProfile(userId);
    if (!found) {
        throw ApiError{RequestFields::kUserNotExist, "no such user"};
    }
    // The client reads this one reply's record at the top level.
    raw.append(R"({"code":0,"msg":"ok","resource_data":)");
    // The reply goes into raw in full and the returned Document stays empty. The handlers that
    // leave raw unnamed answer through Ok instead.
    AppendResourceData(raw, found->first, found->second);
    raw.push_back('}');
    return Document();
}

ServerApi::Document ServerApi::PullFriendResource(const ApiRequest& request,
                                                  const RequestFields& fields, std::int64_t& userId,
                                                  std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    // The friendship, the profile and the shared data in one read.
    const auto found = store_.SocialProfile(TargetId(fields), userId);
    // An empty result has one answer whatever its cause, so the caller cannot tell an unknown id
    // from a player who is not a friend.
    if (!found) {
        throw ApiError{RequestFields::kParamsError, "the target is not a friend"};
    }
    // kOkData leaves the outer object open. The closing "}}" ends first the object opened here,
    // then the whole reply.
    raw.append(kOkData).append(R"({"resource_data":)");
    AppendResourceData(raw, found->first, found->second);
    raw.append("}}");
    return Document();
}

ServerApi::Document ServerApi::SocialList(const ApiRequest& request, const RequestFields& fields,
                                          std::int64_t& userId, std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    if (fields.Text("leaderboard_name", kShortBytes, "gold") != "gold") {
        throw ApiError{RequestFields::kParamsError, "unknown leaderboard"};
    }
    const std::vector<std::string> named = fields.TextList("friends", kMaxNamedFriends, kIdBytes);
    // As a set the names drop duplicates and each profile can be tested without walking the list.
    // The filter below holds it by reference, so it must outlive the SocialList call.
    const std::unordered_set<std::string> uids(named.begin(), named.end());
    // The clock is read once, so the day and the time given to the store agree even when the day
    // turns during the request.
    const std::int64_t now = clock_();
    const ServerStore::SocialListing listing = store_.SocialList(
        userId, [&uids](const UserProfile& user) { return uids.contains(FriendUid(user)); },
        kFriendPage, now / kSecondsPerDay, kMaxMessagePull, now);
    // An estimate that saves regrowing the text: 50 rows reserve 1024 + 2048 * 50 = 103424 bytes.
    // A longer reply still grows as needed.
    raw.reserve(1024 + 2048 * listing.rows.size());
    raw.append(kOkData).append(R"({"have_watering_count":)");
    JsonText::AppendInteger(raw, listing.waterings);
    raw.append(R"(,"rank_list":)");
    JsonText::AppendArray(raw, listing.rows, [&listing](std::string& out, const auto& row) {
        const auto& [user, data] = row;
        // Friends without chests have no entry in the map, so a failed lookup is normal and leads
        // to kNoChests.
        const auto offered = listing.chests.find(user.id);
        AppendFriendRow(out, user, data,
                        offered != listing.chests.end() ? offered->second : kNoChests);
    });
    raw.append(R"(,"msg_list":)");
    AppendComments(raw, listing.messages);
    raw.append("}}");
    return Document();
}

ServerApi::Document ServerApi::SocialMessages(const ApiRequest& request,
                                              const RequestFields& fields, std::int64_t& userId,
                                              std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    const std::int64_t after = fields.Int("msg_id", 0, INT64_MAX);
    // A count above kMaxMessagePull is cut down to it rather than refused, and a request that
    // gives none gets the same maximum.
    const auto count = static_cast<int>(std::min<std::int64_t>(
        fields.Int("count", 0, INT32_MAX, kMaxMessagePull), kMaxMessagePull));
    raw.append(kOkData).append(R"({"msg_list":)");
    AppendComments(raw, store_.Messages(userId, after, count));
    raw.append("}}");
    return Document();
}

ServerApi::Document ServerApi::Interact(const ApiRequest& request, const RequestFields& fields,
                                        std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    const std::string type = fields.Text("type", kShortBytes);
    // Settles the type before anything else is read. The last else of the store calls below relies
    // on this: whatever reaches it can only be "revenge".
    if (type != "stolen" && type != "watering" && type != "thanks" && type != "revenge") {
        throw ApiError{RequestFields::kParamsError, "unknown interaction type"};
    }
    // Everything is read and checked before the store is asked.
    std::vector<StealItem> items;
    std::int64_t messageId = 0;
    if (type == "stolen") {
        for (const Document* item : fields.ObjectList("steal_list", kMaxStealItems)) {
            items.push_back(ReadStealItem(*item));
        }
        // A steal must name at least one point; otherwise the store would be asked to do nothing
        // and could still report success.
        if (items.empty()) {
            throw ApiError{RequestFields::kParamsError, "\"steal_list\" is empty"};
        }
    } else if (type == "thanks" || type == "revenge") {
        const Document* extra = fields.Object("extra_data");
        if (extra == nullptr) {
            throw ApiError{RequestFields::kParamsError, "\"extra_data\" is missing"};
        }
        RequestFields extraFields(*extra);
        // Thanks and revenge both refer to an earlier message, whose id must be present and at
        // least 1. Watering needs neither this nor a list, only the target.
        extraFields.Require("msg_id");
        messageId = extraFields.Int("msg_id", 1, INT64_MAX);
    }
    // The friendship is checked for all four types, after the request's own fields, so a malformed
    // request is refused without a store query.
    const std::int64_t target = FriendTarget(fields, userId);
    const std::int64_t now = clock_();
    const std::int64_t day = now / kSecondsPerDay;
    SocialOutcome outcome = SocialOutcome::Done;
    if (type == "stolen") {
        outcome = store_.Steal(userId, target, items, day, now);
    } else if (type == "watering") {
        outcome = store_.Water(userId, target, day, now);
    } else if (type == "thanks") {
        outcome = store_.Thank(userId, target, messageId, now);
    } else {
        outcome = store_.CheckMessage(userId, target, messageId);  // revenge changes nothing
    }
    const int code = OutcomeCode(outcome);
    if (code != 0) {
        throw ApiError{code, OutcomeText(outcome)};
    }
    Document reply = Ok(Document());
    // Replaces the usual message so the client can tell a fresh action, "ok", from a repeated one,
    // "already done today", though both carry code 0.
    reply["msg"] = OutcomeText(outcome);
    return reply;
}

ServerApi::Document ServerApi::Chest(const ApiRequest& request, const RequestFields& fields,
                                     std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    fields.Require("chest_id");
    fields.Require("index");
    const std::int64_t chestId = fields.Int("chest_id", 0, INT32_MAX);
    const std::int64_t now = clock_();
    ChestOutcome outcome = ChestOutcome::Done;
    // The presence of "target_uid" alone picks the mode: with it the caller takes from a friend's
    // chest, without it the caller offers an own chest. Both need "chest_id" and "index".
    if (fields.Has("target_uid")) {
        // A pick from a friend's chest.
        const std::int64_t index = fields.Int("index", 0, kMaxChestItems - 1);
        const std::int64_t target = FriendTarget(fields, userId);
        outcome = store_.ChooseChest(userId, target, chestId, index, now);
    } else {
        // The caller's own chest, offered with the caller's pick taken.
        const std::vector<std::int64_t> items =
            fields.IntList("item_list", kMaxChestItems, 0, INT32_MAX);
        // Must come before the index is read, whose upper bound is the list's size minus one.
        // Three items allow 0 to 2, but an empty list would give a range ending at -1.
        if (items.empty()) {
            throw ApiError{RequestFields::kParamsError, "\"item_list\" is empty"};
        }
        const std::int64_t index =
            fields.Int("index", 0, static_cast<std::int64_t>(items.size()) - 1);
        outcome = store_.ShareChest(userId, chestId, items, index, now);
    }
    // Done leaves the switch and reaches the plain reply; every other outcome listed throws with
    // its own message.
    switch (outcome) {
        case ChestOutcome::Done:
            break;
        case ChestOutcome::Repeated:
            throw ApiError{kChestRepeated, "the chest is offered or picked from already"};
        case ChestOutcome::NoChest:
            throw ApiError{kNoChest, "no such chest"};
        case ChestOutcome::SlotTaken:
            throw ApiError{kChestSlotTaken, "the position is taken"};
        // For a friend's chest the index was only held against kMaxChestItems, as the chest's real
        // size is not known here. A position beyond that size is the store's to report.
        case ChestOutcome::OutOfRange:
            throw ApiError{RequestFields::kParamsError, "index is not a position of the chest"};
        case ChestOutcome::DailyLimit:
            throw ApiError{kChestDailyLimit, "no more shares today"};
    }
    return Ok(Document());
}

ServerApi::Document ServerApi::FriendList(const ApiRequest& request, const RequestFields& fields,
                                          std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    // Starts as an explicit array so that a player without friends gets an empty list.
    Document list = Document::array();
    for (const UserProfile& user : store_.Friends(userId, kFriendPage)) {
        // The size is a fixed 50 by 50 for every friend. A friend without an avatar gets an empty
        // "url" and "is_silhouette" true.
        Document picture = {{"width", 50},
                            {"height", 50},
                            {"url", user.avatar},
                            {"is_silhouette", user.avatar.empty()}};
        // The id must be the FriendUid text and not the numeric id, because SocialList looks for
        // that text when the client sends ids back in "friends".
        list.push_back({{"id", FriendUid(user)},
                        {"name", user.nickname},
                        {"picture", {{"data", std::move(picture)}}}});
    }
    // The platform's friend list form: an object whose "data" is the list.
    Document friends = Document::object();
    friends["data"] = std::move(list);
    return Ok(std::move(friends));
}

}  // namespace hx::server
