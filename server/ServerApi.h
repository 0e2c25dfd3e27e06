// The game server's endpoints, independent of the transport: one request (path, body, the
// install key and login token headers, the sender's address) in, one reply (HTTP status and
// JSON text) out. Every known path answers HTTP 200 with {"code", "msg"[, "data"]}; an
// unknown path answers 404.
//
// Identity: "user/login" finds or makes the account of the install key sent in the
// "X-Install-Key" header (by its SHA-256) and returns a login token in "data"."token"; every
// other call (error reports excepted) needs "Authorization: Bearer <token>" and a body
// "user_id" equal to the token's account, else code 103 and nothing changes. A body whose
// "app_id" is not the server's gets code 101.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/Document.h"
#include "server/LoginTokens.h"
#include "server/RequestFields.h"
#include "server/ServerStore.h"

namespace hx::server {

struct ApiRequest {
    std::string path;  // without the leading "/"
    std::string body;
    std::string installKey;
    std::string authorization;
    std::string remoteAddress;
};

struct ApiReply {
    int httpStatus = 200;
    int code = 0;
    std::int64_t userId = 0;  // the account the request acted for, 0 for none
    std::string body;
    std::string failure;  // why storage failed (code 503), for the server's log
};

class ServerApi {
  public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static constexpr std::size_t kMaxReportValueBytes = 8 * 1024;
    static constexpr int kRankRows = 100;
    // The event house's floors: an upload's stage is 0 to this.
    static constexpr std::int64_t kMaxEventStage = 36;
    // Platform uids one event ranking request may name.
    static constexpr std::size_t kMaxFriendUids = 1000;
    // Friends one friend ranking ("social/getList") or friend list ("platform/friendList")
    // shows at most: the first by gold (so a player named by any number of others still gets
    // a bounded reply); uids a friend ranking request may name (the body's size bounds them
    // first).
    static constexpr int kFriendPage = 50;
    static constexpr std::size_t kMaxNamedFriends = 20000;
    // Items one steal request may hold, points one shared list may hold.
    static constexpr std::size_t kMaxStealItems = 64;
    // Saved login grants one login may name.
    static constexpr std::size_t kMaxLoginGrants = 256;
    static constexpr std::size_t kMaxSharedPoints = 64;
    // Digits of a stolen amount.
    static constexpr std::size_t kMaxStealDigits = 30;
    // Messages one message pull returns at most, comments in the friend list.
    static constexpr int kMaxMessagePull = 50;
    // Items of one share box; the codes of a refused share or pick.
    static constexpr std::int64_t kMaxChestItems = 10;
    static constexpr int kChestRepeated = 2204;
    static constexpr int kNoChest = 2205;
    static constexpr int kChestSlotTaken = 2206;
    static constexpr int kChestDailyLimit = 2207;

    ServerApi(ServerStore& store, std::string appId);

    ApiReply Handle(const ApiRequest& request);

    // The clock in Unix seconds (tests set their own).
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    LoginTokens& Tokens() { return tokens_; }

  private:
    using Document = engine::json::Document;
    using Endpoint = Document (ServerApi::*)(const ApiRequest&, const RequestFields&,
                                             std::int64_t& userId, std::string& raw);

    Document Login(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                   std::string& raw);
    Document AbTest(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                    std::string& raw);
    Document GlobalConfig(const ApiRequest& request, const RequestFields& fields,
                          std::int64_t& userId, std::string& raw);
    Document SetInfo(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                     std::string& raw);
    Document GlobalRank(const ApiRequest& request, const RequestFields& fields,
                        std::int64_t& userId, std::string& raw);
    Document Invite(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                    std::string& raw);
    Document InviteList(const ApiRequest& request, const RequestFields& fields,
                        std::int64_t& userId, std::string& raw);
    Document AppData(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                     std::string& raw);
    Document EventList(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                       std::string& raw);
    Document SetEventInfo(const ApiRequest& request, const RequestFields& fields,
                          std::int64_t& userId, std::string& raw);
    Document EventRank(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                       std::string& raw);

    // Social play (SocialApi.cpp).
    Document ShareResource(const ApiRequest& request, const RequestFields& fields,
                           std::int64_t& userId, std::string& raw);
    Document PullResource(const ApiRequest& request, const RequestFields& fields,
                          std::int64_t& userId, std::string& raw);
    Document PullFriendResource(const ApiRequest& request, const RequestFields& fields,
                                std::int64_t& userId, std::string& raw);
    Document SocialList(const ApiRequest& request, const RequestFields& fields,
                        std::int64_t& userId, std::string& raw);
    Document SocialMessages(const ApiRequest& request, const RequestFields& fields,
                            std::int64_t& userId, std::string& raw);
    Document Interact(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                      std::string& raw);
    Document FriendList(const ApiRequest& request, const RequestFields& fields,
                        std::int64_t& userId, std::string& raw);
    // Share boxes: without "target_uid" the caller offers its chest ("chest_id", "item_list",
    // its own pick "index"); with it the caller picks position "index" of the friend's chest.
    Document Chest(const ApiRequest& request, const RequestFields& fields, std::int64_t& userId,
                   std::string& raw);
    // The target's id of "target_uid" (required); FriendTarget: who must be the caller's friend.
    static std::int64_t TargetId(const RequestFields& fields);
    std::int64_t FriendTarget(const RequestFields& fields, std::int64_t userId);

    static Document Ok(Document data);
    // The opening of a reply of code 0 up to its "data" member's value, for replies written
    // straight into their text.
    static constexpr std::string_view kOkData = R"({"code":0,"msg":"ok","data":)";
    void CheckApp(const RequestFields& fields, std::string_view key = "app_id") const;
    // The token's account, which must be the body's "user_id".
    std::int64_t Authenticate(const ApiRequest& request, const RequestFields& fields);
    std::optional<std::int64_t> TokenUser(const ApiRequest& request);
    static Document RankRow(const UserProfile& user, std::int64_t pos);

    ServerStore& store_;
    std::string appId_;
    LoginTokens tokens_;
    std::function<std::int64_t()> clock_;
    std::map<std::string, Endpoint, std::less<>> endpoints_;
    // The ranking page as written JSON, reused until the ranking changes.
    std::string RankListText();
    std::mutex rankMutex_;
    std::uint64_t rankGeneration_ = 0;
    std::shared_ptr<const std::string> rankList_;
    // One event instance's ranking at one event ranking generation of the store: the top as
    // written JSON, every participant's row as written JSON and 0-based position, and the
    // positions of each platform uid's participants (a friends ranking is then a few look-ups).
    struct EventRankSnapshot {
        std::uint64_t generation = 0;
        std::string top;
        std::string rows;                  // every row's JSON, best first, back to back
        std::vector<std::size_t> rowEnds;  // where the row of each position ends in `rows`
        std::unordered_map<std::int64_t, std::int64_t> positions;
        std::unordered_map<std::string, std::vector<std::int64_t>> platformUidPositions;
    };
    // The friends ranking (the caller and the participants with one of the platform uids) from
    // the snapshot, written into `out` as in AppendEventRows; returns the caller's position.
    static std::int64_t AppendFriendRows(std::string& out, const EventRankSnapshot& snapshot,
                                         std::int64_t userId,
                                         const std::vector<std::string>& platformUids);
    // The instance's snapshot of the current generation. An out-of-date one is made anew at
    // most once every kSnapshotSeconds of the server's clock (and by one request at a time);
    // nullptr meanwhile, when the exact reads of the store serve instead (a stream of uploads
    // never waits on rebuilds).
    static constexpr std::int64_t kSnapshotSeconds = 1;
    std::shared_ptr<const EventRankSnapshot> EventSnapshot(std::int64_t eventId,
                                                           std::int64_t startTime);
    struct EventSnapshotSlot {
        std::shared_ptr<const EventRankSnapshot> snapshot;
        std::int64_t madeAt = 0;  // the server's clock, Unix seconds
        bool making = false;
    };
    // The event list's instances as written JSON, reused while the instances shown stay the
    // same (their rewards are parsed and written once, not on every request).
    struct ShownEvents {
        std::vector<EventRow> rows;
        std::string text;
    };
    std::shared_ptr<const std::string> EventListText(std::vector<EventRow> shown);
    std::mutex eventListMutex_;
    std::shared_ptr<const ShownEvents> eventList_;
    std::mutex eventRankMutex_;
    std::map<std::pair<std::int64_t, std::int64_t>, EventSnapshotSlot> eventSnapshots_;
};

}  // namespace hx::server
