/*
 * Answers the game client's JSON requests: Handle looks the path up in the endpoint table, parses
 * the body, calls the endpoint's method and turns its result or a thrown error into the reply.
 * Login issues a token, and the other endpoints, apart from the report one, demand that token
 * together with the matching user_id. Small answers come back as documents, while the rankings and
 * the event list write their text into `raw`, so that cached JSON is spliced in without being
 * parsed again. The rank list, the event list and the event snapshots each have their own mutex,
 * held for lookup and replacement but not while the store is read or text is built. The two
 * ranking caches are tagged with a store generation that is read before the data.
 */
#include "server/ServerApi.h"

#include <algorithm>
#include <ctime>

#include "engine/json/JsonText.h"
#include "server/ServerCrypto.h"

namespace hx::server {

namespace {

// Byte limits for request texts. A longer text is refused with code 101 by RequestFields::Text,
// not cut.
constexpr std::size_t kAvatarBytes = 256;
constexpr std::size_t kIdBytes = 128;
constexpr std::size_t kShortBytes = 32;
constexpr std::size_t kExtraBytes = 1024;
constexpr std::size_t kMaxCfgIds = 64;

// The default for clock_, in whole seconds. The event endpoints multiply it by 1000, because the
// store's event calls take milliseconds.
std::int64_t WallSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string IdText(std::int64_t id) {
    return std::to_string(id);
}

// Cuts the text to at most maxBytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // text[end] is the first byte that would be dropped. While it is a continuation byte
    // (10xxxxxx) the cut lies inside a character, so it moves back to that character's lead byte.
    // With "aé" (61 C3 A9) and a limit of 2, A9 moves the end to 1, C3 stops it there, and "a" is
    // left.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// The name of an account that has none: "Player_" and six random letters or digits, as the
// game names a player without a name.
std::string DefaultNickname() {
    static constexpr std::string_view kAlphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The loop reads two hex digits for each of the six characters, so this text must hold at
    // least 12 of them.
    const std::string random = ServerCrypto::RandomHex(6);
    std::string name = "Player_";
    for (std::size_t i = 0; i < 6; ++i) {
        // One byte picks one character by its remainder modulo the 62 letters and digits: "ff" is
        // 255, 255 % 62 is 7, which gives '7'.
        const int byte = std::stoi(random.substr(2 * i, 2), nullptr, 16);
        name.push_back(kAlphabet[static_cast<std::size_t>(byte) % kAlphabet.size()]);
    }
    return name;
}

// True for an empty text as well, so a caller that needs digits must check the length itself, as
// Login does.
bool IsHex(std::string_view text) {
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

// One event ranking row as the client reads it, written into `out` as a JSON object.
void AppendEventRow(std::string& out, const EventScore& row) {
    // Writes the row by hand in place of building a document, since a snapshot holds one for every
    // participant. user_exp and event_gold are JSON strings but event_stage is a number. Names and
    // avatars go through AppendString for escaping; the gold is inserted as it is and so must be
    // plain digits, which SetEventInfo ensures through RequestFields::Gold.
    out.append(R"({"user_id":")").append(IdText(row.user.id)).append(R"(","nickname":)");
    engine::json::JsonText::AppendString(out, row.user.nickname);
    out.append(R"(,"avatar":)");
    engine::json::JsonText::AppendString(out, row.user.avatar);
    out.append(R"(,"user_exp":")")
        .append(std::to_string(row.user.exp))
        .append(R"(","event_gold":")")
        .append(row.gold)
        .append(R"(","event_stage":)")
        .append(std::to_string(row.stage))
        .push_back('}');
}

// The event ranking rows, written into `out` as a JSON list.
void AppendEventRows(std::string& out, const std::vector<EventScore>& rows) {
    engine::json::JsonText::AppendArray(out, rows, AppendEventRow);
}

// A document's reply text (invalid UTF-8 from a stored text becomes U+FFFD).
std::string ReplyText(const engine::json::Document& document) {
    // The indent of -1 gives compact text on one line, and `false` leaves non-ASCII characters
    // unescaped.
    return document.dump(-1, ' ', false, engine::json::Document::error_handler_t::replace);
}

}  // namespace

// Wraps an endpoint's result in the success envelope. Null data leaves the "data" member out
// altogether, whereas an empty list or object is not null and is sent.
ServerApi::Document ServerApi::Ok(Document data) {
    Document reply = Document::object();
    reply["code"] = 0;
    reply["msg"] = "ok";
    if (!data.is_null()) {
        reply["data"] = std::move(data);
    }
    return reply;
}

// Paths are matched exactly, so a new endpoint needs an entry here and a method with the same
// signature as the others. The clock is a member so that token and event times all come from one
// replaceable source.
ServerApi::ServerApi(ServerStore& store, std::string appId)
    : store_(store), appId_(std::move(appId)), tokens_(store), clock_(WallSeconds) {
    endpoints_ = {
        {"user/login", &ServerApi::Login},
        {"user/abtest", &ServerApi::AbTest},
        {"public/config", &ServerApi::GlobalConfig},
        // The client's path for the global configuration ends with a blank.
        {"public/config ", &ServerApi::GlobalConfig},
        {"user/setInfo", &ServerApi::SetInfo},
        {"rank/global", &ServerApi::GlobalRank},
        {"activity/invite", &ServerApi::Invite},
        {"activity/inviteList", &ServerApi::InviteList},
        {"appdata/json", &ServerApi::AppData},
        {"event/getEventListComplex", &ServerApi::EventList},
        {"rank/setEventInfo", &ServerApi::SetEventInfo},
        {"rank/eventComplex", &ServerApi::EventRank},
        {"social/shareResourceData", &ServerApi::ShareResource},
        {"social/pullResourceData", &ServerApi::PullResource},
        {"social/pullFriendResourceData", &ServerApi::PullFriendResource},
        {"social/getList", &ServerApi::SocialList},
        {"social/message", &ServerApi::SocialMessages},
        {"social/interact", &ServerApi::Interact},
        {"social/chest", &ServerApi::Chest},
        {"platform/friendList", &ServerApi::FriendList},
    };
}

// Runs one request from path to reply text. ApiError and StoreError become replies with a code;
// any other exception passes on to the caller.
ApiReply ServerApi::Handle(const ApiRequest& request) {
    ApiReply reply;
    auto endpoint = endpoints_.find(request.path);
    if (endpoint == endpoints_.end()) {
        reply.httpStatus = 404;
        reply.code = 404;
        reply.body = R"({"code":404,"msg":"unknown path"})";
        return reply;
    }
    Document answer;
    try {
        // Checked before parsing, so an oversized body costs no parsing work.
        if (request.body.size() > kMaxBodyBytes) {
            throw ApiError{RequestFields::kParamsError, "request body too large"};
        }
        Document body;
        if (!engine::json::JsonText::Parse(request.body, body) || !body.is_object()) {
            throw ApiError{RequestFields::kParamsError, "the body is not a JSON object"};
        }
        RequestFields fields(body);
        std::string raw;
        // The endpoint sets reply.userId through the reference as soon as it knows the account, so
        // the id stays in the reply even when the endpoint throws afterwards. `raw` lives inside
        // the try block: text half written before an exception is dropped and the error answer
        // takes its place.
        answer = (this->*(endpoint->second))(request, fields, reply.userId, raw);
        if (!raw.empty()) {
            reply.body = std::move(raw);  // written by the endpoint itself
            // Only successful answers are written into `raw`, so reply.code keeps its initial
            // value here.
            return reply;
        }
    } catch (const ApiError& error) {
        answer = Document::object();
        answer["code"] = error.code;
        answer["msg"] = error.message;
    } catch (const StoreError& error) {
        // The storage error's own text goes into `failure` for the caller of Handle; the client
        // sees just the fixed message below.
        reply.failure = error.what();
        answer = Document::object();
        answer["code"] = RequestFields::kServerError;
        answer["msg"] = "storage failed";
    }
    reply.code = answer.value("code", 0);
    reply.body = ReplyText(answer);
    return reply;
}

// `key` names the member that holds the app id, because the avatar update may spell it
// differently. A value over 32 bytes already throws 101 inside Text, so both kinds of mismatch
// give the client the same code.
void ServerApi::CheckApp(const RequestFields& fields, std::string_view key) const {
    if (fields.Text(key, kShortBytes) != appId_) {
        throw ApiError{RequestFields::kParamsError, "unknown app_id"};
    }
}

// Gives the account that the Authorization header's token belongs to, or nothing when the header
// is missing, has another scheme or carries a token that is not found. It does not throw for
// these, because AppData accepts senders without a login.
std::optional<std::int64_t> ServerApi::TokenUser(const ApiRequest& request) {
    static constexpr std::string_view kBearer = "Bearer ";
    std::string_view header = request.authorization;
    // The prefix is compared exactly, including case and the single blank. substr with a start of
    // 0 is fine on a header shorter than the prefix; the comparison then simply fails.
    if (header.substr(0, kBearer.size()) != kBearer) {
        return std::nullopt;
    }
    return tokens_.Find(header.substr(kBearer.size()), clock_());
}

// Returns the token's account, after checking that the body claims the same one. Both failures
// answer 103. Endpoints use the returned id and never the claimed text.
std::int64_t ServerApi::Authenticate(const ApiRequest& request, const RequestFields& fields) {
    std::optional<std::int64_t> owner = TokenUser(request);
    if (!owner) {
        throw ApiError{RequestFields::kUserNotExist, "no valid login token"};
    }
    const std::string claimed = fields.Text("user_id", kShortBytes);
    // Compared as text, so only the plain decimal form matches: for account 17, "17" passes and
    // "017" does not.
    if (claimed != IdText(*owner)) {
        throw ApiError{RequestFields::kUserNotExist, "user_id is not the token's"};
    }
    return *owner;
}

// Finds or creates the account for an install key and starts a session. All members are read and
// checked before store_.Login, so a malformed request leaves the store untouched.
ServerApi::Document ServerApi::Login(const ApiRequest& request, const RequestFields& fields,
                                     std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    const std::string& key = request.installKey;
    // The length test comes first and also keeps out the empty key, for which IsHex would return
    // true.
    if (key.size() < 32 || key.size() > 128 || !IsHex(key)) {
        throw ApiError{RequestFields::kParamsError, "missing or malformed install key"};
    }
    LoginProfile profile;
    profile.nickname = fields.Nickname("nickname");
    // Made for each login and passed along with the requested name, so that the store has one at
    // hand for an account without a name.
    profile.defaultNickname = DefaultNickname();
    profile.avatar = fields.Text("avatar", kAvatarBytes);
    profile.platform = fields.Text("platform", kShortBytes);
    profile.platformUid = fields.Text("platform_uid", kIdBytes);
    profile.deviceId = fields.Text("device_id", kIdBytes);
    // Read for its kind only: push tokens are not kept.
    (void)fields.Text("fcm_token", 4096);
    (void)fields.Text("user_id", kShortBytes);
    (void)fields.Int("version", 0, 1'000'000);
    // The login rewards the client has saved (their grant ids): those are delivered, the rest
    // handed out again. A client without the member takes every reward at once.
    std::optional<std::vector<std::int64_t>> saved;
    // An absent member and an empty list mean different things: without the member `saved` stays
    // empty, while [] gives a list with no ids, meaning that the client has saved nothing yet.
    if (fields.Has("granted_rewards")) {
        saved.emplace();
        for (const std::string& text :
             fields.TextList("granted_rewards", kMaxLoginGrants, kShortBytes)) {
            std::int64_t grant = 0;
            if (!RequestFields::ParseId(text, grant)) {
                throw ApiError{RequestFields::kParamsError, "a granted reward is not a grant id"};
            }
            saved->push_back(grant);
        }
    }

    const std::int64_t now = clock_();
    // The store gets the SHA-256 of the install key, not the key itself. The same `now` serves the
    // login, the token and the reply's times, so they agree even when a second passes in between.
    LoginResult result = store_.Login(ServerCrypto::Sha256(key), profile, now, saved);
    userId = result.user.id;
    const std::string token = tokens_.Issue(result.user.id, now);

    Document user = Document::object();
    user["user_id"] = IdText(result.user.id);
    user["platform"] = result.user.platform;
    user["platform_uid"] = result.user.platformUid;
    user["nickname"] = result.user.nickname;
    user["avatar"] = result.user.avatar;
    user["user_level"] = result.user.level;
    // Gold is sent as text because it may have up to 200 digits, far beyond any JSON number the
    // client could read exactly.
    user["gold"] = result.user.gold.value_or("0");
    user["country"] = "";
    user["area_id"] = "";
    Document rewards = Document::array();
    for (const ForcedReward& reward : result.rewards) {
        // grant_id is what the client sends back in "granted_rewards" at a later login to confirm
        // that it saved this reward.
        rewards.push_back({{"id", reward.productId},
                           {"value", reward.value},
                           {"type", reward.type},
                           {"grant_id", IdText(reward.id)}});
    }
    std::int64_t numericApp = 0;
    RequestFields::ParseId(appId_, numericApp);
    Document force = Document::object();
    force["user_id"] = IdText(result.user.id);
    force["app_id"] = numericApp;
    force["reward"] = std::move(rewards);
    Document data = Document::object();
    data["user"] = std::move(user);
    data["force_data"] = std::move(force);
    data["server_time"] = now;
    // The next daily reset: the coming UTC midnight.
    data["reset_time"] = (now / 86400 + 1) * 86400;
    data["token"] = token;
    // The member is present only when true; clients must read its absence as false.
    if (result.recovered) {
        data["recovered"] = true;
    }
    return Ok(std::move(data));
}

ServerApi::Document ServerApi::AbTest(const ApiRequest& request, const RequestFields& fields,
                                      std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    std::vector<std::string> ids = fields.TextList("cfg_ids", kMaxCfgIds, kShortBytes);
    (void)fields.Text("version", kShortBytes);
    Document list = Document::array();
    // Builds one item for each entry the store returns. The item joins the list only at the end of
    // the loop body, so the `continue` below leaves no half-filled item behind.
    for (const AbEntry& entry : store_.AbTest(ids)) {
        Document item = Document::object();
        item["cfg_id"] = entry.cfgId;
        Document config;
        if (!engine::json::JsonText::Parse(entry.config, config) || !config.is_object()) {
            continue;  // an entry edited into something else than an object is left out
        }
        item["config"] = std::move(config);
        // An entry without a user type is sent without the member, not with a null.
        if (entry.userType) {
            item["user_type"] = *entry.userType;
        }
        list.push_back(std::move(item));
    }
    return Ok(std::move(list));
}

ServerApi::Document ServerApi::GlobalConfig(const ApiRequest& request, const RequestFields& fields,
                                            std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    Document config = Document::object();
    // Each value is stored as JSON text and may be of any kind, unlike the AbTest configs, which
    // must be objects. A value that does not parse is left out and the other keys are still sent.
    for (const auto& [key, text] : store_.GlobalConfig()) {
        Document value;
        if (engine::json::JsonText::Parse(text, value)) {
            config[key] = std::move(value);
        }
    }
    Document data = Document::object();
    // The client reads "config": [] as "no configuration".
    data["config"] = config.empty() ? Document::array() : std::move(config);
    return Ok(std::move(data));
}

// The presence of "photo" decides the shape. Such a request updates the avatar alone, and any
// ranking values sent with it are not read.
ServerApi::Document ServerApi::SetInfo(const ApiRequest& request, const RequestFields& fields,
                                       std::int64_t& userId, std::string& /*raw*/) {
    // Two shapes: the avatar update names the app "appId" and carries "photo"; the ranking
    // values come with the usual envelope.
    if (fields.Has("photo")) {
        CheckApp(fields, fields.Has("appId") ? "appId" : "app_id");
        userId = Authenticate(request, fields);
        store_.SetAvatar(userId, fields.Text("photo", kAvatarBytes));
        return Ok(Document());
    }
    CheckApp(fields);
    userId = Authenticate(request, fields);
    // The values are collected first and stored with one call, so a bad member further down throws
    // before any of them is saved.
    RankValues values;
    values.point = fields.Text("point", kShortBytes);
    values.level = fields.Int("user_level", 0, 1'000'000);
    values.exp = fields.Int("user_exp", 0, 1'000'000'000'000LL);
    values.extraData = fields.Text("extra_data", kExtraBytes);
    if (!fields.Has("gold")) {
        throw ApiError{RequestFields::kParamsError, "\"gold\" is missing"};
    }
    // The 200-byte limit applies to the text as sent, before Gold drops leading zeros: "007"
    // becomes "7", but 201 digits are refused even when the first is a zero.
    values.gold = RequestFields::Gold(fields.Text("gold", RequestFields::kMaxGoldDigits));
    // The bounds span the whole 64-bit range, so only members that are not such an integer are
    // refused. A missing score is stored as "0".
    values.score = std::to_string(fields.Int("score", INT64_MIN, INT64_MAX));
    store_.SetRankValues(userId, values);
    return Ok(Document());
}

// `pos` counts from 0, so the leader has position 0. An account without gold shows "0".
ServerApi::Document ServerApi::RankRow(const UserProfile& user, std::int64_t pos) {
    Document row = Document::object();
    row["user_id"] = IdText(user.id);
    row["nickname"] = user.nickname;
    row["avatar"] = user.avatar;
    row["user_level"] = user.level;
    row["user_exp"] = user.exp;
    row["gold"] = user.gold.value_or("0");
    row["diamond"] = "";
    row["point"] = user.point;
    row["score"] = user.score;
    row["extra_data"] = user.extraData;
    row["pos"] = pos;
    return row;
}

// Returns the global ranking's JSON list, built anew only when the store's rank generation has
// changed. The result is a copy, so it stays valid when another thread replaces the cached text.
// Threads that miss at the same time may each build the list, since the mutex is not held during
// the store read.
std::string ServerApi::RankListText() {
    std::uint64_t generation = store_.RankGeneration();
    {
        std::lock_guard lock(rankMutex_);
        if (rankList_ && rankGeneration_ == generation) {
            return *rankList_;
        }
    }
    // Read after the generation: a change committed meanwhile only makes the next read redo it.
    RankPage page = store_.GlobalRank(0, kRankRows);
    Document list = Document::array();
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        list.push_back(RankRow(page.rows[i], static_cast<std::int64_t>(i)));
    }
    auto text = std::make_shared<const std::string>(ReplyText(list));
    std::lock_guard lock(rankMutex_);
    // A slow thread must not put an older list over a newer one: if this one read generation 5 and
    // another has already cached 6, the cache stays at 6. This caller still gets the list it
    // built.
    if (!rankList_ || rankGeneration_ < generation) {
        rankList_ = text;
        rankGeneration_ = generation;
    }
    return *text;
}

ServerApi::Document ServerApi::GlobalRank(const ApiRequest& request, const RequestFields& fields,
                                          std::int64_t& userId, std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    if (fields.Text("name", kShortBytes, "gold") != "gold") {
        throw ApiError{RequestFields::kParamsError, "unknown ranking"};
    }
    (void)fields.Int("new_rank", INT32_MIN, INT32_MAX);
    const std::string list = RankListText();
    // Asked for separately on each request because it differs per player, while the list is shared
    // by all. A score saved between the two reads can make the position newer than the list.
    const std::int64_t myPos = store_.RankPosition(userId);
    // The cached page is spliced in as written.
    raw.reserve(list.size() + 64);
    // kOkData opens the reply envelope and leaves its "data" value to be written here. Of the two
    // closing braces, one ends the data object and the other the envelope.
    raw.append(kOkData)
        .append(R"({"list":)")
        .append(list)
        .append(R"(,"mypos":)")
        .append(std::to_string(myPos))
        .append("}}");
    // Handle ignores this null document because `raw` is not empty.
    return Document();
}

ServerApi::Document ServerApi::Invite(const ApiRequest& request, const RequestFields& fields,
                                      std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    const std::string inviter = fields.Text("invite_id", kShortBytes);
    if (inviter.empty()) {
        return Ok(Document());  // installed without an invitation
    }
    std::int64_t inviterId = 0;
    if (!RequestFields::ParseId(inviter, inviterId)) {
        throw ApiError{RequestFields::kParamsError, "invite_id is not a user id"};
    }
    // Naming the same inviter again counts as success, so a client may repeat the request after a
    // lost reply. An unknown inviter gives 103; a refused one leaves the switch and gives 101.
    switch (store_.Invite(userId, inviterId)) {
        case InviteOutcome::Added:
        case InviteOutcome::AlreadySame:
            return Ok(Document());
        case InviteOutcome::NoInviter:
            throw ApiError{RequestFields::kUserNotExist, "no such inviter"};
        case InviteOutcome::Refused:
            break;
    }
    throw ApiError{RequestFields::kParamsError, "the inviter cannot be set"};
}

ServerApi::Document ServerApi::InviteList(const ApiRequest& request, const RequestFields& fields,
                                          std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    Document list = Document::array();
    for (const UserProfile& user : store_.InvitedBy(userId)) {
        list.push_back(
            {{"user_id", IdText(user.id)}, {"nickname", user.nickname}, {"avatar", user.avatar}});
    }
    return Ok(std::move(list));
}

ServerApi::Document ServerApi::AppData(const ApiRequest& request, const RequestFields& fields,
                                       std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    // Reports may come before any login; they are kept under an account only when the
    // sender's token names that account.
    std::optional<std::int64_t> owner = TokenUser(request);
    // A token whose account differs from the claimed user_id is not an error here: the report is
    // kept without an account instead of being refused.
    if (owner && fields.Text("user_id", kShortBytes) != IdText(*owner)) {
        owner.reset();
    }
    ErrorReport report;
    report.userId = owner;
    report.eventId = fields.Text("event_id", kShortBytes);
    // Report texts are multi-line by nature; they are kept up to a bounded size.
    report.value = CutUtf8(fields.AnyText("value"), kMaxReportValueBytes);
    report.time = fields.Int("time", 0, INT64_MAX);
    report.userLevel = fields.Int("user_level", INT32_MIN, INT32_MAX);
    report.gold = fields.Text("gold", 256);
    report.diamond = fields.Int("diamond", INT32_MIN, INT32_MAX);
    report.point = fields.Int("point", INT32_MIN, INT32_MAX);
    report.version = fields.Text("version", kShortBytes);
    // Names who is counted for the report limit: the account when it is known, otherwise the
    // remote address. The prefixes keep the two kinds apart.
    const std::string sender = owner ? "user " + IdText(*owner) : "addr " + request.remoteAddress;
    if (owner) {
        userId = *owner;
    }
    if (!store_.AddReport(report, sender, clock_())) {
        throw ApiError{RequestFields::kParamsError, "too many reports"};
    }
    return Ok(Document());
}

// Returns the shown events as JSON text, reusing the last text while the rows are equal. Comparing
// the rows themselves means that no separate signal is needed when an event changes, starts or
// leaves the list. `shown` is taken by value so that it can be moved into the cache.
std::shared_ptr<const std::string> ServerApi::EventListText(std::vector<EventRow> shown) {
    {
        std::lock_guard lock(eventListMutex_);
        if (eventList_ && eventList_->rows == shown) {
            // The returned pointer refers to the text but shares ownership of the whole
            // ShownEvents, so the text outlives a replacement of eventList_ by another thread.
            return {eventList_, &eventList_->text};
        }
    }
    Document events = Document::array();
    for (const EventRow& row : shown) {
        Document item = Document::object();
        item["event_id"] = row.eventId;
        item["type"] = row.type;
        item["event_title"] = row.title;
        item["show_start_time"] = row.showStartTime;
        item["start_time"] = row.startTime;
        item["end_time"] = row.endTime;
        item["show_end_time"] = row.showEndTime;
        item["related_id"] = row.relatedId;
        Document reward, rankReward;
        // A reward that does not parse is sent as null, and a rank reward that does not parse as
        // an empty list, so one bad text does not hide the event.
        item["reward"] = engine::json::JsonText::Parse(row.reward, reward) ? reward : Document();
        item["rank_reward"] = engine::json::JsonText::Parse(row.rankReward, rankReward)
                                  ? rankReward
                                  : Document::array();
        events.push_back(std::move(item));
    }
    auto made = std::make_shared<ShownEvents>();
    made->text = ReplyText(events);
    // Moved only after the loop above has read the rows.
    made->rows = std::move(shown);
    std::lock_guard lock(eventListMutex_);
    // The last thread to finish wins. Older rows in the cache do no harm, because the next lookup
    // compares them with its own and rebuilds on a difference.
    eventList_ = made;
    return {made, &made->text};
}

ServerApi::Document ServerApi::EventList(const ApiRequest& request, const RequestFields& fields,
                                         std::int64_t& userId, std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    // One time value serves all the store calls below, so they agree on which events are running,
    // ended or shown. Scheduling and settling come first because the list and the settlements are
    // read from their results.
    const std::int64_t nowMs = clock_() * 1000;
    store_.ScheduleEvents(nowMs);
    store_.SettleEvents(nowMs);
    const std::shared_ptr<const std::string> events = EventListText(store_.Events(nowMs));
    // The caller's settlements of ended events, until their show end.
    Document settlements = Document::array();
    for (const EventSettlement& settlement : store_.Settlements(userId, nowMs)) {
        Document item = Document::object();
        item["event_id"] = settlement.eventId;
        item["start_time"] = settlement.startTime;
        item["rank"] = settlement.rank;
        Document band;
        // The rank and event are sent in any case; the reward is added only when the settlement
        // has one that parses as an object.
        if (settlement.rankReward && engine::json::JsonText::Parse(*settlement.rankReward, band) &&
            band.is_object()) {
            item["rank_reward"] = std::move(band);
        }
        settlements.push_back(std::move(item));
    }
    raw.reserve(events->size() + 256);
    raw.append(kOkData)
        .append(R"({"event_list":)")
        .append(*events)
        .append(R"(,"receive_rank_reward":)")
        .append(ReplyText(settlements))
        .append("}}");
    return Document();
}

ServerApi::Document ServerApi::SetEventInfo(const ApiRequest& request, const RequestFields& fields,
                                            std::int64_t& userId, std::string& /*raw*/) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    // Int would read a missing member as 0, which lies inside the allowed ranges, so presence is
    // checked separately.
    for (const char* key : {"event_id", "event_stage", "event_gold"}) {
        fields.Require(key);
    }
    const std::int64_t eventId = fields.Int("event_id", 0, INT32_MAX);
    const std::int64_t stage = fields.Int("event_stage", 0, kMaxEventStage);
    const std::string gold =
        RequestFields::Gold(fields.Text("event_gold", RequestFields::kMaxEventGoldDigits),
                            RequestFields::kMaxEventGoldDigits, "event_gold");
    const std::int64_t nowMs = clock_() * 1000;
    store_.ScheduleEvents(nowMs);
    // The row supplies the start time, which together with the event id names one run of the
    // event. The score is stored for that run.
    std::optional<EventRow> event = store_.RunningEvent(eventId, nowMs);
    if (!event) {
        // The second lookup only picks the message: an event that is shown but not running is told
        // apart from one that is not shown at all.
        throw ApiError{RequestFields::kParamsError, store_.ShownEvent(eventId, nowMs)
                                                        ? "the event is not running"
                                                        : "unknown event"};
    }
    // The store decides again while saving and may still answer NotRunning, which gives the same
    // error as the lookup above.
    if (store_.SetEventScore(event->eventId, event->startTime, userId, stage, gold, nowMs) ==
        EventScoreOutcome::NotRunning) {
        throw ApiError{RequestFields::kParamsError, "the event is not running"};
    }
    return Ok(Document());
}

// Returns the ranking of one event run in a form that answers the top list, a player's position
// and friend lists without the store. A null result means that a newer snapshot is being made or
// that the last one is too recent to replace, and the caller must then ask the store itself. This
// limits how often the full ranking is read while scores keep changing.
std::shared_ptr<const ServerApi::EventRankSnapshot> ServerApi::EventSnapshot(
    std::int64_t eventId, std::int64_t startTime) {
    const std::uint64_t generation = store_.EventRankGeneration();
    const std::pair key{eventId, startTime};
    const std::int64_t now = clock_();
    {
        std::lock_guard lock(eventRankMutex_);
        // Bounds the map at 17 runs: a new key is still added at size 16, and at 17 the next new
        // key empties the map first. Readers holding a snapshot keep it through their shared_ptr.
        if (eventSnapshots_.size() > 16 && !eventSnapshots_.contains(key)) {
            eventSnapshots_.clear();  // old instances are asked for no more
        }
        EventSnapshotSlot& slot = eventSnapshots_[key];
        // With an unchanged generation the snapshot is exact, whatever its age.
        if (slot.snapshot && slot.snapshot->generation == generation) {
            return slot.snapshot;
        }
        // A clock set back counts as a second gone too.
        if (slot.making ||
            (slot.snapshot && now >= slot.madeAt && now - slot.madeAt < kSnapshotSeconds)) {
            return nullptr;
        }
        // Set under the lock, so other threads that find this slot get null instead of starting
        // the same build. madeAt is the time the build starts, not when it ends.
        slot.making = true;
        slot.madeAt = now;
    }
    // Read after the generation: a change committed meanwhile only makes the next one redo it.
    auto snapshot = std::make_shared<EventRankSnapshot>();
    snapshot->generation = generation;
    try {
        // Every participant in ranking order, read in one transaction.
        const std::vector<EventScore> all = store_.EventRank(eventId, startTime, 0, -1).rows;
        // All rows are stored back to back in one string, and rowEnds[i] is the end of row i. With
        // rows of 100 and 120 bytes the ends are 100 and 220, so row 1 spans 100 to 220. The 128
        // bytes per row reserved below are an estimate, not a limit.
        snapshot->rowEnds.reserve(all.size());
        snapshot->positions.reserve(all.size());
        snapshot->rows.reserve(all.size() * 128);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto position = static_cast<std::int64_t>(i);
            AppendEventRow(snapshot->rows, all[i]);
            snapshot->rowEnds.push_back(snapshot->rows.size());
            snapshot->positions.emplace(all[i].user.id, position);
            // Several accounts may share one platform uid, so each uid maps to a list of
            // positions. Accounts without a uid are not indexed.
            if (!all[i].user.platformUid.empty()) {
                snapshot->platformUidPositions[all[i].user.platformUid].push_back(position);
            }
        }
        const std::size_t shown = std::min(all.size(), static_cast<std::size_t>(kRankRows));
        // Room for the row bytes, shown - 1 commas and two brackets, hence shown + 1 more. Two
        // rows totalling 220 bytes take 223; an empty list takes the 2 bytes of "[]".
        snapshot->top.reserve(shown == 0 ? 2 : snapshot->rowEnds[shown - 1] + shown + 1);
        snapshot->top.push_back('[');
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t begin = i == 0 ? 0 : snapshot->rowEnds[i - 1];
            if (i > 0) {
                snapshot->top.push_back(',');
            }
            snapshot->top.append(snapshot->rows, begin, snapshot->rowEnds[i] - begin);
        }
        snapshot->top.push_back(']');
    } catch (...) {
        // The flag must be cleared on failure too, or later callers would go on getting null while
        // the slot waits for a build that has ended. The exception then continues to Handle.
        std::lock_guard lock(eventRankMutex_);
        eventSnapshots_[key].making = false;
        throw;
    }
    std::lock_guard lock(eventRankMutex_);
    // Looked up again because the map may have been cleared while the lock was released, which
    // would leave the earlier reference dangling. A cleared slot is created afresh here.
    EventSnapshotSlot& slot = eventSnapshots_[key];
    slot.making = false;
    // Replaces only an older snapshot, as another thread may have stored a newer one after such a
    // clearing. The caller gets its own snapshot either way.
    if (!slot.snapshot || slot.snapshot->generation < generation) {
        slot.snapshot = snapshot;
    }
    return snapshot;
}

// Appends the list of the player and the given friends, cut from the snapshot's row text, and
// returns the player's position among them, or -1 when the player is not in the event. Friends who
// take no part are skipped.
std::int64_t ServerApi::AppendFriendRows(std::string& out, const EventRankSnapshot& snapshot,
                                         std::int64_t userId,
                                         const std::vector<std::string>& platformUids) {
    std::vector<std::int64_t> members;
    if (auto mine = snapshot.positions.find(userId); mine != snapshot.positions.end()) {
        members.push_back(mine->second);
    }
    for (const std::string& uid : platformUids) {
        if (uid.empty()) {
            continue;  // an empty uid names nobody
        }
        if (auto found = snapshot.platformUidPositions.find(uid);
            found != snapshot.platformUidPositions.end()) {
            members.insert(members.end(), found->second.begin(), found->second.end());
        }
    }
    // Positions are ranks, so sorting them gives the ranking order. Removing duplicates matters
    // when a uid is listed twice or when the player's own uid is among the friends.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    std::int64_t myPos = -1;
    if (auto mine = snapshot.positions.find(userId); mine != snapshot.positions.end()) {
        // The player's position was added above, so the search finds it exactly. With the player
        // at 7 and friends at 12 and 2, the members are 2, 7, 12 and the result is 1. It counts
        // over all members, so it can lie beyond the rows shown.
        myPos = std::lower_bound(members.begin(), members.end(), mine->second) - members.begin();
    }
    const std::size_t shown = std::min(members.size(), static_cast<std::size_t>(kRankRows));
    out.push_back('[');
    for (std::size_t i = 0; i < shown; ++i) {
        const auto position = static_cast<std::size_t>(members[i]);
        // Row 0 starts at 0, and every other row starts where the one before it ends.
        const std::size_t begin = position == 0 ? 0 : snapshot.rowEnds[position - 1];
        if (i > 0) {
            out.push_back(',');
        }
        out.append(snapshot.rows, begin, snapshot.rowEnds[position] - begin);
    }
    out.push_back(']');
    return myPos;
}

ServerApi::Document ServerApi::EventRank(const ApiRequest& request, const RequestFields& fields,
                                         std::int64_t& userId, std::string& raw) {
    CheckApp(fields);
    userId = Authenticate(request, fields);
    (void)fields.Int("version", 0, 1'000'000);
    fields.Require("event_id");
    const std::int64_t eventId = fields.Int("event_id", 0, INT32_MAX);
    const std::vector<std::string> friends =
        fields.TextList("friend_puids", kMaxFriendUids, kIdBytes);
    const std::int64_t nowMs = clock_() * 1000;
    store_.ScheduleEvents(nowMs);
    // Looks for a shown event, not just a running one, so the ranking can still be read when
    // scores are no longer accepted.
    std::optional<EventRow> event = store_.ShownEvent(eventId, nowMs);
    if (!event) {
        throw ApiError{RequestFields::kParamsError, "unknown event"};
    }
    std::shared_ptr<const EventRankSnapshot> snapshot =
        EventSnapshot(event->eventId, event->startTime);
    // Text is written before the remaining store calls. If one of them throws, Handle discards it
    // and sends the error answer.
    raw.append(kOkData).append(R"({"total":{"list":)");
    std::int64_t myPos = -1;
    std::int64_t friendPos = -1;
    // Both branches write the same JSON shape, so a change to the reply has to be made in each.
    if (snapshot) {
        raw.reserve(snapshot->top.size() * 2 + 256);
        raw.append(snapshot->top);  // spliced in as written
        if (auto found = snapshot->positions.find(userId); found != snapshot->positions.end()) {
            myPos = found->second;
        }
        raw.append(R"(,"mypos":)").append(std::to_string(myPos)).append(R"(},"friend":{"list":)");
        friendPos = AppendFriendRows(raw, *snapshot, userId, friends);
    } else {
        // Out of date and being made anew: the store's exact answer.
        EventRankPage top = store_.EventRank(event->eventId, event->startTime, userId, kRankRows);
        EventRankPage friendPage =
            store_.EventFriendRank(event->eventId, event->startTime, userId, friends, kRankRows);
        // An estimate of 256 bytes per row, plus one share for the surrounding text, to avoid
        // repeated growth; longer rows still fit.
        raw.reserve(256 * (top.rows.size() + friendPage.rows.size() + 1));
        AppendEventRows(raw, top.rows);
        myPos = top.myPos;
        raw.append(R"(,"mypos":)").append(std::to_string(myPos)).append(R"(},"friend":{"list":)");
        AppendEventRows(raw, friendPage.rows);
        friendPos = friendPage.myPos;
    }
    // The three braces close the friend object, the data object and the envelope that kOkData
    // opened. A position of -1 means that the player is not in the list.
    raw.append(R"(,"mypos":)").append(std::to_string(friendPos)).append("}}}");
    return Document();
}

}  // namespace hx::server
