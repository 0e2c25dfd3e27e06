#include "platform/UIInvestLayer.h"

#include <vector>

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

int UIInvestLayer::OpenAChest(int iChestType) {
    std::vector<RewardWeight> weights;
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        if (row->ChestType == iChestType) {
            weights.push_back(RewardWeight{row->ID, row->Weights});
        }
    }
    return UIHelp::RandomIndex(kDefaultChest, weights);
}

void UIInvestLayer::GenReward(RewardDropInfo& ioReward, int iRwdId, int, int iNum,
                              std::optional<std::string> iOther, bool iIsGuarentee) {
    ioReward.num = std::to_string(iNum);
    auto item = EntityData_ItemCfgMgr::Instance().GetDataByID(iRwdId);
    if (item == nullptr) {
        GameLog::Error("UIInvestLayer", "GenReward():no item row " + std::to_string(iRwdId));
        return;
    }
    ioReward.type = static_cast<RewardType>(item->Type);
    ioReward.entity_id = item->subType;
    if (ioReward.type == RewardType::SpecialGuest) {
        if (iIsGuarentee) {
            UIHelp::ArchiveTypeGuarentee(ioReward.entity_id);
        } else {
            ioReward.entity_id = UIHelp::GetRandomSameTypeWorker(ioReward.entity_id);
        }
    } else if (ioReward.type == RewardType::WorkMan) {
        const int id =
            item->subType + GameDataManager::Instance().GetGameData().playerInfo.MaxItemId();
        ioReward.entity_id = std::max(id, ConstValue::GetMinItem());
    }
    if (iOther) {
        ioReward.otherInfo = iOther;
    }
}

}  // namespace hx
