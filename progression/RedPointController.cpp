#include "progression/RedPointController.h"

#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

bool RedPointController::UpdateLockExploreTicket() {
    GameData& data = GameDataManager::Instance().GetGameData();
    return data.playerInfo.UserLevel() >= ConstValue::GetUnlockLevel(FuncUnLockType::Explore);
}

bool RedPointController::UpdateRedPointExploreTicket() {
    const GameData& data = GameDataManager::Instance().GetGameData();
    return data.exploreDataInfo.ExploreTicket() >= kMaxExploreTicket && UpdateLockExploreTicket();
}

}  // namespace hx
