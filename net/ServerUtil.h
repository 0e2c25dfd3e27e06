// The client of the game server: its addresses and the player's server identity, one
// operation per exchange, the login chain, the A/B and global configuration and the error
// reports of the data host. Every exchange builds its request record, posts it as JSON
// through HttpManager and hands the reply, read back into its record, to the caller's callback
// on the main thread. Nothing is queued or retried beyond HttpManager's retries.
//
// Identity: the login sends this install's random key (kept in the key-value store, outside
// every saved record) in the "X-Install-Key" header; the reply's login token (memory only)
// goes with every later request to the game server as "Authorization: Bearer <token>". A
// request the server refuses with code 103 (the token expired: the game sat unused for days)
// makes the game log in again and is sent once more with the new token; while that login is
// out, other requests answered 103 wait for it too. Texts logged or reported have the token,
// the install key, the device and platform ids and the push token masked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameLog.h"
#include "core/UtilsJson.h"
#include "engine/json/Document.h"
#include "engine/json/Json.h"
#include "net/EventRankData.h"
#include "net/GlobalRankData.h"
#include "net/LogMask.h"
#include "net/ResEventTimeItem.h"
#include "net/ResUserLoginData.h"
#include "net/ServerEnvelopes.h"
#include "net/SocialServerData.h"
#include "net/WebRequest.h"

namespace hx {

class ServerUtil {
  public:
    // Settings. The hosts are base addresses ending in "/"; empty means no server is known
    // and every exchange fails at once (offline play).
    static inline std::string host_release;
    static inline std::string host_debug;
    static inline std::string host_fb;
    static inline std::string appId = "2064";
    static inline bool bIsDebug = false;
    // The base of every game-server address: host_debug when bIsDebug, else host_release.
    static inline std::string host;

    static inline std::string userId;
    static inline int version = 1;
    // The A/B list of the last readable A/B reply; null before one arrives.
    static inline engine::json::Document abList;

    // The key-value-store key of this install's key.
    static constexpr const char* kInstallKeyName = "ServerInstallKey";
    // The account the last login answered for, kept beside the key: a store that holds it but
    // not the key has lost the key of an existing account.
    static constexpr const char* kUserIdName = "ServerUserId";

    // Points host_release, host_debug and host_fb at the server. The address must be http or
    // https with a host and nothing after the path; plain http only to a loopback host (it
    // would carry the login token in the clear). False with the reason otherwise, and nothing
    // changes.
    static bool SetServer(const std::string& iUrl, std::string* oError);
    // host from bIsDebug.
    static void RefreshHost();

    // Login (the login chain runs on a successful reply; see the .cpp).
    // Saved login grants one login names at most (the game server's bound).
    static constexpr std::size_t kMaxLoginGrants = 256;
    static void Login(std::function<void(const ResUserLoginData&)> iOnCompleted);
    static std::optional<LoginJsonData> CreateSelfLoginData();
    static std::optional<LoginJsonData> CreateLoginData(
        const std::string& iAppId, const std::string& iPlatform, const std::string& iPlatformUid,
        const std::string& iNickName, int iAvatarIconId, const std::string& iDeviceId,
        const std::string& iFcmToken);
    static void UserLogin(const std::optional<LoginJsonData>& iLoginData,
                          std::function<void(const ResUserLoginData&)> iOnCompleted);
    static bool IsSelf(const std::string& iUserId);
    // Whether a login token is held (a login of this run succeeded).
    static bool HasLoginToken() { return !loginToken_.empty(); }

    // Invitations, remote and global configuration.
    static void uploadInviteId();
    static void RemoteConfig(const std::vector<std::string>& iConfigIds,
                             std::function<void(const std::string&)> iCallback);
    static std::optional<engine::json::Document> GetRemoteConfigByCfgId(ERemoteCfg iCfgId);
    static std::optional<engine::json::Document> GetRemoteConfigByCfgId(std::string_view iCfgId);
    static void GlobalConfig(std::function<void(const std::string&)> iCallback);
    static std::optional<engine::json::Document> GetGlobalConfigByKey(std::string_view iKey);

    // Error reports (event "3003001") to the data host.
    static void UploadErrorLogToServer(const std::string& iErrMsg, int iPoint);
    static void UploadErrorLogToServer(const std::string& iErrDesc, const std::string& iApi,
                                       const std::string& iReqData, const std::string& iResDataTxt);
    static void LogErrorEvent(const std::string& event_id, const std::string& value, int user_level,
                              const std::string& gold, int diamond, int point);
    // Sends the reports of the lower layers (unreadable JSON, bad numbers) with the player's
    // figures from now on.
    static void InstallErrorReporter();
    // Also hands every report sent to the observer (tests, diagnosis); empty removes it.
    using ErrorSink =
        std::function<void(const std::string& eventId, const std::string& value, int level,
                           const std::string& gold, int diamond, int point)>;
    static void SetErrorSink(ErrorSink iSink);

    // Texts in the key-value store (handed to its writer at once).
    static std::optional<std::string> LoadLocalData(const std::string& iKey);
    static void SaveLocalData(const std::string& iKey, const std::string& iData);

    // Ranking.
    static void SetRankInfo(int user_exp, int level, const std::string& score,
                            const std::string& coins, std::int64_t pkScore,
                            const std::string& extraData);
    static void PullDataFromGlobalRanking(std::function<void()> iCallback);
    static void GetInviteFriendList();
    // The logged-in player's friends on this server ("platform/friendList"), in the platform's
    // friend-list form ({"data": [{"id", "name", "picture": {"data": {"url"}}}]}): iDone gets
    // that object's text, or nothing when not logged in or the reply is refused or unreadable.
    static void PullPlatformFriendList(std::function<void(std::optional<std::string>)> iDone);
    static void SetPlayerPhoto(const std::string& iPhoto);

    // Social play and timed events.
    static void ShareSnsDataToServer(const ReqUserShareData& iSnsData);
    static void PullResourcesData(std::function<void(const ResPullResourceData&)> iCallback);
    // The callback gets the reply text of every outcome (empty when none came).
    static void PullFriendDataFromServer(const std::string& iFriendId,
                                         std::function<void(const std::string&)> iCallback);
    // A watering or a steal: iAnswered gets the reply's code (OK when the server took it, its
    // refusal such as WateringFull, StealFull or AlreadyStolen, Missing when no reply came).
    static void SocialInteract_Water(const std::string& iFriendId,
                                     std::function<void(ServerStatus)> iAnswered = nullptr);
    static void SocialInteract_Steal(const std::string& iFriendId,
                                     const std::vector<ReqStealItemData>& iStolenItems,
                                     std::function<void(ServerStatus)> iAnswered = nullptr);
    static void SocialInteract_Thank(const std::string& iFriendId, int iMsgId);
    static void SocialInteract_Revenge(const std::string& iFriendId, int iMsgId);
    static void RequestSocialRankList(const std::vector<std::string>& iFriends,
                                      std::function<void(const ResSnsGetList&)> iCallBack);
    static void PullSnsMessages(int iMaxMsgId,
                                std::function<void(const ResPullSnsMessagesData&)> iOnResponsed,
                                int iCount);
    static void SendMoleGift(int selectIdx, const std::vector<int>& giftIds);
    static void ChooseMoleGift(int selectIdx, int chest_id, const std::string& targetId,
                               std::function<void(bool)> callback);
    static void UploadEventBuildInfo(int iEventId, int iCurBuildStage,
                                     const std::string& iAccumulateGold,
                                     std::function<void(bool)> iOnResponsed);
    static void PullEventRankInfo(int iEventId, const std::vector<std::string>* iFriendPlatformUids,
                                  std::function<void(const ResEventRankInfo&)> iOnResponsed);
    using EventListsCallback = std::function<void(const std::vector<ResEventTimeItem>&,
                                                  const std::vector<ResEventSettlementData>&)>;
    static void GetNewestEventList(EventListsCallback iOnResponsed);

    // The typed exchange: posts the record (compact JSON) to host + iApi; the callback gets
    // the reply record only when it reads with code 0.
    template <class TReq, class TRes>
    static void Send(const std::string& iApi, const TReq& iReqData,
                     std::function<void(const TRes&)> iOnResponsed);
    // The reply record when the text is a JSON object that reads as TRes with code 0;
    // otherwise nothing (a text that is not JSON is logged, any other failure reported).
    template <class TRes>
    static std::optional<TRes> ConvertResponseText(const std::string& iApi,
                                                   const std::string& iReqText,
                                                   const std::string& iResText);

    // The JSON object test of the replies (surrounding white space ignored).
    static bool LooksLikeJson(std::string_view iText);
    // host + path, with blanks written as %20 ("public/config " goes out as "public/config%20").
    static std::string GameUrl(std::string_view iApi);

    // Back to the start of a run (tests).
    static void Reset();

  private:
    // Posts the text; the login token goes only to the game server's own address, the
    // install key only with the login.
    static void PostText(const std::string& iUrl, const std::string& iBody,
                         std::function<void(const WebRequest&)> iDone, bool iWithInstallKey,
                         bool iRetried = false);
    // A request answered 103 waits here while the game logs in again.
    struct Renewal {
        std::string url;
        std::string body;
        std::function<void(const WebRequest&)> done;
        WebRequest refused;  // handed to `done` when the login fails
    };
    // Whether the reply is the game server's code 103 (no valid login token).
    static bool IsExpiredLogin(const WebRequest& iRequest);
    static void RenewLogin(Renewal iRequest);
    // Sends the waiting requests again (logged in) or hands them their refusals.
    static void EndRenewal(bool iLoggedIn);
    static std::string InstallKey();
    static void SocialInteract_Activity(const std::string& iFriendId, int iMsgId,
                                        const char* iType);
    // Grants the reply's login rewards not granted before and saves them with the ids this
    // login named as saved (iTold) dropped: the server has delivered those.
    static void GrantLoginRewards(const ResUserLoginData& iReply,
                                  const std::vector<std::string>& iTold);
    static void RunLoginChain(const ResUserLoginData& iReply,
                              const std::function<void(const ResUserLoginData&)>& iOnCompleted);
    static void ReportGlobalLookup(std::string_view iKey, const std::string& iError,
                                   const std::string& iKind, const std::string& iText);

    static inline std::string loginToken_;
    static inline std::string installKey_;
    static inline std::vector<Renewal> renewals_;
    static inline bool renewing_ = false;
    // Set while the login of a renewal is being sent (PostText takes it).
    static inline bool renewalLoginPending_ = false;
    // Counts ended renewals: a refusal of a request sent before the last renewal ended was
    // already answered by that renewal (a failed one is not tried again for it).
    static inline unsigned renewalsEnded_ = 0;
    // The key was made anew over a store that had logged in before (the stored key was lost).
    static inline bool lostInstallKey_ = false;
};

template <class TRes>
std::optional<TRes> ServerUtil::ConvertResponseText(const std::string& iApi,
                                                    const std::string& iReqText,
                                                    const std::string& iResText) {
    if (!LooksLikeJson(iResText)) {
        GameLog::Error("ServerUtil",
                       Format("ServerUtil::ConvertResponseText():回复报文非Json字符串!(API:{0} "
                              "\nReqData:{1} \nResTxt:{2})",
                              iApi, LogMask::Mask(iReqText),
                              iResText.empty() ? std::string("null") : LogMask::Mask(iResText)));
        return std::nullopt;
    }
    std::optional<TRes> record = UtilsJson<TRes>::ConvertFromJsonString(iResText, iApi);
    if (record && record->code == ServerStatus::OK) {
        if (GameLog::Enabled(GameLogLevel::Normal)) {
            GameLog::Info("ServerUtil",
                          Format("ServerUtil::ConvertResponseText():成功!(API:{0} \nReqData:{1} "
                                 "\nResTxt:{2})",
                                 iApi, LogMask::Mask(iReqText), LogMask::Mask(iResText)));
        }
        return record;
    }
    UploadErrorLogToServer("回复报文格式错误!", iApi, iReqText, iResText);
    return std::nullopt;
}

template <class TReq, class TRes>
void ServerUtil::Send(const std::string& iApi, const TReq& iReqData,
                      std::function<void(const TRes&)> iOnResponsed) {
    // Writing only reads the members; Reflect is not const-qualified, hence the copy.
    TReq request = iReqData;
    std::string body = engine::json::ToJson(request);
    PostText(
        GameUrl(iApi), body,
        [iApi, body, onResponsed = std::move(iOnResponsed)](const WebRequest& iRequest) {
            std::optional<TRes> reply = ConvertResponseText<TRes>(iApi, body, iRequest.text);
            if (reply && onResponsed) {
                onResponsed(*reply);
            }
        },
        iApi == "user/login");
}

}  // namespace hx
