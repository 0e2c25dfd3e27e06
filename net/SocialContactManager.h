// The social data as far as start-up, the login and the game clock use it: the player's own
// entry, the cached chest data, the server time of the login, and the refreshes of the friends'
// data, the friends' ranking and the newest messages. This platform has no friend list, so the
// refreshes find no friend and send nothing. The player's own shared farm and fish records
// (what friends see and steal from) are kept in memory with their steal and watering counts:
// the friends' side of them (steals, waterings, the counts the server sends back) comes with
// social play, and tests fill them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/ClassExtension.h"
#include "engine/json/Document.h"
#include "net/FriendSnsData.h"
#include "net/SocialServerData.h"
#include "platform/QelSdkRecords.h"

namespace hx {

enum class HarvestType : int;

class SocialContactManager : public ClassExtension {
  public:
    static SocialContactManager& Instance();
    static void ResetInstance();
    // The manager has been created (the social badge waits for it).
    static bool IsInit() { return instance_ != nullptr; }
    // Some friend other than the player can be stolen from or watered now. Least form: the
    // friends' steal and watering rules come with social play, so no friend can be yet.
    bool CanAnyOperate() const { return false; }

    // The player's own entry, added when missing.
    FriendSnsData& AddSelf();
    // The player's social-network friends: the friend records kept from the platform's friend
    // list; in the event scene, with a running event, the real friends (not the built-in ones) of
    // that event's ranking instead.
    int GetFbFriendCount() const;
    // Keeps the friends of a friend-list reply that are not kept yet (by id), in reply order.
    // Least form of the friend list: the social play's friend panels come with their own work.
    void AddFbFriends(const ResFbFriends& iReply);
    const std::vector<ResFbFriend>& GetFbFriendList() const { return _fbFriends; }
    const std::optional<FriendSnsData>& SelfData() const { return _self; }
    void ClearChestData() { _chestData.clear(); }
    std::size_t ChestDataCount() const { return _chestData.size(); }
    // Keeps the server time of the login reply (data.server_time, seconds or milliseconds).
    void SaveServerTimeBySelfLoginData(const ResUserLoginData& iReply, bool iSave);
    std::int64_t ServerTime() const { return _serverTime; }

    // The player's own shared records. Counts are of the own record of that house (the newest
    // house's) and point index; 0 without social data, for another house, for an index past the
    // records, and for a negative count.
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
    // Refreshes the own shared records from the newest house's harvest record (guest, crop or
    // fish, start time; the counts of a point are kept) and, once logged in to the game server,
    // sends them as the player's social data.
    void UploadSelfSnsData();

    // Friends' records (a visited friend's shared farm and fish records with its level). This
    // platform has no friend list yet: social play fills them, tests fill them.
    void AddFriend(FriendSnsData iFriend);
    const FriendSnsData* GetFriendSnsDataByPlatformUid(const std::string& iPlatformUid) const;
    // A built-in bot friend (none on this platform yet).
    bool IsFakeFriend(const std::string& iPlatformUid) const;
    // Whether the player stole from that friend's fish point today.
    bool HadStolenFish(const std::string& iPlatformUid, int iHouseId, int iIndex) const;
    // Records today's steal of the friend's fish point and sends it to the game server (a bot
    // friend's stays here); false without the friend's record or an amount that is no whole
    // number above 0.
    bool StealFish(int iHouseId, int iGuestId, int iIndex, const std::string& iPlatformUid,
                   StealGainType iGainType, const std::string& iAmount);
    // Whether the player may steal from the friend's point now: a shared record with a guest,
    // the friend known, and the point ripe (a fish at Maturity or later from the record's start
    // time). oStatus: 0 allowed, 1 no record, 2 unknown friend, 3 not ripe, 4 stolen today.
    bool CanFriendRealStealPoint(const std::string& iPlatformUid, int iHouseId, int iIndex,
                                 const SnsOperatedRecord* iRecord, HarvestType iKind,
                                 int& oStatus) const;

    void RefreshAllFriendServerData(std::function<void(const engine::json::Document&)> iDone);
    void RefreshFriendsRanking(std::function<void()> iOnSuccess, std::function<void()> iOnFail);
    void PullNewestSnsMessages();

  private:
    std::optional<FriendSnsData> _self;
    std::vector<FriendSnsData> _friends;
    std::vector<ResFbFriend> _fbFriends;
    // Today's steals of friends' fish points (uid, house, index) and the day they count for.
    std::set<std::tuple<std::string, int, int>> _fishSteals;
    std::int64_t _stealDay = -1;
    std::vector<engine::json::Document> _chestData;
    std::int64_t _serverTime = 0;
    static std::unique_ptr<SocialContactManager> instance_;
};

}  // namespace hx
