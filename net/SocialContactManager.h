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
#include <vector>

#include "core/ClassExtension.h"
#include "engine/json/Document.h"
#include "net/FriendSnsData.h"
#include "net/SocialServerData.h"

namespace hx {

enum class HarvestType : int;

class SocialContactManager : public ClassExtension {
  public:
    static SocialContactManager& Instance();
    static void ResetInstance();

    // The player's own entry, added when missing.
    FriendSnsData& AddSelf();
    // The player's social-network friends known to the server. Least form: 0 until the social
    // network login and its friend list are built (the friend buff is then 0).
    int GetFbFriendCount() const { return 0; }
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

    void RefreshAllFriendServerData(std::function<void(const engine::json::Document&)> iDone);
    void RefreshFriendsRanking(std::function<void()> iOnSuccess, std::function<void()> iOnFail);
    void PullNewestSnsMessages();

  private:
    std::optional<FriendSnsData> _self;
    std::vector<engine::json::Document> _chestData;
    std::int64_t _serverTime = 0;
    static std::unique_ptr<SocialContactManager> instance_;
};

}  // namespace hx
