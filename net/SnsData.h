// The records of social play: the day's history of the player's own steals and waterings, the
// notices other players or bots left on the player's island, the friend list (the player, the
// bots and the platform friends, ordered by gold) and the comments of the friends ranking. The
// history is saved in the key-value store; the rest is rebuilt in memory on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "engine/reflect/Reflect.h"
#include "net/FriendSnsData.h"
#include "net/SocialServerData.h"
#include "platform/QelSdkRecords.h"

namespace hx {

// One operation of the player in the day's history. Two records are the same operation when
// friend, house, index, target and type match (isNew and OptTime do not count).
struct SnsOptRecord {
    std::string PlatformUid;
    int HouseId = 0;
    SnsOptTargetType Target = SnsOptTargetType::none;
    SnsOptType Type = SnsOptType::None;
    // The point index; -1 for a watering (it concerns the whole farm).
    int Index = 0;
    bool isNew = true;
    int OptTime = 0;

    bool SameOperation(const SnsOptRecord& iOther) const {
        return PlatformUid == iOther.PlatformUid && HouseId == iOther.HouseId &&
               Index == iOther.Index && Target == iOther.Target && Type == iOther.Type;
    }
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(PlatformUid);
        HX_FIELD(HouseId);
        HX_FIELD(Target);
        HX_FIELD(Type);
        HX_FIELD(Index);
        HX_FIELD(isNew);
        HX_FIELD(OptTime);
    }
};

// One notice left on the player's island. Server notices keep the server's id, bot notices
// are numbered locally: an id is unique within one Fake flag.
struct SnsMsgData {
    int MsgId = 0;
    SnsCommentType Type = SnsCommentType::None;
    std::string PlatformUid;
    std::string InteractUid;
    std::string NickName;
    StealGainType StealType = StealGainType::gold;
    std::string StealNum;
    CommentStatus ThanksStatus = CommentStatus::None;
    int UpdateTime = 0;
    bool Fake = false;
    bool IsNew = false;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(MsgId);
        HX_FIELD(Type);
        HX_FIELD(PlatformUid);
        HX_FIELD(InteractUid);
        HX_FIELD(NickName);
        HX_FIELD(StealType);
        HX_FIELD(StealNum);
        HX_FIELD(ThanksStatus);
        HX_FIELD(UpdateTime);
        HX_FIELD(Fake);
        HX_FIELD(IsNew);
    }
};

// The day's history (saved).
class SnsOptHistory : public ClassExtension {
  public:
    std::int64_t ServerTime = 0;
    std::int64_t ResetTime = 0;
    std::vector<SnsMsgData> SnsMessages;
    std::vector<SnsOptRecord> LocalOptHistory;

    int SelfStealCount() const;
    int SelfWaterCount() const;
    // False for no record, a record without friend, or an empty history.
    bool IsExist(const SnsOptRecord* iRecord) const;
    bool HadOperated(const SnsOptRecord* iRecord) const { return IsExist(iRecord); }
    // False (an error logged) when the same operation is recorded already.
    bool AddSnsOptRecord(const SnsOptRecord& iRecord);
    void ClearAllWaterRecords();
    // The smallest OptTime; iNow without records.
    std::int64_t GetOldEstOptTime(std::int64_t iNow) const;

    bool IsSnsMsgExist(const SnsMsgData* iMsg) const;
    bool HadFriendOperated(const SnsMsgData* iMsg) const { return IsSnsMsgExist(iMsg); }
    // False (an error logged) when a notice of that id and Fake flag is held already.
    bool AddSnsMsgData(const SnsMsgData& iMsg);
    bool IsMsgExist(int iMsgId, bool iFake) const;
    int GetMaxSnsMsgId(bool iFake) const;
    // The notices not yet shown, newest id first (ties: newest time first).
    std::vector<SnsMsgData> GetNewestMsgList() const;
    bool IsNewestMsgExist() const;
    // Drops the notices already shown.
    void ClearFriendOptHistory();
    // The friend left fewer than the daily watering limit of "watered" notices.
    bool CanWateringByFriend(const FriendSnsData& iFriend) const;
    void Clear();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ServerTime);
        HX_FIELD(ResetTime);
        HX_FIELD(SnsMessages);
        HX_FIELD(LocalOptHistory);
    }
};

// A bot friend as the bots' generator hands it over: its island data and how it shows.
struct FakeFriendEntry {
    ReqResSnsFriendData Data;
    std::string Avatar;
};

// The container of all social records.
class SnsData : public ClassExtension {
  public:
    static constexpr const char* ConstKey_OptHistory = "ConstKey_SnsOptHistory";

    // The friend list, highest gold first (stable). The records live as long as the list.
    const std::vector<std::unique_ptr<FriendSnsData>>& Friends() const { return _friends; }
    FriendSnsData* SelfData() const { return _self; }
    std::vector<SnsMsgData> Comments;
    SnsOptHistory History;

    bool IsFriendExistById(const std::string& iUserId) const;
    bool IsFriendExistByPlatformUid(const std::string& iUid) const;
    bool IsFriendExistByIndex(int iIndex) const;
    FriendSnsData* GetFriendSnsDataById(const std::string& iUserId) const;
    FriendSnsData* GetFriendSnsDataByPlatformUid(const std::string& iUid) const;
    FriendSnsData* GetFriendSnsDataByIndex(int iIndex) const;
    FriendSnsData* GetCurrentFriendSnsData() const;
    void SetFriendSelected(const std::string* iUid);
    int GetMaxIndex() const;
    std::vector<std::string> GetFriendPlatformIdsList(bool iNeedFake) const;
    std::vector<std::string> GetFriendIdList(bool iNeedFake) const;
    std::vector<std::string> GetAllFriendIdList() const { return GetFriendIdList(false); }
    std::vector<int> GetRankingFriendIndexes(bool iIncludeSelf) const;
    // Ranked views (new lists, highest gold first); oSelf is the player's record when taken.
    std::vector<FriendSnsData*> GetFriends(bool iIncludeSelf, FriendSnsData*& oSelf,
                                           bool iAutoRank) const;
    std::vector<FriendSnsData*> GetFakeFriend(bool iIncludeSelf, FriendSnsData*& oSelf,
                                              bool iAutoRank) const;
    static void AutoFriendRank(const std::vector<FriendSnsData*>& iList);

    // The player's record, built from the player record when there is none.
    FriendSnsData& AddSelfData();
    void AddFbFriends(const ResFbFriends& iReply);
    void AddFakeFriends(const std::vector<FakeFriendEntry>& iBots);
    // Adds a record with the next index (or replaces the one of that platform uid).
    FriendSnsData& AddFriend(FriendSnsData iFriend);
    void UpdateBySnsFriendData(const ResFriendRankData& iEntry);
    void AutoSort();
    bool CanFakeWatering() const;
    std::vector<FriendSnsData*> GetCanWateringFakeFriends() const;

    // Comments and the history.
    void AddCommentData(const ResCommentData& iComment);
    bool IsCommentExist(int iMsgId) const;
    static SnsOptRecord CreateSnsOptRecord(const std::string& iUid, int iHouseId,
                                           SnsOptTargetType iTarget, SnsOptType iOptType,
                                           int iIndex);
    static SnsMsgData CreateSnsMsgData(int iMsgId, SnsCommentType iType, const std::string& iUid,
                                       const std::string& iUserId, const std::string& iNickName,
                                       StealGainType iGainType, const std::string& iGainNum,
                                       CommentStatus iThanksStatus, int iUpdateTime, bool iFake);
    void LoadLocalOptHistory();
    void SaveLocalOptHistory();
    void SaveServerTimeByLoginData(const ResUserLoginData& iReply, bool iAutoSave);
    void ClearOptHistory();
    void ClearWaterCount(bool iAutoSave);
    void ClearFriendOptHistory(bool iAutoSave);

  private:
    FriendSnsData& Append(std::unique_ptr<FriendSnsData> iFriend);

    std::vector<std::unique_ptr<FriendSnsData>> _friends;
    FriendSnsData* _self = nullptr;
};

// "gold"/"material" by name; gold for anything else.
StealGainType ParseStealGainType(const std::string& iName);
const char* StealGainTypeName(StealGainType iType);

}  // namespace hx
