/*
 * Credits the time spent away to the chest wait and the explore tickets, then moves the stamp to
 * now so that the same time is not counted twice. Both settlements take the elapsed time from
 * Measure and leave it in one function-local static, which LastOfflineSeconds reads. The full one
 * changes the save data in place; the gold-reward one only measures and stamps.
 */
#include "core/OfflineSettlement.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/TimeUtil.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {

long long& Last() {
    static long long seconds = 0;
    return seconds;
}

// The seconds since the stamp, or -1 when there is no stamp. Differences of Unix times are
// taken in 64 bits (a saved stamp may be anything), and a stamp in the future counts as no time
// passed.
long long Measure(PlayerDataInfo& ioPlayer, long long iNow) {
    const long long stamp = ioPlayer.OfflineTime();
    if (stamp == 0) {
        return -1;
    }
    return std::max(0LL, iNow - stamp);
}

}  // namespace

long long OfflineSettlement::LastOfflineSeconds() {
    return Last();
}

void OfflineSettlement::CalculateOffline() {
    GameData& data = GameDataManager::Instance().GetGameData();
    PlayerDataInfo& player = data.playerInfo;
    const long long now = TimeUtil::GetTimeStamp(true);
    const long long delta = Measure(player, now);
    Last() = std::max(0LL, delta);
    // Only a missing stamp gives a negative delta, since Measure clamps the rest to 0; there is no
    // span to settle, so just the first stamp is set.
    if (delta < 0) {
        player.OfflineTime(static_cast<int>(now));
        return;
    }
    OtherDataInfo& other = data.otherInfo;
    other.NormalChestWaitTime = static_cast<int>(std::max(0LL, other.NormalChestWaitTime - delta));
    ExploreDataInfo& explore = data.exploreDataInfo;
    if (explore.ExploreTicket() < ConstValue::EXPLORE_TICKET_MAX) {
        // Progress towards the next ticket carries over: with a recovery time of 100, 30 stored
        // and 250 away, total is 280, which gives 2 tickets and leaves 80.
        const long long total = explore.RecoverTicketTime() + delta;
        const long long gained = total / ConstValue::RECOVER_EXPLORE_TICKET_TIME;
        // The cap is applied in 64 bits, before the narrowing to int. Reaching it drops the
        // remainder below.
        const int tickets = static_cast<int>(
            std::min<long long>(ConstValue::EXPLORE_TICKET_MAX, explore.ExploreTicket() + gained));
        explore.RecoverTicketTime(
            tickets >= ConstValue::EXPLORE_TICKET_MAX
                ? 0
                : static_cast<int>(total % ConstValue::RECOVER_EXPLORE_TICKET_TIME));
        if (tickets != explore.ExploreTicket()) {
            explore.ExploreTicket(tickets);
        }
    }
    GameLog::Info("OfflineSettlement",
                  "CalculateOffline(): offline for " + std::to_string(delta) + " s");
    player.OfflineTime(static_cast<int>(now));
}

void OfflineSettlement::CalculateOfflineGoldReward() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const long long now = TimeUtil::GetTimeStamp(true);
    Last() = std::max(0LL, Measure(player, now));
    player.OfflineTime(static_cast<int>(now));
}

}  // namespace hx
