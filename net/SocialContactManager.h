// The social data as far as start-up, the login and the game clock use it: the player's own
// entry, the cached chest data, the server time of the login, and the refreshes of the friends'
// data, the friends' ranking and the newest messages. This platform has no friend list, so the
// refreshes find no friend and send nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ClassExtension.h"
#include "engine/json/Document.h"
#include "net/FriendSnsData.h"

namespace hx {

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
