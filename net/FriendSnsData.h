// One entry of the friend list: a friend's (or the player's own, or a bot's) identity, level,
// shown house and gold, and the shared records of that house's farm and fish points
// (position = point index) with the steal and watering counts all players left on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/ResUserLoginData.h"
#include "net/SocialServerData.h"

namespace hx {

enum class FriendType : int { Self = 0, Fake = 1, Facebook = 2 };

struct FriendSnsData {
    // The list view's ordering value (the gold, see ResetOrderValue).
    double OrderValue = 0.0;
    // Identity inside the friend list, given when the record is added; never reused in a run.
    int Index = 0;
    std::string UserId;
    int UserLevel = 0;
    FriendType Type = FriendType::Facebook;
    std::string Platform;
    std::string PlatformUid;
    int HouseId = 1001;
    std::string NickName;
    std::string Avatar;
    std::string Gold = "0";
    bool Selected = false;
    // 1-based place in the last ranked view built from this record; -1 when not ranked.
    int RankNo = -1;
    std::int64_t ServerTime = 0;
    std::int64_t ResetTime = 0;
    std::string Country;
    std::string AreaId;
    std::vector<SnsOperatedRecord> FarmStolenRecords;
    std::vector<SnsOperatedRecord> FishStolenRecords;

    bool IsSelf() const { return Type == FriendType::Self; }
    bool Fake() const { return Type == FriendType::Fake; }
    bool IsReal() const { return Type == FriendType::Facebook; }
    bool IsFacebook() const { return Type == FriendType::Facebook; }
    // The gold as a number; 0 when it is not one.
    double GoldValue() const;
    void ResetOrderValue() { OrderValue = GoldValue(); }

    // The own record from the login reply (the server's user id stands for the platform id
    // when the reply names none).
    void ApplyData(const ResUserLoginData& iReply);
    // The own shared data; nothing without a reply.
    void ApplyData(const ResPullResourceData* iReply);
    // One entry of the friends ranking; a house the table lacks becomes the table's first.
    void ApplyData(const ResFriendRankData& iEntry);
    // A friend's island data; a house the table lacks keeps the previous house.
    void ApplyData(const ReqResSnsFriendData& iData);

    // The house table is loaded and has that id.
    static bool IsHouseExist(int iHouseId);
    // The point record of that house, kind and index; null for another house, a bad index or
    // no kind.
    SnsOperatedRecord* GetOperatedRecord(int iHouseId, SnsOptTargetType iTarget, int iIndex);
    const SnsOperatedRecord* GetOperatedRecord(int iHouseId, SnsOptTargetType iTarget,
                                               int iIndex) const;
    // Steal of a fish point: its stolen and watering counts to 0; steal of a farm point: its
    // stolen count; watering of the farm: every farm point's watering count. Only for this
    // record's house.
    void ClearOperatedInfo(int iHouseId, SnsOptTargetType iTarget, SnsOptType iOptType, int iIndex);
    ReqResSnsFriendData CreateReqSnsFriendData() const;
};

// Counts a reply carries are never negative here: a negative count is 0.
std::vector<SnsOperatedRecord> SanitizedRecords(std::vector<SnsOperatedRecord> iRecords);

}  // namespace hx
