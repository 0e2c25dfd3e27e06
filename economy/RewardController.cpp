#include "economy/RewardController.h"

#include <charconv>

#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {

bool PositiveCount(const std::string& iText, int& oCount) {
    int value = 0;
    const auto [end, ec] = std::from_chars(iText.data(), iText.data() + iText.size(), value);
    if (ec != std::errc() || end != iText.data() + iText.size() || value <= 0) {
        return false;
    }
    oCount = value;
    return true;
}

}  // namespace

bool RewardController::SendReward(const RewardDropInfo& iReward, const std::string& iSource) {
    GameData& data = GameDataManager::Instance().GetGameData();
    PlayerDataInfo& player = data.playerInfo;
    int count = 0;
    switch (iReward.type) {
        case RewardType::Gold:
            if (!NumberUtil::IsNumeric(iReward.num) || iReward.num.front() == '-') {
                break;
            }
            player.SetGold(NumberUtil::GalaxyAdd(player.GetGold(), iReward.num));
            player.SetAccumulateGold(
                NumberUtil::GalaxyAdd(player.GetAccumulateGold(), iReward.num));
            return true;
        case RewardType::Gem:
            if (!PositiveCount(iReward.num, count)) {
                break;
            }
            player.Gem(player.Gem() + count);
            return true;
        case RewardType::ExploreTicket:
            if (!PositiveCount(iReward.num, count)) {
                break;
            }
            data.exploreDataInfo.ExploreTicket(data.exploreDataInfo.ExploreTicket() + count);
            return true;
        default:
            GameLog::Warning("RewardController",
                             "SendReward(): reward type " +
                                 std::to_string(static_cast<int>(iReward.type)) + " (id " +
                                 std::to_string(iReward.entity_id) + ", " + iReward.num +
                                 ") from " + iSource + " is not granted yet");
            return false;
    }
    GameLog::Warning("RewardController", "SendReward(): " + iReward.num +
                                             " is not a count to grant (from " + iSource + ")");
    return false;
}

void RewardController::SendRewards(const std::vector<RewardDropInfo>& iRewards) {
    for (const RewardDropInfo& reward : iRewards) {
        SendReward(reward, "SendRewards");
    }
}

}  // namespace hx
