#include "net/SocialContactManager.h"

#include "net/ServerUtil.h"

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
    const auto& body = iReply.body;
    if (!body.is_object()) {
        return;
    }
    const auto* source = &body;
    if (auto data = body.find("data"); data != body.end() && data->is_object()) {
        source = &*data;
    }
    auto time = source->find("server_time");
    if (time != source->end() && time->is_number_integer()) {
        std::int64_t value = time->get<std::int64_t>();
        // Replies carry milliseconds; keep seconds.
        _serverTime = value > 100000000000LL ? value / 1000 : value;
    }
}

void SocialContactManager::RefreshAllFriendServerData(
    std::function<void(const engine::json::Document&)> iDone) {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = ServerUtil::userId;
    ServerUtil::Post("social/getFriendsData", body,
                     [this, iDone](bool ok, const engine::json::Document& reply) {
                         if (!ok) {
                             W("RefreshAllFriendServerData(): request failed");
                             return;
                         }
                         if (iDone) {
                             iDone(reply);
                         }
                     });
}

void SocialContactManager::RefreshFriendsRanking(std::function<void()> iOnSuccess,
                                                 std::function<void()> iOnFail) {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = ServerUtil::userId;
    ServerUtil::Post("rank/getFriendsRank", body,
                     [iOnSuccess, iOnFail](bool ok, const engine::json::Document&) {
                         if (ok && iOnSuccess) {
                             iOnSuccess();
                         } else if (!ok && iOnFail) {
                             iOnFail();
                         }
                     });
}

void SocialContactManager::PullNewestSnsMessages() {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = ServerUtil::userId;
    ServerUtil::Post("social/pullMessages", body, nullptr);
}

}  // namespace hx
