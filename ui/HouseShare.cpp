/*
 * Shares the current house and keeps repeated presses out with one countdown, wait_, which is also
 * the busy flag. Share sets it to 2 seconds, Tick runs it down, and the share-finished event from
 * Listen clears it early. Without Tick or that event, the button would stay busy.
 */
#include "ui/HouseShare.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NativeSupport.h"
#include "core/Panel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "platform/ShareManager.h"
#include "world/HouseController.h"

namespace hx {

bool HouseShare::IsShared(int iHouseId) {
    const std::vector<int>& shared =
        GameDataManager::Instance().GetGameData().otherInfo.ShareHouseList;
    return std::find(shared.begin(), shared.end(), iHouseId) != shared.end();
}

void HouseShare::Listen(const Panel* iOwner) {
    // The callback holds this object's address, so the registration must not outlive it.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnShareFinish, iOwner,
                                                      [this] { wait_ = 0.0f; });
}

bool HouseShare::Share(const char* iTag, bool& ioReward, engine::GameObject* iLayerReward) {
    if (Busy()) {
        return false;
    }
    wait_ = kShareWait;
    const int houseId = HouseController::GetCurrentHouseId();
    const std::string link = ShareManager::getShareLink(2, houseId);
    GameLog::Info(iTag, "shareLink = " + link);
    NativeSupport::shareWithSys(link);
    GameData& data = GameDataManager::Instance().GetGameData();
    data.otherInfo.ShareHouseList.push_back(houseId);
    data.SavePlayerDataInfo();
    if (ioReward) {
        UIHelp::AddGem(kShareGems);
        UIHelp::ShowTip(PopTipsType::AddGems, std::to_string(kShareGems), -30.0f);
        // Clears the caller's own flag, so a later press shares again but pays no gems.
        ioReward = false;
    }
    if (iLayerReward != nullptr) {
        iLayerReward->SetActive(false);
    }
    return true;
}

void HouseShare::Tick(float iSeconds) {
    if (wait_ > 0.0f) {
        // Stops at zero: 0.1 seconds left minus a 0.3 second frame gives 0, not -0.2.
        wait_ = std::max(0.0f, wait_ - iSeconds);
    }
}

}  // namespace hx
