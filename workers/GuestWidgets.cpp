/*
 * Sends a guest's share link to the system share, then records the share and pays the reward if
 * the caller still offers one.
 */
#include "workers/GuestWidgets.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/NativeSupport.h"
#include "core/UIHelp.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "platform/ShareManager.h"

namespace hx::guest_widgets {

void ShareGuest(const char* iTag, int iGuestId, bool& ioReward) {
    const std::string link = ShareManager::getShareLink(1, iGuestId);
    GameLog::Info(iTag, "shareLink = " + link);
    NativeSupport::shareWithSys(link);
    GameData& data = GameDataManager::Instance().GetGameData();
    std::vector<int>& shared = data.otherInfo.ShareGuestList;
    // A guest is listed once, however often it is shared.
    if (std::find(shared.begin(), shared.end(), iGuestId) == shared.end()) {
        shared.push_back(iGuestId);
        // Saving is needed just when the list has grown, so a repeated share skips it.
        data.SavePlayerDataInfo();
    }
    if (ioReward) {
        UIHelp::AddGem(kShareGems);
        UIHelp::ShowTip(PopTipsType::AddGems, std::to_string(kShareGems), -30.0f);
        // Clearing the caller's flag is what stops its next share from paying again.
        ioReward = false;
    }
}

}  // namespace hx::guest_widgets
