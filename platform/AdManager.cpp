#include "platform/AdManager.h"

#include "core/TimeUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "platform/QelSdk.h"

namespace hx {

void AdManager::rewardAdShowed() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    player.RewardNoAdTime = 0;
    player.TotalAdCount += 1;
    if (player.TotalAdCount > 15) {
        QelSdk::logEvent("ad_impCount_15");
    }
    const int day = player.KeepLoginDays - 1;
    auto it = player.RewardAdRecord.find(day);
    if (it != player.RewardAdRecord.end()) {
        it->second += 1;
        if (it->second > 5) {
            QelSdk::logEvent("ad_daily_impCount_5");
        }
    } else {
        player.RewardAdRecord[day] = 1;
    }
    if (TimeUtil::isUtcOneDay(player.FirstLoginUtcTime(), TimeUtil::GetTimeStamp(true))) {
        player.FirstLoginUtcAdCount += 1;
        switch (player.FirstLoginUtcAdCount) {
            case 12:
                QelSdk::logEvent("vd_rewardvideoshow_12_1D");
                break;
            case 18:
                QelSdk::logEvent("vd_rewardvideoshow_18_1D");
                break;
            case 25:
                QelSdk::logEvent("vd_rewardvideoshow_25_1D");
                break;
            default:
                break;
        }
    }
}

}  // namespace hx
