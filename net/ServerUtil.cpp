/*
 * Builds requests to the game server, posts them, and turns the replies into records, stored
 * configuration, ranking lists and callbacks. PostText adds the login token to what goes to the
 * game server; when a reply refuses that token, it queues the request, logs in once for the whole
 * queue and sends the queued requests again. A login reply first grants and saves its rewards,
 * then sets the token, then starts the follow-up requests in RunLoginChain. The hosts, ids, token,
 * renewal queue and A/B list are shared static state, so SetServer has to run before the first
 * request and the login before those that need a user id.
 */
#include "net/ServerUtil.h"

#include <arpa/inet.h>
#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "core/ErrorEventReporter.h"
#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "core/TimeUtil.h"
#include "core/UtilsCommon.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/json/JsonText.h"
#include "engine/storage/KeyValueStore.h"
#include "net/HttpManager.h"
#include "net/RankDataManager.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

// The sink lives in a function-local static, built on first use, and is returned by reference so
// that SetErrorSink, LogErrorEvent and Reset all work on the same object. It is empty until one is
// set, so test it before calling.
ServerUtil::ErrorSink& Observer() {
    static ServerUtil::ErrorSink sink;
    return sink;
}

// Takes the record by value: Reflect in the request records is a non-const member, so a const
// argument is first copied into an object it can be called on.
std::string Indented(auto record) {
    return engine::json::ToJsonIndented(record);
}

std::string Compact(auto record) {
    return engine::json::ToJson(record);
}

// Null while there is no game data. Reply handlers ask again instead of keeping the pointer from
// the time of sending, because it points into the GameData object and a reply can arrive much
// later.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

// The cast to unsigned char is required: std::tolower is undefined for negative values, which
// bytes above 0x7f become where char is signed. One byte goes in and one comes out, so offsets
// found in the result also fit the input.
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    in_addr ipv4{};
    return inet_pton(AF_INET, host.c_str(), &ipv4) == 1 && (ntohl(ipv4.s_addr) >> 24) == 127;
}

// The raw handling of the social replies: not JSON logs (info) and stops; a record that does
// not read or has a non-zero code logs the failure text; else the success text.
template <class T>
std::optional<T> RawReply(const std::string& iApi, const std::string& iReqText,
                          const std::string& iResText, const char* iFailure, const char* iSuccess) {
    if (!ServerUtil::LooksLikeJson(iResText)) {
        // Asking for the level first spares the masking and formatting of a whole body when the
        // line would not be written.
        if (GameLog::Enabled(GameLogLevel::Normal)) {
            GameLog::Info("ServerUtil",
                          Format("ServerUtil::PullResourcesData():回复报文非Json字符串!(API:{0} "
                                 "\nReqData:{1})",
                                 iApi, LogMask::Mask(iReqText)));
        }
        return std::nullopt;
    }
    std::optional<T> record = UtilsJson<T>::ConvertFromJsonString(iResText, iApi);
    // The record's code starts as Missing (-1), so a reply that reads well but has no "code" fails
    // here too and is not taken for OK.
    if (!record || record->code != ServerStatus::OK) {
        GameLog::Error("ServerUtil", Format(iFailure, iApi, LogMask::Mask(iResText)));
        return std::nullopt;
    }
    if (GameLog::Enabled(GameLogLevel::Normal)) {
        GameLog::Info("ServerUtil", Format(iSuccess, iApi, LogMask::Mask(iResText)));
    }
    return record;
}

// The "code" of a reply; Missing when no reply came or it carries no number there.
ServerStatus CodeOf(const WebRequest& iRequest) {
    engine::json::Document doc;
    if (iRequest.networkError || !engine::json::JsonText::Parse(iRequest.text, doc) ||
        !doc.is_object()) {
        return ServerStatus::Missing;
    }
    auto code = doc.find("code");
    // Only a JSON integer counts here; the text "0" gives Missing, although ReadCodeZeroReply
    // accepts it for the ranking replies.
    if (code == doc.end() || !code->is_number_integer()) {
        return ServerStatus::Missing;
    }
    // The cast keeps numbers that ServerStatus does not list, so callers must be ready for a value
    // that matches none of the enumerators.
    return static_cast<ServerStatus>(code->get<int>());
}

// Gives two hex digits for each random byte, so 16 bytes make 32 characters. The result is empty
// when the system's random source fails.
std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    std::size_t filled = 0;
    while (filled < bytes) {
        const ssize_t got = getrandom(raw.data() + filled, bytes - filled, 0);
        // A signal may interrupt the call before it delivers anything, which is no failure, so it
        // is tried again. A short read is fine as well: filled moves on and the next round asks
        // for the rest only.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return {};
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (char c : raw) {
        // Unsigned, so that the shift gives an index from 0 to 15. Byte 0xAF yields 10 and 15,
        // hence "af"; a negative char would index before the table.
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// The lower bound of 32 is exactly the length RandomHex(16) makes. Upper-case digits and keys up
// to 128 characters are accepted as well.
bool IsInstallKey(std::string_view text) {
    if (text.size() < 32 || text.size() > 128) {
        return false;
    }
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The ranking replies: a text that starts with "{" (else nothing, quietly), parses (else an
// error line), and whose "code" reads "0" as text (else nothing).
bool ReadCodeZeroReply(const std::string& iText, const char* iWho, engine::json::Document& oReply) {
    // No blanks are skipped, unlike in LooksLikeJson: a reply with a space before the brace is
    // turned away here without a log line.
    if (iText.empty() || iText.front() != '{') {
        return false;
    }
    if (!engine::json::JsonText::Parse(iText, oReply) || !oReply.is_object()) {
        GameLog::Error("ServerUtil",
                       std::string(iWho) + ": the reply is not JSON: " + LogMask::Mask(iText));
        return false;
    }
    auto code = oReply.find("code");
    if (code == oReply.end()) {
        return false;
    }
    // Comparing as text lets the number 0 and the string "0" both pass, while 101 and "101" both
    // fail.
    return (code->is_string() ? code->get<std::string>() : code->dump()) == "0";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Addresses and transport

bool ServerUtil::SetServer(const std::string& iUrl, std::string* oError) {
    // Every refusal leaves through this helper, before any host is assigned, so a bad address
    // keeps the server set earlier. oError may be null when the caller does not want the reason.
    auto fail = [oError](const std::string& why) {
        if (oError != nullptr) {
            *oError = why;
        }
        return false;
    };
    for (char c : iUrl) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned value matters: as a negative char, a byte above 0x7f would compare below
        // 0x20 and be reported as a control character.
        if (byte <= 0x20 || byte == 0x7f) {
            return fail("the server address \"" + iUrl + "\" holds blanks or control characters");
        }
    }
    const std::string lower = Lower(iUrl);
    bool secure = false;
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        secure = true;
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return fail("the server address \"" + iUrl + "\" is not http:// or https://");
    }
    // GameUrl appends the API name to the end of the address. Behind a "?" or "#" that name would
    // land in the query or fragment and never reach the path.
    if (iUrl.find_first_of("?#") != std::string::npos) {
        return fail("the server address \"" + iUrl + "\" has a query or fragment");
    }
    // The host and port end at the first slash after the scheme or at the end of the text:
    // "host:8443/api" behind the scheme gives the authority "host:8443".
    const std::size_t slash = iUrl.find('/', rest);
    const std::string authority =
        iUrl.substr(rest, slash == std::string::npos ? std::string::npos : slash - rest);
    // An "@" would put user info in front of the real host. Of "localhost:1@other" the split below
    // would take "localhost" as the host and the loopback test would pass, while the request went
    // to "other".
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return fail("the server address \"" + iUrl + "\" names no host");
    }
    std::string hostName = authority;
    std::string port;
    // An IPv6 host is full of colons, so its port is looked for only behind the closing bracket:
    // "[::1]:8080" gives the host "[::1]" and the port "8080". The brackets stay on because
    // IsLoopbackHost compares with them.
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) {
            return fail("the server address \"" + iUrl + "\" has a broken IPv6 host");
        }
        hostName = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                return fail("the server address \"" + iUrl + "\" has a broken port");
            }
            port = authority.substr(close + 2);
        }
    } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        hostName = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (hostName.empty() || hostName == "[]") {
        return fail("the server address \"" + iUrl + "\" names no host");
    }
    // "host:" leaves port empty, which the number check below takes to mean that no port was
    // named, so the dangling colon has to be caught here.
    if (authority.find(':') != std::string::npos && authority.front() != '[' && port.empty()) {
        return fail("the server address \"" + iUrl + "\" has an empty port");
    }
    if (!port.empty()) {
        long number = 0;
        for (char c : port) {
            // The limit is tested before each digit is added, so number never grows beyond 655359
            // and cannot overflow, however many digits there are. A value that passes the limit
            // with its last digit, such as 65536, is caught after the loop.
            if (c < '0' || c > '9' || number > 65535) {
                return fail("the server address \"" + iUrl + "\" has a bad port");
            }
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > 65535) {
            return fail("the server address \"" + iUrl + "\" has a bad port");
        }
    }
    // Has to wait until the port is split off, as the loopback test knows only the bare host.
    // Lower makes "LOCALHOST" count as well.
    if (!secure && !IsLoopbackHost(Lower(hostName))) {
        return fail("plain http:// is refused off this machine (\"" + iUrl +
                    "\"): the login token would travel in the clear; use https://");
    }
    std::string base = iUrl;
    // GameUrl and LogErrorEvent join by plain appending, so the base must end in a slash:
    // ".../api" becomes ".../api/" and then ".../api/user/login".
    if (base.back() != '/') {
        base += '/';
    }
    host_release = base;
    host_debug = base;
    host_fb = base;
    // host is a copy and would still name the old server without this call, and PostText compares
    // with host to decide whether the token goes along.
    RefreshHost();
    return true;
}

// Run this after every change of bIsDebug or of the two hosts it chooses from; until then requests
// still go to the address chosen before.
void ServerUtil::RefreshHost() {
    host = bIsDebug ? host_debug : host_release;
}

// A quick test of the text without its outer blanks; callers that need fields still parse it. For
// " {} " first is 1 and last is 2, so two characters from position 1 are tested. Empty or
// all-blank text is false.
bool ServerUtil::LooksLikeJson(std::string_view iText) {
    const std::size_t first = iText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return false;
    }
    const std::size_t last = iText.find_last_not_of(" \t\r\n");
    return UtilsCommon::IsJsonString(iText.substr(first, last - first + 1));
}

// Blanks are the only characters escaped, so an API name must otherwise be ready for use in an
// address. GlobalConfig relies on it: "public/config " with its trailing blank goes out as
// "public/config%20".
std::string ServerUtil::GameUrl(std::string_view iApi) {
    std::string url = host;
    for (char c : iApi) {
        if (c == ' ') {
            url += "%20";
        } else {
            url += c;
        }
    }
    return url;
}

// Looks in memory first, then in the store, and makes a new key only when both have none, so the
// key stays the same through a run even when it cannot be stored.
std::string ServerUtil::InstallKey() {
    if (!installKey_.empty()) {
        return installKey_;
    }
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store != nullptr && store->IsOpen() && store->HasKey(kInstallKeyName)) {
        std::string kept = store->GetString(kInstallKeyName);
        // A stored text that is not 32 to 128 hex digits counts as no key at all and is replaced
        // below.
        if (IsInstallKey(kept)) {
            installKey_ = kept;
            return installKey_;
        }
    }
    installKey_ = RandomHex(16);
    // A store that has logged in before had a key: the server finds the account by the
    // install's device id, and the player is told when it cannot.
    lostInstallKey_ = store != nullptr && !store->GetString(kUserIdName).empty();
    if (store != nullptr && store->IsOpen()) {
        store->SetString(kInstallKeyName, installKey_);
        // Flushed at once and checked, not left to the background as in SaveLocalData. PostText
        // asks for the key before it posts, so a stored key is flushed before the login that
        // presents it goes out.
        if (!store->Flush()) {
            GameLog::Error("ServerUtil",
                           "InstallKey(): the install key could not be stored; "
                           "the next run logs in as a new player");
        }
    } else {
        GameLog::Warning("ServerUtil",
                         "InstallKey(): no key-value store; the install key lasts "
                         "for this run only");
    }
    return installKey_;
}

// iWithInstallKey marks a login; iRetried marks a request that goes out for the second time. The
// callback is wrapped in one of two ways, for the login of a renewal or for a first sending that
// carries a token; anything else reaches iDone as it came. A second sending is left unwrapped on
// purpose: a new refusal then goes to the caller instead of starting login after login.
void ServerUtil::PostText(const std::string& iUrl, const std::string& iBody,
                          std::function<void(const WebRequest&)> iDone, bool iWithInstallKey,
                          bool iRetried) {
    HttpManager::Headers headers;
    if (iWithInstallKey) {
        headers.emplace_back("X-Install-Key", InstallKey());
    }
    // The token goes only to addresses that begin with the current host. The empty host is ruled
    // out first, because every text begins with an empty one.
    const bool toGameServer = !host.empty() && iUrl.rfind(host, 0) == 0;
    // A copy of the token as sent. Comparing it with loginToken_ when the reply comes shows
    // whether a login has replaced it in between.
    const std::string sentToken = toGameServer ? loginToken_ : std::string();
    if (!sentToken.empty()) {
        headers.emplace_back("Authorization", "Bearer " + sentToken);
    }
    std::function<void(const WebRequest&)> done = std::move(iDone);
    // Clearing the flag takes the renewal for this one login, and also tells RenewLogin, still
    // waiting for Login to return, that a login did go out.
    if (toGameServer && iWithInstallKey && renewalLoginPending_) {
        // The login of a renewal: once its reply is handled, the waiting requests go again.
        renewalLoginPending_ = false;
        done = [inner = std::move(done), sentToken](const WebRequest& iRequest) {
            if (inner) {
                inner(iRequest);
            }
            // inner runs first because handling the login reply is what sets loginToken_. The
            // renewal counts as successful only if the token is now non-empty and differs from the
            // one this login carried.
            EndRenewal(!loginToken_.empty() && loginToken_ != sentToken);
        };
    } else if (!sentToken.empty() && !iWithInstallKey && !iRetried) {
        // Copies all that a second sending needs, since the arguments are gone by the time the
        // reply comes. sentBefore notes how many renewals had ended when the request left.
        done = [inner = std::move(done), url = iUrl, body = iBody, sentToken,
                sentBefore = renewalsEnded_](const WebRequest& iRequest) {
            if (!IsExpiredLogin(iRequest)) {
                if (inner) {
                    inner(iRequest);
                }
                return;
            }
            if (!loginToken_.empty() && loginToken_ != sentToken) {
                // The last argument marks this as the second sending, so if the new token is
                // refused as well, inner gets that reply.
                PostText(url, body, inner, false, true);  // a login since gave a new token
                return;
            }
            // For example, a request sent when renewalsEnded_ was 2 is refused when it is 3, no
            // renewal is running and the token is unchanged: the third renewal failed in the
            // meantime. Without this test each late refusal would start another login.
            if (!renewing_ && sentBefore != renewalsEnded_) {
                // A renewal ended since this went out and left the token as it was: it
                // failed, and this refusal is handed back instead of logging in once more.
                if (inner) {
                    inner(iRequest);
                }
                return;
            }
            // The refused reply is queued with the request, so EndRenewal can hand it to the
            // caller if the login fails.
            RenewLogin({url, body, inner, iRequest});
        };
    }
    HttpManager* http = HttpManager::Instance();
    if (http == nullptr) {
        GameLog::Error("ServerUtil", "PostText(): no scene to run " + iUrl + " in");
        if (done) {
            // The callback still gets an answer, here before PostText returns, so callers must not
            // count on being called later. For the login of a renewal this ends the renewal while
            // RenewLogin is still inside Login; its flag is already cleared, so it is not ended
            // twice.
            WebRequest failed;
            failed.url = iUrl;
            failed.method = "POST";
            failed.networkError = true;
            failed.error = "no scene";
            done(failed);
        }
        return;
    }
    http->Post(iUrl, iBody, std::move(done), std::move(headers));
}

// True only for a delivered reply whose integer "code" is 103. The search for those digits comes
// first to spare parsing replies that cannot match; it may hit by chance, as in
// {"code":0,"gold":"1030"}, which is then parsed and found to hold 0.
bool ServerUtil::IsExpiredLogin(const WebRequest& iRequest) {
    if (iRequest.networkError || iRequest.httpError ||
        iRequest.text.find("103") == std::string::npos) {
        return false;
    }
    engine::json::Document reply;
    if (!engine::json::JsonText::Parse(iRequest.text, reply) || !reply.is_object()) {
        return false;
    }
    auto code = reply.find("code");
    return code != reply.end() && code->is_number_integer() &&
           code->get<long long>() == static_cast<long long>(ServerStatus::UserNotExist);
}

// The request is queued before the check for a running renewal, so any number of refused requests
// share a single login, and EndRenewal deals with them together.
void ServerUtil::RenewLogin(Renewal iRequest) {
    renewals_.push_back(std::move(iRequest));
    if (renewing_) {
        return;  // the login under way serves this one too
    }
    renewing_ = true;
    GameLog::Warning("ServerUtil",
                     "the server refused the login token (code 103): logging in again");
    // Set before Login, because PostText consumes it inside that call. If it is still set
    // afterwards, no login was posted and no reply will ever end the renewal, so it is ended
    // below.
    renewalLoginPending_ = true;
    Login(nullptr);
    if (renewalLoginPending_) {
        renewalLoginPending_ = false;  // nothing was sent (no login record)
        EndRenewal(false);
    }
}

// Ends a renewal, successful or not, exactly once, and empties the queue in both cases.
void ServerUtil::EndRenewal(bool iLoggedIn) {
    std::vector<Renewal> waiting;
    // The queue is moved to a local list and the flag cleared before any request is touched: a
    // callback run below may post again and start a new renewal, which adds to renewals_ while
    // this loop is still going.
    waiting.swap(renewals_);
    renewing_ = false;
    // Counted for failures too; that is how a refusal arriving late in PostText learns that a
    // renewal was already tried.
    ++renewalsEnded_;
    if (!iLoggedIn) {
        GameLog::Error("ServerUtil", "logging in again failed; " + std::to_string(waiting.size()) +
                                         " refused request(s) are not sent again");
    }
    for (Renewal& request : waiting) {
        if (iLoggedIn) {
            PostText(request.url, request.body, std::move(request.done), false, true);
        } else if (request.done) {
            // The caller gets the original refusal, as if no renewal had been tried.
            request.done(request.refused);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Login

std::optional<LoginJsonData> ServerUtil::CreateSelfLoginData() {
    // Gives nothing when there is no player or no current avatar; UserLogin then sends nothing and
    // its callback is not called.
    PlayerDataInfo* player = Player();
    AvatarIconData* icon =
        player != nullptr ? player->AvatarIcons().GetCurAvatarIconData() : nullptr;
    if (icon == nullptr) {
        GameLog::Error("ServerUtil",
                       "ServerUtil::CreateSelfLoginData():当前头像信息无效或为null!!");
        return std::nullopt;
    }
    // Only the icon's id is passed on; CreateLoginData looks the icon up again by that id to get
    // its path.
    return CreateLoginData(appId, player->PlatformName, player->PlatformUniformId(),
                           player->UserName(), icon->Id, player->DeviceId(),
                           NativeSupport::getFirebaseToken());
}

std::optional<LoginJsonData> ServerUtil::CreateLoginData(
    const std::string& iAppId, const std::string& iPlatform, const std::string& iPlatformUid,
    const std::string& iNickName, int iAvatarIconId, const std::string& iDeviceId,
    const std::string& iFcmToken) {
    // The player is needed for the avatar list and the saved grant ids; the other values come from
    // the arguments.
    PlayerDataInfo* player = Player();
    if (player == nullptr) {
        GameLog::Error("ServerUtil", "ServerUtil::CreateLoginData():头像数据不存在!");
        return std::nullopt;
    }
    AvatarIconData* icon = player->AvatarIcons().GetAvatarIconById(iAvatarIconId);
    if (icon == nullptr) {
        GameLog::Error(
            "ServerUtil",
            Format("ServerUtil::CreateLoginData():头像数据不存在!(AvatarIcon:{0})", iAvatarIconId));
        return std::nullopt;
    }
    // The base constructors have already stamped user_id and version with the current ones. Only
    // app_id is replaced, by the caller's.
    LoginJsonData data;
    data.app_id = iAppId;
    data.platform = iPlatform;
    data.platform_uid = iPlatformUid;
    data.nickname = iNickName;
    data.avatar = icon->Path.value_or("");
    data.device_id = iDeviceId;
    data.fcm_token = iFcmToken;
    // At most what one login may name (the server's bound); the rest go with the next login.
    const std::vector<std::string>& saved = player->LoginRewardGrants;
    // The ids are taken from the front, and GrantLoginRewards appends at the back, so the oldest
    // go first. With five more saved than kMaxLoginGrants, those five stay behind for a later
    // login.
    const std::size_t named = std::min(saved.size(), kMaxLoginGrants);
    data.granted_rewards.assign(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(named));
    return data;
}

// The callback may be null, as it is for RenewLogin; the follow-up requests of RunLoginChain are
// sent all the same.
void ServerUtil::Login(std::function<void(const ResUserLoginData&)> iOnCompleted) {
    UserLogin(CreateSelfLoginData(), std::move(iOnCompleted));
}

void ServerUtil::UserLogin(const std::optional<LoginJsonData>& iLoginData,
                           std::function<void(const ResUserLoginData&)> iOnCompleted) {
    if (!iLoginData) {
        return;
    }
    // A copy of the ids named in this request travels with the callback. The saved list may have
    // changed by the time the reply comes, and only ids the server was really told about may be
    // forgotten.
    Send<LoginJsonData, ResUserLoginData>(
        "user/login", *iLoginData,
        [onCompleted = std::move(iOnCompleted),
         told = iLoginData->granted_rewards](const ResUserLoginData& iReply) {
            // Rewards come before the chain, so they are granted and saved before the caller's
            // completion runs and before any follow-up request leaves.
            GrantLoginRewards(iReply, told);
            RunLoginChain(iReply, onCompleted);
        });
}

// Works on the list of saved grant ids. With a and b saved, a named in the request and b and c in
// the reply, a is dropped, b is skipped as already granted, c is granted, and b and c remain
// saved.
void ServerUtil::GrantLoginRewards(const ResUserLoginData& iReply,
                                   const std::vector<std::string>& iTold) {
    PlayerDataInfo* player = Player();
    // With no player an empty local list takes the place of the saved one: the loop below works
    // unchanged and nothing is saved at the end.
    std::vector<std::string> unused;
    std::vector<std::string>& saved = player != nullptr ? player->LoginRewardGrants : unused;
    // The server has delivered what this login named: those ids need not be named again.
    const std::size_t before = saved.size();
    std::erase_if(saved, [&iTold](const std::string& iId) {
        return std::find(iTold.begin(), iTold.end(), iId) != iTold.end();
    });
    // The size test at the end is not enough alone: one id dropped and one added leave the size as
    // it was, and this flag still brings about the save.
    bool granted = false;
    for (const ResRewardDetail& detail : iReply.data.force_data.reward) {
        // A reward without an id cannot be recognised again, so it is granted each time it arrives
        // and never noted. One with an id is granted once, even if the same reply lists it twice,
        // as the id is saved straight after the first.
        const bool known = !detail.grant_id.empty();
        if (known && std::find(saved.begin(), saved.end(), detail.grant_id) != saved.end()) {
            continue;  // granted and saved before; the next login tells the server
        }
        const ProductInfo* product = ProductManager::Instance().GetProductInfoById(detail.id);
        // A reward whose id matches no product is skipped and its grant id is not saved, so the
        // next login does not tell the server it was granted.
        if (product == nullptr) {
            continue;
        }
        ProductManager::Instance().SendProductReward(*product);
        if (known) {
            saved.push_back(detail.grant_id);
            granted = true;
        }
    }
    // Stored (not left to the background writer) before the server can hear of it: the next
    // login names these ids from memory, so a game killed before this save gets the reward again
    // at its next login, one killed after it has it in its save.
    if (player != nullptr && (granted || saved.size() != before)) {
        GameData* data = GameDataManager::Instance().FindGameData();
        if (data == nullptr || !data->SavePlayerDataInfo(GameData::SaveWait::Stored)) {
            GameLog::Error("ServerUtil",
                           "GrantLoginRewards(): the grant is not saved; the server keeps it");
        }
    }
}

// The order matters throughout. The token comes first, since the requests below carry it; the
// earlier user id is read before the new one overwrites it; the completion runs before the
// follow-up requests are built.
void ServerUtil::RunLoginChain(const ResUserLoginData& iReply,
                               const std::function<void(const ResUserLoginData&)>& iOnCompleted) {
    loginToken_ = iReply.data.token;
    engine::KeyValueStore* store = StorageUtil::Store();
    const std::string before = store != nullptr ? store->GetString(kUserIdName) : std::string();
    // Cleared at once, so that the player is told at most once for each lost key. There are three
    // outcomes: a recovered account is only logged, a changed user id brings the notice, and an
    // unchanged or previously absent id passes silently.
    if (lostInstallKey_) {
        lostInstallKey_ = false;
        if (iReply.data.recovered) {
            GameLog::Info("ServerUtil",
                          "the install key was lost; the server found the account "
                          "by this install's device id");
        } else if (!before.empty() && before != iReply.data.user.user_id) {
            SaveNotice::Tell(
                "This game's key for the game server was lost, and the server could "
                "not find its account (invitation code " +
                before +
                "), so it plays under a new server account: the friends, the "
                "invitation code and the event scores of the earlier one are not "
                "found.");
        }
    }
    // An empty id in a reply must not wipe the stored one: InstallKey reads it to tell a lost key
    // from a first run, and the notice above quotes it.
    if (store != nullptr && !iReply.data.user.user_id.empty()) {
        store->SetString(kUserIdName, iReply.data.user.user_id);
    }
    // A renewal login passes no completion, so the requests below then carry the user id already
    // held. GetNewestEventList sends nothing while that id is empty.
    if (iOnCompleted) {
        iOnCompleted(iReply);
    }
    // Built after the completion, so each carries the user id it set.
    uploadInviteId();
    GetInviteFriendList();
    RankDataManager::PushSelfDataToGlobalRanking();
    std::vector<std::string> ids;
    // Asks for "0" to "9", the ERemoteCfg values below MaxValue, as decimal text. The player's
    // platform text is added as an eleventh entry, so a new configuration id needs this bound
    // raised as well.
    for (int id = 0; id <= 9; ++id) {
        ids.push_back(std::to_string(id));
    }
    PlayerDataInfo* player = Player();
    ids.push_back(player != nullptr ? player->GetDLPlatform() : std::string());
    RemoteConfig(ids, nullptr);
    GlobalConfig(nullptr);
    if (player != nullptr && player->IsLoginedWithFB()) {
        QelSdk::login();
    }
    GetNewestEventList([](const std::vector<ResEventTimeItem>& iEvents,
                          const std::vector<ResEventSettlementData>& iSettlements) {
        // The player is looked up again when the reply arrives; if there is none by then, the
        // lists are dropped.
        if (PlayerDataInfo* owner = Player()) {
            owner->AddEventLists(iEvents, iSettlements);
        }
    });
}

// The tests for empty keep two unknown ids from counting as equal: before login userId is "", and
// an entry with an empty id would otherwise pass as the player.
bool ServerUtil::IsSelf(const std::string& iUserId) {
    return !iUserId.empty() && !userId.empty() && iUserId == userId;
}

// ---------------------------------------------------------------------------------------------
// Invitations, A/B and global configuration

void ServerUtil::uploadInviteId() {
    // This record has no ReqBaseData beneath it, so nothing stamps the ids and they are set by
    // hand. The reply is ignored, yet a refused token still makes PostText log in and send this
    // again.
    RequestInviteFriendData data;
    data.app_id = appId;
    data.user_id = userId;
    data.invite_id = NativeSupport::getLinkInviterId();
    PostText(GameUrl("activity/invite"), Indented(data), nullptr, false);
}

void ServerUtil::RemoteConfig(const std::vector<std::string>& iConfigIds,
                              std::function<void(const std::string&)> iCallback) {
    RemoteConfigData data;
    data.user_id = userId;
    data.app_id = appId;
    data.cfg_ids = iConfigIds;
    data.version = NativeSupport::getClientVersion();
    const std::string api = "user/abtest";
    const std::string body = Indented(data);
    PostText(
        GameUrl(api), body,
        [api, body, callback = std::move(iCallback)](const WebRequest& iRequest) {
            const std::string& text = iRequest.text;
            engine::json::Document reply;
            if (!LooksLikeJson(text) || !engine::json::JsonText::Parse(text, reply) ||
                !reply.is_object()) {
                const std::string message = Format(
                    "回复报文不是Json格式!(Api:{0} ReqData:{1} 回复报文:{2})", api, body, text);
                // The message holds the request and reply as they came; LogErrorEvent masks it
                // before it goes out, and the log line below masks it for itself.
                UploadErrorLogToServer(message, 0);
                GameLog::Error("ServerUtil",
                               "ServerUtil::RemoteConfig():" + LogMask::Mask(message));
                return;
            }
            // The callback gets the text of any reply that is a JSON object, even one that names a
            // failure, and runs before abList is replaced. It is not called when the reply is no
            // JSON object.
            if (callback) {
                callback(text);
            }
            // A reply that names a failure keeps the list of the last good one.
            auto code = reply.find("code");
            // A reply with no "code" at all counts as good here, unlike in GlobalConfig. A code
            // that is present must be the integer 0; the text "0" is refused.
            if (code != reply.end() &&
                !(code->is_number_integer() && code->get<long long>() == 0)) {
                GameLog::Error("ServerUtil",
                               "ServerUtil::RemoteConfig(): the server refused the A/B request "
                               "(code " +
                                   code->dump() + "); the last A/B list is kept");
                return;
            }
            auto data = reply.find("data");
            // A good reply without "data" replaces the list with a null document, after which
            // GetRemoteConfigByCfgId finds nothing.
            abList = data != reply.end() ? *data : engine::json::Document();
            if (!abList.is_array()) {
                return;
            }
            for (const auto& entry : abList) {
                if (!entry.is_object()) {
                    continue;
                }
                auto userType = entry.find("user_type");
                if (userType != entry.end() && !userType->is_null()) {
                    QelSdkEvent payload;
                    // A user type that is not text is sent in its JSON form, so the number 3 goes
                    // out as "3".
                    payload.type =
                        userType->is_string() ? userType->get<std::string>() : userType->dump();
                    QelSdk::logEvent("remote_cfg", payload);
                }
            }
        },
        false);
}

// Ids are compared as text, so the enumerator becomes its number first: BuildNeed is looked up as
// "6".
std::optional<engine::json::Document> ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg iCfgId) {
    return GetRemoteConfigByCfgId(std::to_string(static_cast<int>(iCfgId)));
}

std::optional<engine::json::Document> ServerUtil::GetRemoteConfigByCfgId(std::string_view iCfgId) {
    // Before the first good reply abList holds no list, and every lookup ends here without a
    // result.
    if (!abList.is_array() && !abList.is_object()) {
        return std::nullopt;
    }
    for (const auto& entry : abList) {
        if (!entry.is_object()) {
            continue;
        }
        auto found = entry.find("cfg_id");
        if (found == entry.end()) {
            continue;
        }
        // The server may write an id as 7 or "7"; both become the text "7" before the comparison.
        // An id of any other kind is passed over.
        std::string id;
        if (found->is_string()) {
            id = found->get<std::string>();
        } else if (found->is_number_integer()) {
            id = std::to_string(found->get<long long>());
        } else {
            continue;
        }
        if (id == iCfgId) {
            // The first match wins. The whole entry is returned as a copy, so it stays valid when
            // a later reply replaces abList.
            return entry;
        }
    }
    return std::nullopt;
}

void ServerUtil::GlobalConfig(std::function<void(const std::string&)> iCallback) {
    ReqBodyData data;
    PostText(
        GameUrl("public/config "), Indented(data),
        [callback = std::move(iCallback)](const WebRequest& iRequest) {
            const std::string& text = iRequest.text;
            // Called with whatever text came, even none, before the reply is judged. The callback
            // must not take being called as a sign of success.
            if (callback) {
                callback(text);
            }
            // Only a good reply replaces the cache: a failure keeps the last good one.
            engine::json::Document reply;
            bool good = LooksLikeJson(text) && engine::json::JsonText::Parse(text, reply) &&
                        reply.is_object();
            if (good) {
                auto code = reply.find("code");
                // Stricter than RemoteConfig: "code" has to be there and be the integer 0, because
                // what passes here overwrites the stored configuration.
                good =
                    code != reply.end() && code->is_number_integer() && code->get<long long>() == 0;
            }
            if (!good) {
                GameLog::Error("ServerUtil",
                               "ServerUtil::GlobalConfig(): no good reply (" +
                                   (text.empty() ? std::string("null") : LogMask::Mask(text)) +
                                   "); the last global configuration is kept");
                return;
            }
            // The entire reply text is stored, envelope included, and GetGlobalConfigByKey takes
            // it apart again at each lookup.
            SaveLocalData(std::string(GlobalCfgKey::shareConfig), text);
        },
        false);
}

// Sends the key, the kind of failure and the stored text as one error event. An empty text is
// written as "null" so that it shows in the report.
void ServerUtil::ReportGlobalLookup(std::string_view iKey, const std::string& iError,
                                    const std::string& iKind, const std::string& iText) {
    UploadErrorLogToServer("Json解析错误!! \nError:" + iError + " \nException:" + iKind +
                               " \nKey:" + std::string(iKey) +
                               " \nValue:" + (iText.empty() ? std::string("null") : iText),
                           0);
}

// Walks from the stored reply to "data", then "config", then the key, parsing the text anew on
// each call, so keep a value that is needed often. A missing store entry, a key that is absent or
// null and an empty configuration give nothing quietly; a reply of the wrong shape is reported as
// well.
std::optional<engine::json::Document> ServerUtil::GetGlobalConfigByKey(std::string_view iKey) {
    std::optional<std::string> text = LoadLocalData(std::string(GlobalCfgKey::shareConfig));
    if (!text || !LooksLikeJson(*text)) {
        return std::nullopt;
    }
    engine::json::Document doc;
    if (engine::json::Result parsed = engine::json::JsonText::Parse(*text, doc); !parsed) {
        ReportGlobalLookup(iKey, parsed.error, "JsonReaderException", *text);
        return std::nullopt;
    }
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_object()) {
        ReportGlobalLookup(iKey, "the reply has no object \"data\"", "NullReferenceException",
                           *text);
        return std::nullopt;
    }
    auto config = data->find("config");
    if (config == data->end()) {
        ReportGlobalLookup(iKey, "\"data\" has no \"config\"", "NullReferenceException", *text);
        return std::nullopt;
    }
    // Has to come before the object test: a server without configuration sends an empty array,
    // which would otherwise be reported as an error at every lookup.
    if (config->is_array() && config->empty()) {
        return std::nullopt;  // the server has no configuration
    }
    if (!config->is_object()) {
        ReportGlobalLookup(iKey, "\"config\" is not an object", "InvalidOperationException", *text);
        return std::nullopt;
    }
    auto value = config->find(std::string(iKey));
    if (value == config->end() || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

// An absent key and a stored empty text differ: the first gives nothing, the second an empty
// string.
std::optional<std::string> ServerUtil::LoadLocalData(const std::string& iKey) {
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store == nullptr || !store->HasKey(iKey)) {
        return std::nullopt;
    }
    return store->GetString(iKey);
}

void ServerUtil::SaveLocalData(const std::string& iKey, const std::string& iData) {
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store == nullptr) {
        GameLog::Error("ServerUtil", "SaveLocalData(): no key-value store; " + iKey + " not kept");
        return;
    }
    store->SetString(iKey, iData);
    // Does not wait for the disk. A configuration lost this way is asked for again by the next
    // login's chain.
    store->FlushInBackground();
}

// ---------------------------------------------------------------------------------------------
// Error reports

void ServerUtil::SetErrorSink(ErrorSink iSink) {
    // Replaces the sink set before. An empty function switches it off, as LogErrorEvent tests
    // before it calls.
    Observer() = std::move(iSink);
}

// Builds one report, shows it to the sink and posts it to the data host. The sink comes before the
// host test, so it sees events even when no server is set.
void ServerUtil::LogErrorEvent(const std::string& event_id, const std::string& value,
                               int user_level, const std::string& gold, int diamond, int point) {
    ReqErrorInfoData report;
    report.event_id = event_id;
    // Masked here once, so that the sink, the log and the server all get the masked text and
    // callers may pass raw bodies.
    report.value = LogMask::Mask(value);
    report.time = TimeUtil::GetTimeStamp(true);
    report.user_level = user_level;
    report.gold = gold;
    report.diamond = diamond;
    report.point = point;
    // This is the report's own text version, not the protocol number that the base constructor
    // stamped into ReqBodyData::version.
    report.version = NativeSupport::getClientVersion();
    if (Observer()) {
        Observer()(report.event_id, report.value, user_level, gold, diamond, point);
    }
    if (host_fb.empty()) {
        // No data host known (offline): the report stays in the log.
        GameLog::Error("ServerUtil", "error event " + event_id + ": " + report.value);
        return;
    }
    std::string url = host_fb;
    url += "appdata/json";
    PostText(url, Compact(report), nullptr, false);
}

void ServerUtil::UploadErrorLogToServer(const std::string& iErrMsg, int iPoint) {
    PlayerDataInfo* player = Player();
    // The report needs the player's level, gold and gems, so without a player only a log line is
    // left and nothing is sent.
    if (player == nullptr) {
        GameLog::Error("ServerUtil", "UploadErrorLogToServer():GetGameData is null!!");
        return;
    }
    LogErrorEvent("3003001", iErrMsg, player->UserLevel(), player->GetAccumulateGold(),
                  player->Gem(), iPoint);
}

// Puts the error, the build kind, the host, the API and both bodies into one text and hands it to
// the shorter overload, which sends it as event 3003001. An empty reply is written as "null".
void ServerUtil::UploadErrorLogToServer(const std::string& iErrDesc, const std::string& iApi,
                                        const std::string& iReqData,
                                        const std::string& iResDataTxt) {
    std::string text = "Error:";
    text += bIsDebug ? "[Debug]" : "[Release]";
    text += " - " + iErrDesc + " \nHost:" + host + " \nAPI:" + iApi + " \nReq:" + iReqData;
    text += iResDataTxt.empty() ? std::string(" \nRes:null") : " \nRes:" + iResDataTxt;
    UploadErrorLogToServer(text, 0);
    GameLog::Error("ServerUtil", "ServerUtil::UploadErrorLogToServer():" + LogMask::Mask(text));
}

// Connects ErrorEventReporter to LogErrorEvent, so code that reports through it needs no link to
// this class. Call it before such reports are expected; each one looks up the player when it
// happens.
void ServerUtil::InstallErrorReporter() {
    ErrorEventReporter::SetSink(
        [](std::string_view iEventId, std::string_view iText, ReportGold iGold) {
            PlayerDataInfo* player = Player();
            if (player == nullptr) {
                GameLog::Error("ServerUtil", "UploadErrorLogToServer():GetGameData is null!!");
                return;
            }
            // The views are copied into strings for the call. The reporter chooses which gold is
            // sent: Accumulated takes the accumulated amount, any other choice the present one.
            LogErrorEvent(
                std::string(iEventId), std::string(iText), player->UserLevel(),
                iGold == ReportGold::Accumulated ? player->GetAccumulateGold() : player->GetGold(),
                player->Gem(), 0);
        });
}

// ---------------------------------------------------------------------------------------------
// Ranking

void ServerUtil::SetRankInfo(int user_exp, int level, const std::string& score,
                             const std::string& coins, std::int64_t pkScore,
                             const std::string& extraData) {
    ReqSetRankInfoData data;
    data.user_id = userId;
    // Mind the crossed names: the score argument fills point, while the record's score takes
    // pkScore.
    data.point = score;
    data.user_level = level;
    data.user_exp = user_exp;
    data.gold = coins;
    data.score = pkScore;
    data.extra_data = extraData.empty() ? std::string() : extraData;
    PostText(GameUrl("user/setInfo"), Indented(data), nullptr, false);
}

void ServerUtil::PullDataFromGlobalRanking(std::function<void()> iCallback) {
    ReqGlobalRankData data;
    data.name = "gold";
    data.user_id = userId;
    data.new_rank = 1;
    PostText(
        GameUrl("rank/global"), Compact(data),
        [callback = std::move(iCallback)](const WebRequest& iRequest) {
            // Cleared before the reply is examined, so after a failure the list is empty instead
            // of stale. myPos keeps its earlier value then, and the callback is not called.
            RankDataManager::globalRankList.clear();
            const std::string& text = iRequest.text;
            engine::json::Document reply;
            if (!ReadCodeZeroReply(text, "PullDataFromGlobalRanking()", reply)) {
                return;
            }
            auto data = reply.find("data");
            if (data == reply.end() || !data->is_object()) {
                return;
            }
            // The place the server answers; a reply that ranks the player nowhere (a negative
            // or missing place) leaves the player unranked, never first.
            auto mypos = data->find("mypos");
            long long pos = RankDataManager::kUnranked;
            if (mypos != data->end() && mypos->is_number_integer()) {
                pos = std::max<long long>(mypos->get<long long>(), RankDataManager::kUnranked);
            }
            // The place is held in 64 bits until it is clamped: 3,000,000,000 becomes
            // 2,147,483,647 instead of wrapping to a negative number.
            RankDataManager::myPos = static_cast<int>(std::min<long long>(pos, INT32_MAX));
            auto list = data->find("list");
            if (list != data->end() && list->is_array()) {
                for (const auto& row : *list) {
                    // Each row is written back to text and read on its own, so one that does not
                    // fit GlobalRankData is left out and the rest of the list survives.
                    if (auto item = UtilsJson<GlobalRankData>::ConvertFromJsonString(
                            row.dump(), "rank/global")) {
                        RankDataManager::globalRankList.push_back(std::move(*item));
                    }
                }
            }
            if (callback) {
                callback();
            }
        },
        false);
}

void ServerUtil::GetInviteFriendList() {
    RequestInviteFriendListData data;
    data.app_id = appId;
    data.user_id = userId;
    PostText(
        GameUrl("activity/inviteList"), Indented(data),
        [](const WebRequest& iRequest) {
            // Emptied for every reply, good or bad, so after a failure the list holds no friends
            // from an earlier answer. Here "data" is the array itself, not an object around it as
            // in the global ranking.
            RankDataManager::inviteFriendList.clear();
            engine::json::Document reply;
            if (!ReadCodeZeroReply(iRequest.text, "GetInviteFriendList()", reply)) {
                return;
            }
            auto data = reply.find("data");
            if (data == reply.end() || !data->is_array()) {
                return;
            }
            for (const auto& row : *data) {
                if (auto item = UtilsJson<InviteFriendData>::ConvertFromJsonString(
                        row.dump(), "activity/inviteList")) {
                    RankDataManager::inviteFriendList.push_back(std::move(*item));
                }
            }
        },
        false);
}

// Without a callback there is nobody to answer, so nothing is sent. Otherwise each path ends in
// one answer: the "data" object as JSON text, or nothing for any failure.
void ServerUtil::PullPlatformFriendList(std::function<void(std::optional<std::string>)> iDone) {
    if (!iDone) {
        return;
    }
    // Answered at once, before this call returns, as no friends can be asked for without a user
    // id.
    if (userId.empty()) {
        iDone(std::nullopt);
        return;
    }
    RequestInviteFriendListData data;
    data.app_id = appId;
    data.user_id = userId;
    PostText(
        GameUrl("platform/friendList"), Compact(data),
        [done = std::move(iDone)](const WebRequest& iRequest) {
            engine::json::Document reply;
            if (!ReadCodeZeroReply(iRequest.text, "PullPlatformFriendList()", reply)) {
                done(std::nullopt);
                return;
            }
            auto list = reply.find("data");
            if (list == reply.end() || !list->is_object()) {
                done(std::nullopt);
                return;
            }
            done(engine::json::JsonText::Write(*list));
        },
        false);
}

void ServerUtil::SetPlayerPhoto(const std::string& /*iPhoto*/) {
    RequestPlayerPhotoData data;
    data.user_id = userId;
    data.appId = appId;
    PlayerDataInfo* player = Player();
    AvatarIconData* icon =
        player != nullptr ? player->AvatarIcons().GetCurAvatarIconData() : nullptr;
    // The photo sent is the icon name of the avatar now in use; without a player, a current icon
    // or a name it is empty.
    data.photo = icon != nullptr ? icon->IconName.value_or("") : "";
    data.version = 1;
    PostText(GameUrl("user/setInfo"), Compact(data), nullptr, false);
}

// ---------------------------------------------------------------------------------------------
// Social play and timed events

void ServerUtil::ShareSnsDataToServer(const ReqUserShareData& iSnsData) {
    const std::string api = "social/shareResourceData";
    // The body is made once and serves both as the request and, captured by value, for handling
    // the reply, which comes after this call has returned.
    const std::string body = Indented(iSnsData);
    PostText(
        GameUrl(api), body,
        [api, body](const WebRequest& iRequest) {
            (void)ConvertResponseText<ResBaseData>(api, body, iRequest.text);
        },
        false);
}

void ServerUtil::PullResourcesData(std::function<void(const ResPullResourceData&)> iCallback) {
    const std::string api = "social/pullResourceData";
    ReqPullResourceData data;
    const std::string body = Compact(data);
    PostText(
        GameUrl(api), body,
        [api, body, callback = std::move(iCallback)](const WebRequest& iRequest) {
            auto reply = RawReply<ResPullResourceData>(
                api, body, iRequest.text,
                "ServerUtil::PullResourcesData():回复报文格式错误!!(API:{0} \nContent:{1})",
                "ServerUtil::PullResourcesData():成功:(API:{0} \nContent:{1})");
            // Only a good reply reaches the callback; a failure is logged and otherwise silent, so
            // do not wait on this call for an answer.
            if (reply && callback) {
                callback(*reply);
            }
        },
        false);
}

void ServerUtil::PullFriendDataFromServer(const std::string& iFriendId,
                                          std::function<void(const std::string&)> iCallback) {
    const std::string api = "social/pullFriendResourceData";
    ReqPullFriendData data;
    data.target_uid = iFriendId;
    const std::string body = Compact(data);
    PostText(
        GameUrl(api), body,
        [api, body, callback = std::move(iCallback)](const WebRequest& iRequest) {
            (void)RawReply<ResBaseData>(
                api, body, iRequest.text,
                "ServerUtil::RequestFriendData():回复报文格式错误!!(API:{0} \nContent:{1})",
                "ServerUtil::RequestFriendData():成功:(API:{0} \nContent:{1})");
            // Every outcome reaches the caller, who reads the text (empty when nothing came).
            if (callback) {
                // After a network error the text is replaced with an empty one, so the caller need
                // not tell apart why nothing came.
                callback(iRequest.networkError ? std::string() : iRequest.text);
            }
        },
        false);
}

void ServerUtil::SocialInteract_Water(const std::string& iFriendId,
                                      std::function<void(ServerStatus)> iAnswered) {
    const std::string api = "social/interact";
    ReqFarmWaterData data;
    data.target_uid = iFriendId;
    // Used twice: posted as the request, and kept for RawReply, which quotes it in its log line
    // when the reply is not JSON.
    const std::string body = Indented(data);
    PostText(
        GameUrl(api), body,
        [api, body, answered = std::move(iAnswered)](const WebRequest& iRequest) {
            (void)RawReply<ResBaseData>(
                api, body, iRequest.text,
                "ServerUtil::SocialInteract_Water():回复报文格式错误!!(API:{0} \nContent:{1})",
                "ServerUtil::SocialInteract_Water():成功!(API:{0} \nContent:{1})");
            if (answered) {
                // RawReply above only writes the log; the answer comes from CodeOf. A refusal such
                // as WateringFull (2201) is logged as a failure and still reaches the caller as
                // its own code, and no usable reply gives Missing.
                answered(CodeOf(iRequest));
            }
        },
        false);
}

void ServerUtil::SocialInteract_Steal(const std::string& iFriendId,
                                      const std::vector<ReqStealItemData>& iStolenItems,
                                      std::function<void(ServerStatus)> iAnswered) {
    const std::string api = "social/interact";
    ReqStealData data;
    data.target_uid = iFriendId;
    data.steal_list = iStolenItems;
    const std::string body = Compact(data);
    PostText(
        GameUrl(api), body,
        [api, body, answered = std::move(iAnswered)](const WebRequest& iRequest) {
            (void)RawReply<ResBaseData>(
                api, body, iRequest.text,
                "ServerUtil::SocialInteract_Steal():回复报文格式错误!!(API:{0} \nContent:{1})",
                "ServerUtil::SocialInteract_Steal():成功:(API:{0} \nContent:{1})");
            if (answered) {
                // As for watering, the caller gets the server's own code, so StealFull (2202) and
                // AlreadyStolen (2203) can be told apart.
                answered(CodeOf(iRequest));
            }
        },
        false);
}

// Shared by Thank and Revenge, which differ only in the type text. The outcome goes to the log and
// nowhere else.
void ServerUtil::SocialInteract_Activity(const std::string& iFriendId, int iMsgId,
                                         const char* iType) {
    const std::string api = "social/interact";
    UploadSocialInteractData<ReqThankData> data;
    data.app_id = appId;
    data.user_id = userId;
    data.target_uid = iFriendId;
    data.type = iType;
    data.extra_data.msg_id = iMsgId;
    const std::string body = Indented(data);
    PostText(
        GameUrl(api), body,
        [api, body](const WebRequest& iRequest) {
            (void)RawReply<ResBaseData>(
                api, body, iRequest.text,
                "ServerUtil::SocialInteract_Activity():回复报文格式错误!!(API:{0} \nContent:{1})",
                "ServerUtil::SocialInteract_Activity():成功:(API:{0} \nContent:{1})");
        },
        false);
}

void ServerUtil::SocialInteract_Thank(const std::string& iFriendId, int iMsgId) {
    SocialInteract_Activity(iFriendId, iMsgId, "thanks");
}

void ServerUtil::SocialInteract_Revenge(const std::string& iFriendId, int iMsgId) {
    SocialInteract_Activity(iFriendId, iMsgId, "revenge");
}

void ServerUtil::RequestSocialRankList(const std::vector<std::string>& iFriends,
                                       std::function<void(const ResSnsGetList&)> iCallBack) {
    ReqFriendList data;
    data.leaderboard_name = "gold";
    data.friends = iFriends;
    Send<ReqFriendList, ResSnsGetList>("social/getList", data, std::move(iCallBack));
}

void ServerUtil::PullSnsMessages(int iMaxMsgId,
                                 std::function<void(const ResPullSnsMessagesData&)> iOnResponsed,
                                 int iCount) {
    ReqPullSnsMessagesData data;
    data.msg_id = iMaxMsgId;
    data.count = iCount;
    Send<ReqPullSnsMessagesData, ResPullSnsMessagesData>("social/message", data,
                                                         std::move(iOnResponsed));
}

void ServerUtil::SendMoleGift(int selectIdx, const std::vector<int>& giftIds) {
    ReqShareChestList data;
    PlayerDataInfo* player = Player();
    // The chest is numbered with the player's MoleGiftTimes, or 0 without a player. ChooseMoleGift
    // posts to the same API with a chest_id given by its caller.
    data.chest_id = player != nullptr ? player->MoleGiftTimes : 0;
    data.index = selectIdx;
    data.item_list = giftIds;
    PostText(GameUrl("social/chest"), Compact(data), nullptr, false);
}

void ServerUtil::ChooseMoleGift(int selectIdx, int chest_id, const std::string& targetId,
                                std::function<void(bool)> callback) {
    ReqChestList data;
    data.chest_id = chest_id;
    data.index = selectIdx;
    data.target_uid = targetId;
    PostText(
        GameUrl("social/chest"), Compact(data),
        [callback = std::move(callback)](const WebRequest& iRequest) {
            // Stays false for a reply that is not JSON, does not read or has another code than OK,
            // so the callback, if there is one, hears of failures too.
            bool ok = false;
            if (LooksLikeJson(iRequest.text)) {
                auto reply =
                    UtilsJson<ResBaseData>::ConvertFromJsonString(iRequest.text, "social/chest");
                ok = reply && reply->code == ServerStatus::OK;
            }
            if (callback) {
                callback(ok);
            }
        },
        false);
}

void ServerUtil::UploadEventBuildInfo(int iEventId, int iCurBuildStage,
                                      const std::string& iAccumulateGold,
                                      std::function<void(bool)> iOnResponsed) {
    ReqEventBuildData data;
    data.event_id = iEventId;
    data.event_stage = iCurBuildStage;
    data.event_gold = iAccumulateGold;
    Send<ReqEventBuildData, ResBaseData>(
        "rank/setEventInfo", data, [onResponsed = std::move(iOnResponsed)](const ResBaseData&) {
            if (onResponsed) {
                onResponsed(true);
            }
        });
}

void ServerUtil::PullEventRankInfo(int iEventId,
                                   const std::vector<std::string>* iFriendPlatformUids,
                                   std::function<void(const ResEventRankInfo&)> iOnResponsed) {
    // An id of -1 sends nothing, and the callback is not called either.
    if (iEventId == -1) {
        return;
    }
    ReqEventRankData data;
    data.event_id = iEventId;
    // The list is copied before this call returns, so the pointer need not outlive it. Null leaves
    // friend_puids as the fresh record has it.
    if (iFriendPlatformUids != nullptr) {
        data.friend_puids = *iFriendPlatformUids;
    }
    Send<ReqEventRankData, ResEventRankInfo>("rank/eventComplex", data, std::move(iOnResponsed));
}

// Reads two lists from one reply, the announced events and the settlements, and hands both to the
// callback together.
void ServerUtil::GetNewestEventList(EventListsCallback iOnResponsed) {
    if (userId.empty()) {
        return;
    }
    const std::string api = "event/getEventListComplex";
    ReqEventsList data;
    const std::string body = Compact(data);
    PostText(
        GameUrl(api), body,
        [api, body, onResponsed = std::move(iOnResponsed)](const WebRequest& iRequest) {
            const std::string& text = iRequest.text;
            // Captures by reference, which is sound only because it is called nowhere but inside
            // this handler, while the reply text and the captured body still exist.
            auto report = [&] { UploadErrorLogToServer("回复报文格式错误!", api, body, text); };
            std::optional<ResBaseData> head;
            if (LooksLikeJson(text)) {
                head = UtilsJson<ResBaseData>::ConvertFromJsonString(text, api);
            }
            // The envelope is read by itself first, so a refusal is reported before anything looks
            // at "data".
            if (!head || head->code != ServerStatus::OK) {
                report();
                return;
            }
            engine::json::Document reply;
            (void)engine::json::JsonText::Parse(text, reply);
            std::vector<ResEventTimeItem> events;
            std::vector<ResEventSettlementData> settlements;
            auto data = reply.find("data");
            if (data == reply.end() || !data->is_object()) {
                report();
            } else {
                auto list = data->find("event_list");
                // A missing event list is reported, but the settlements are still read and the
                // callback still runs, with no events. Missing settlements are normal and not
                // reported.
                if (list != data->end() && list->is_array()) {
                    for (const auto& item : *list) {
                        if (auto event = UtilsJson<ResEventTimeItem>::ConvertFromJsonString(
                                item.dump(), api)) {
                            events.push_back(std::move(*event));
                        }
                    }
                } else {
                    report();
                }
                auto rewards = data->find("receive_rank_reward");
                if (rewards != data->end() && rewards->is_array()) {
                    for (const auto& item : *rewards) {
                        if (auto settlement =
                                UtilsJson<ResEventSettlementData>::ConvertFromJsonString(
                                    item.dump(), api)) {
                            settlements.push_back(std::move(*settlement));
                        }
                    }
                }
                // Runs only when "data" is an object; for every earlier failure the callback is
                // not called, so lists already held by the player stay.
                if (onResponsed) {
                    onResponsed(events, settlements);
                }
            }
            if (GameLog::Enabled(GameLogLevel::Normal)) {
                GameLog::Info(
                    "ServerUtil",
                    Format("ServerUtil::GetNewestEventList():成功:(API:{0} \nContent:{1})", api,
                           LogMask::Mask(text)));
            }
        },
        false);
}

// Puts the shared state back to its starting values. Requests still waiting for a renewal are
// dropped without their callbacks being called. The key-value store is not touched, so the next
// InstallKey call can take up the stored key again, and with host empty no token is attached until
// SetServer has run.
void ServerUtil::Reset() {
    host_release.clear();
    host_debug.clear();
    host_fb.clear();
    appId = "2064";
    bIsDebug = false;
    host.clear();
    userId.clear();
    version = 1;
    abList = engine::json::Document();
    loginToken_.clear();
    installKey_.clear();
    renewals_.clear();
    renewing_ = false;
    renewalLoginPending_ = false;
    lostInstallKey_ = false;
    Observer() = nullptr;
}

}  // namespace hx
