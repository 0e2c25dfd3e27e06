#include "net/SocialContactManager.h"

namespace hx {

std::unique_ptr<SocialContactManager> SocialContactManager::instance_;

SocialContactManager& SocialContactManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<SocialContactManager>();
    }
    return *instance_;
}

void SocialContactManager::ResetInstance() {
    instance_.reset();
}

FriendSnsData& SocialContactManager::AddSelf() {
    if (!_self) {
        _self.emplace();
    }
    return *_self;
}

void SocialContactManager::SaveServerTimeBySelfLoginData(const ResUserLoginData& iReply,
                                                         bool iSave) {
    (void)iSave;  // the social data has no saved form yet
    const std::int64_t value = iReply.data.server_time;
    // The server sends Unix seconds; a value in milliseconds is taken as such.
    _serverTime = value > 100000000000LL ? value / 1000 : value;
}

void SocialContactManager::RefreshAllFriendServerData(
    std::function<void(const engine::json::Document&)> iDone) {
    // This platform has no platform friends (the friend list answers with nothing): with no
    // friend there is nothing to pull and the handler is not called.
    (void)iDone;
    I("RefreshAllFriendServerData(): no platform friends to pull");
}

void SocialContactManager::RefreshFriendsRanking(std::function<void()> iOnSuccess,
                                                 std::function<void()> iOnFail) {
    // Without a platform friend list the refresh takes its failure path.
    (void)iOnSuccess;
    I("RefreshFriendsRanking(): no platform friend list");
    if (iOnFail) {
        iOnFail();
    }
}

void SocialContactManager::PullNewestSnsMessages() {
    I("PullNewestSnsMessages(): no friends' messages to pull");
}

}  // namespace hx
