#include "core/OfflineSettlement.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/TimeUtil.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {

int& Last() {
    static int seconds = 0;
    return seconds;
}

// The seconds since the stamp (0 for a stamp in the future), or -1 when there is no stamp.
int Measure(PlayerDataInfo& ioPlayer, int iNow) {
    const int stamp = ioPlayer.OfflineTime();
    if (stamp == 0) {
        return -1;
    }
    return std::max(0, iNow - stamp);
}

}  // namespace

int OfflineSettlement::LastOfflineSeconds() {
    return Last();
}

void OfflineSettlement::CalculateOffline() {
    GameData& data = GameDataManager::Instance().GetGameData();
    PlayerDataInfo& player = data.playerInfo;
    const int now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    const int delta = Measure(player, now);
    Last() = std::max(0, delta);
    if (delta < 0) {
        player.OfflineTime(now);
        return;
    }
    OtherDataInfo& other = data.otherInfo;
    other.NormalChestWaitTime = std::max(0, other.NormalChestWaitTime - delta);
    ExploreDataInfo& explore = data.exploreDataInfo;
    if (explore.ExploreTicket() < ConstValue::EXPLORE_TICKET_MAX) {
        const int total = explore.RecoverTicketTime() + delta;
        const int gained = total / ConstValue::RECOVER_EXPLORE_TICKET_TIME;
        const int tickets =
            std::min(ConstValue::EXPLORE_TICKET_MAX, explore.ExploreTicket() + gained);
        explore.RecoverTicketTime(tickets >= ConstValue::EXPLORE_TICKET_MAX
                                      ? 0
                                      : total % ConstValue::RECOVER_EXPLORE_TICKET_TIME);
        if (tickets != explore.ExploreTicket()) {
            explore.ExploreTicket(tickets);
        }
    }
    GameLog::Info("OfflineSettlement",
                  "CalculateOffline(): offline for " + std::to_string(delta) + " s");
    player.OfflineTime(now);
}

void OfflineSettlement::CalculateOfflineGoldReward() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const int now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    Last() = std::max(0, Measure(player, now));
    player.OfflineTime(now);
}

}  // namespace hx
