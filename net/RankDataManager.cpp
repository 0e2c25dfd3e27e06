#include "net/RankDataManager.h"

#include "engine/json/Document.h"
#include "net/ServerUtil.h"

namespace hx {

void RankDataManager::PushSelfDataToGlobalRanking(int iLevel, const std::string& iIcon,
                                                  const std::string& iAccumulateGold) {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = ServerUtil::userId;
    body["user_exp"] = iLevel;
    body["avatar"] = iIcon;
    body["gold"] = iAccumulateGold;
    ServerUtil::Post("rank/setSelfData", body, [](bool ok, const engine::json::Document&) {
        if (ok) {
            PullGlobalRanking();
        }
    });
}

void RankDataManager::PullGlobalRanking() {
    engine::json::Document body = engine::json::Document::object();
    body["user_id"] = ServerUtil::userId;
    ServerUtil::Post("rank/getGlobalRank", body, nullptr);
}

}  // namespace hx
