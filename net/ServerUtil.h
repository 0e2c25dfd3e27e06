// The server client as far as the saved state needs it: the remote A/B configuration list
// (set by the login), the error-event log and the error-log upload. Posting belongs to the
// HTTP client; until it is installed, reports are written as error lines and kept in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Document.h"
#include "net/ResUserLoginData.h"

namespace hx {

class ServerUtil {
  public:
    static inline std::string userId;

    // The remote A/B list of the login reply (an array of objects with "cfg_id").
    static void SetRemoteConfigList(engine::json::Document iList);
    // The element whose "cfg_id" equals the id, or nothing.
    static std::optional<engine::json::Document> GetRemoteConfigByCfgId(std::string_view iCfgId);

    using ErrorSink =
        std::function<void(const std::string& eventId, const std::string& value, int level,
                           const std::string& gold, int diamond, int point)>;
    static void SetErrorSink(ErrorSink iSink);
    static void LogErrorEvent(const std::string& event_id, const std::string& value, int user_level,
                              const std::string& gold, int diamond, int point);
    static void UploadErrorLogToServer(const std::string& iText, int iType);

    // Requests to the game server go through the transport; without one no server is
    // configured, and every request fails at once (its reply runs with ok false).
    using Reply = std::function<void(bool ok, const engine::json::Document& body)>;
    using Transport = std::function<void(const std::string& endpoint,
                                         const engine::json::Document& body, Reply reply)>;
    static void SetTransport(Transport iTransport);
    static bool HasServer();
    static void Post(const std::string& iEndpoint, const engine::json::Document& iBody,
                     Reply iReply);

    // Sends the login; the action runs only on success, with the reply. A failed login (no
    // server, network error, a reply without a user id) is logged and leaves userId as it was.
    static void Login(std::function<void(const ResUserLoginData&)> iOnLogin);
    // Asks for the newest timed events; nothing while userId is empty. The action gets the
    // "event_list" and "settlement_list" arrays of the reply (empty arrays when absent).
    static void GetNewestEventList(std::function<void(const engine::json::Document& iEvents,
                                                      const engine::json::Document& iSettlements)>
                                       iOnReply);
    // Requests the event's global and friends rankings; the action gets the reply's "data".
    static void PullEventRankInfo(
        int iEventId, const std::vector<std::string>& iFriendIds,
        std::function<void(const engine::json::Document& iData)> iOnReply);
    // True when neither id is empty and they are equal.
    static bool IsSelf(const std::string& iUserId);

    static void Reset();
};

}  // namespace hx
