// The owner of social play: the social records (friend list, the day's history, notices,
// comments), the friend list's three sources (the bot friends, the platform's friend list and
// the friends ranking of the game server), the player's own shared island data and each
// friend's island data pulled from and shared with the server, the notices other players left,
// the friends' mole-gift chests, and the rules of stealing from and watering a friend's points
// (checks, the day's history, the daily reset at local midnight, the requests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "net/FriendSnsData.h"
#include "net/ServerEnvelopes.h"
#include "net/SnsData.h"
#include "net/SocialServerData.h"
#include "platform/QelSdkRecords.h"

namespace hx {

enum class HarvestType : int;

class SocialContactManager : public ClassExtension {
  public:
    SocialContactManager();

    // The manager, created on first use: the saved history is loaded and a first refresh of
    // the friends starts.
    static SocialContactManager& Instance();
    static void ResetInstance();
    // The manager has been created (the social badge waits for it).
    static bool IsInit() { return instance_ != nullptr; }

    SnsData& Data() { return _sns; }
    const SnsData& Data() const { return _sns; }
    FriendSnsData* SelfData() const { return _sns.SelfData(); }
    SnsOptHistory& OptHistory() { return _sns.History; }
    const std::vector<SnsMsgData>& Comments() const { return _sns.Comments; }
    int SelfStealCount() const { return _sns.History.SelfStealCount(); }
    int SelfWaterCount() const { return _sns.History.SelfWaterCount(); }

    // --- The friend list and the server's data ------------------------------------------
    using FailCallback = std::function<void()>;
    // Adds the bots, asks the platform for its friend list (then the ranking of those friends)
    // and pulls the own shared data. iOnSuccess runs once the platform answered.
    void RefreshFriendsRanking(std::function<void()> iOnSuccess, FailCallback iOnFail);
    // Adds the friends of a platform friend-list text.
    void RefreshFriendIdList(const std::string& iText);
    void RequestSocialRankList(const std::vector<std::string>& iPlatformIds,
                               std::function<void(const ResRankingData&)> iCallBack);
    bool PullSelfData(std::function<void(FriendSnsData&)> iCallBack, FailCallback iFailed);
    // Pulls every platform friend's island data; iDone runs once, after every pull ended
    // (replied, refused or failed).
    void RefreshAllFriendServerData(std::function<void(SnsData&)> iDone);
    bool PullFriendDataByPlatformUid(const std::string& iUid,
                                     std::function<void(FriendSnsData&)> iCallBack,
                                     FailCallback iFailed);
    bool PullFriendData(FriendSnsData& iFriend, std::function<void(FriendSnsData&)> iCallBack,
                        FailCallback iFailed);
    void PullFriendDataFromServer(FriendSnsData* iFriend,
                                  std::function<void(bool, const ReqResSnsFriendData*)> iCallBack,
                                  FailCallback iFailed);
    // The bots as their generator makes them; the friend list takes each bot once a run.
    void SetFakeFriendSource(std::function<std::vector<FakeFriendEntry>()> iSource) {
        _fakeFriendSource = std::move(iSource);
    }
    void AddFakeFriends();
    // --- The bots' waterings of the player's farm -------------------------------------
    // Some bot may still leave a "watered" notice today.
    bool CanFakeWatering() const { return _sns.CanFakeWatering(); }
    // A random bot that may water leaves a "watered" notice with its water gain for the block
    // (none for a gain of 0); false when no bot may water.
    bool TryFakeWatering(int iHouseId, int iIndex, int iFarmerId, int iCropId,
                         long long iBeginTime);
    // Records a bot's notice on the player's island (numbered after the bots' highest); it
    // raises no steal or watering event of the player's own.
    bool SaveSnsMsgDataOfFakeFriend(const std::string& iUid, SnsCommentType iType,
                                    const std::string& iGain, StealGainType iGainType);

    // --- The player's own record ------------------------------------------------------
    FriendSnsData& AddSelf() { return _sns.AddSelfData(); }
    void SaveServerTimeBySelfLoginData(const ResUserLoginData& iReply, bool iAutoSave);
    std::int64_t ServerTime() const { return _sns.History.ServerTime; }
    // Counts of the own record's points of that house; 0 without one (never negative).
    int GetSelfFarmStolenCount(int iHouseId, int iIndex) const;
    int GetSelfFishStolenCount(int iHouseId, int iIndex) const;
    // The watering count kept on the house's first own farm record.
    int GetSelfFarmWateredCount(int iHouseId) const;
    // Steal: clears the steal count of the house's first own farm record; Watering: the
    // watering counts of all its farm records. With upload, outside the event scene, uploads.
    void ClearSelfFarmCount(int iHouseId, SnsOptType iType, bool iUpload);
    // Clears the steal count of one own farm or fish record (a harvest takes the steals of the
    // harvested point only).
    void ClearSelfStolenCount(int iHouseId, HarvestType iKind, int iIndex);
    // Refreshes the own shared records from the newest house's harvest record and, once
    // logged in to the game server, shares them.
    void UploadSelfSnsData();
    void UploadUserDataToServer(const ReqResSnsFriendData* iRequest,
                                const std::string& iPlatformUid);

    // --- Notices, comments and chests ---------------------------------------------------
    void PullNewestSnsMessages();
    int GetMaxSnsMsgId(bool iFake) const { return _sns.History.GetMaxSnsMsgId(iFake); }
    std::vector<SnsMsgData> GetNewestMsgList() const { return _sns.History.GetNewestMsgList(); }
    bool IsNewestMsgExist() const { return _sns.History.IsNewestMsgExist(); }
    void ClearFriendOptHistory(bool iAutoSave) { _sns.ClearFriendOptHistory(iAutoSave); }
    std::vector<SnsMsgData> GetNewestComments() const;
    // Empties the player record's friends' mole gifts.
    void ClearChestData();

    // --- Lookups -------------------------------------------------------------------------
    FriendSnsData* GetFriendSnsDataByPlatformUid(const std::string& iUid) const {
        return _sns.GetFriendSnsDataByPlatformUid(iUid);
    }
    FriendSnsData* GetFriendSnsDataById(const std::string& iUserId) const {
        return _sns.GetFriendSnsDataById(iUserId);
    }
    FriendSnsData* GetFriendDataByIndex(int iIndex) const {
        return _sns.GetFriendSnsDataByIndex(iIndex);
    }
    FriendSnsData* GetCurrentFriendSnsData() const { return _sns.GetCurrentFriendSnsData(); }
    const std::string* GetFriendIdByIndex(int iIndex) const;
    void SetFriendSelected(const std::string* iUid) { _sns.SetFriendSelected(iUid); }
    bool IsFakeFriend(const std::string& iUid) const;
    FriendSnsData* GetFakeFriendById(const std::string& iUid) const;
    std::vector<FriendSnsData*> GetFbFriendList() const;
    // The platform friends; in the event scene, with a running event, the real friends of
    // that event's ranking instead.
    int GetFbFriendCount() const;
    void AddFbFriends(const ResFbFriends& iReply) { _sns.AddFbFriends(iReply); }
    // Adds (or replaces, by platform uid) a friend record.
    FriendSnsData& AddFriend(FriendSnsData iFriend) { return _sns.AddFriend(std::move(iFriend)); }
    static ReqResSnsFriendData CreateReqSnsFriendData(
        int iHouseId, const std::string& iUserId, const std::string& iNickName, int iUserLevel,
        const std::string& iGold, const std::vector<SnsOperatedRecord>& iFarmRecords,
        const std::vector<SnsOperatedRecord>& iFishRecords);

    // --- Visits -----------------------------------------------------------------------------
    // Builds the island of the friend of that platform uid (the house loading shows it behind
    // the loading panel); iCallBack runs once the load finished. False for an unknown uid.
    bool LoadFriendHouse(const std::string& iUid, std::function<void()> iCallBack);
    // The same for a friend record; false for none.
    bool LoadFriendHouse(const FriendSnsData* iFriend, std::function<void()> iCallBack);
    // Back home from a visit: the own house is loaded again (the friend's house, farm land
    // and fishery go) and the visit's loading flag is cleared.
    static void GoHome();

    // --- Stealing and watering ---------------------------------------------------------
    // The oldest operation of the day's history lies on an earlier day than now. The day is the
    // game server's, whose limits count: it ends at the hour of the login reply's reset_time
    // (UTC midnight before any login), wherever the player lives.
    bool IsDateChanged() const;
    // The server's day of a Unix time (days since the epoch from that hour).
    std::int64_t ServerDay(std::int64_t iUnixTime) const;
    // Clears the day's history (operations and notices) when the day changed.
    void CheckDailyReset();
    bool HadOperated(const std::string& iUid, int iHouseId, int iIndex, SnsOptTargetType iTarget,
                     SnsOptType iOptType) const;
    bool HadStolenFarm(const std::string& iUid, int iHouseId, int iIndex) const;
    bool HadStolenFish(const std::string& iUid, int iHouseId, int iIndex) const;
    bool HadWateredFarm(const std::string& iUid, int iHouseId, int iIndex) const;
    SnsOptStatus CanOperateFriend(const std::string& iUid, int iHouseId, int iIndex,
                                  SnsOptTargetType iTarget, SnsOptType iOptType);
    SnsOptStatus CanStealFarm(const std::string& iUid, int iHouseId, int iIndex);
    SnsOptStatus CanStealFish(const std::string& iUid, int iHouseId, int iIndex);
    SnsOptStatus CanWaterFarm(const std::string& iUid, int iHouseId, int iIndex);
    // Whether the point can be stolen from now: allowed by the rules and mature or ripe.
    bool CanFriendRealStealPoint(const std::string& iUid, int iHouseId, int iIndex,
                                 const SnsOperatedRecord* iRecord, SnsOptTargetType iTarget,
                                 SnsOptStatus& oStatus);
    // The same by harvest kind; oStatus is the SnsOptStatus value.
    bool CanFriendRealStealPoint(const std::string& iUid, int iHouseId, int iIndex,
                                 const SnsOperatedRecord* iRecord, HarvestType iKind, int& oStatus);
    // Some point of the friend can be stolen from now (oTarget stays none).
    bool CanFriendRealSteal(const FriendSnsData* iFriend, SnsOptTargetType& oTarget,
                            SnsOptStatus& oStatus);
    bool CanFriendRealSteal(const std::string& iUid, SnsOptTargetType& oTarget,
                            SnsOptStatus& oStatus);
    bool CanWaterFriendForAny(const FriendSnsData* iFriend, SnsOptStatus& oStatus);
    bool CanWaterFriendForAny(const std::string& iUid, SnsOptStatus& oStatus);
    // Some friend other than the player can be stolen from or watered now.
    bool CanAnyOperate();

    // Whether the game server took a steal or a watering (at once for a bot, or without a
    // server to ask). A refusal pays nothing; its reason is shown as a tip.
    using SocialAnswer = std::function<void(bool iTaken)>;
    // One steal, recorded and (for a real friend) sent; false when refused here (nothing
    // recorded or sent then, and iAnswer is not called). Otherwise iAnswer is called once: at
    // once for a bot, when the server answered for a real friend. An amount that is no whole
    // number above 0 is no steal.
    bool StealFarm(int iHouseId, int iFarmerId, int iIndex, const std::string& iUid,
                   StealGainType iGainType, const std::string& iGainNum,
                   SocialAnswer iAnswer = nullptr);
    bool StealFish(int iHouseId, int iFisherId, int iIndex, const std::string& iUid,
                   StealGainType iGainType, const std::string& iGainNum,
                   SocialAnswer iAnswer = nullptr);
    bool StealFarm(int iHouseId, const std::string& iUid,
                   const std::vector<ReqStealItemData>& iItems, SocialAnswer iAnswer = nullptr);
    bool StealFish(int iHouseId, const std::string& iUid,
                   const std::vector<ReqStealItemData>& iItems, SocialAnswer iAnswer = nullptr);
    bool SaveFarmStolenHistory(int iHouseId, const std::string& iUid, int iIndex);
    bool SaveFishStolenHistory(int iHouseId, const std::string& iUid, int iIndex);
    // One watering of the friend's farm (shown and sent; recorded by SaveFarmWateredHistory);
    // iAnswer as for a steal.
    bool WaterFarm(const std::string& iUid, SocialAnswer iAnswer = nullptr);
    bool WaterFarm(FriendSnsData& iFriend, const SnsOptRecord& iRecord, bool iAutoSave,
                   SocialAnswer iAnswer = nullptr);
    bool SaveFarmWateredHistory(int iHouseId, const std::string& iUid);
    // Records one operation; the analytics and bus events go out only when it was recorded.
    bool SaveSnsHistory(int iHouseId, const std::string& iUid, int iIndex, SnsOptTargetType iTarget,
                        SnsOptType iOptType);

    // The social clock (Unix seconds): the economy's settable clock.
    static std::int64_t Now();

  private:
    // The bots, the platform friends (then their ranking) and the own data.
    void RefreshFriends(std::function<void()> iOnSuccess, FailCallback iOnFail);
    bool Steal(int iHouseId, const std::string& iUid, const std::vector<ReqStealItemData>& iItems,
               SnsOptTargetType iTarget, SocialAnswer iAnswer);
    // Passes the server's answer to iAnswer: taken, or refused with the tip that says why.
    static void Answer(ServerStatus iCode, SnsOptType iType, const SocialAnswer& iAnswer);

    SnsData _sns;
    std::function<std::vector<FakeFriendEntry>()> _fakeFriendSource;
    static std::unique_ptr<SocialContactManager> instance_;
};

}  // namespace hx
