// The worker's side of the material cycle (members of WorkerBase): whether its work uses
// material up, whether it carries something, the stock checks and the hand-in; and a special
// guest's work place.
#include "core/NumberUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "workers/WorkerBase.h"
#include "world/BrickResourceManager.h"

namespace hx {

namespace {

// A stock as a number; an empty or non-numeric text counts as 0.
double StockValue(const std::string& iText) {
    return NumberUtil::IsNumeric(iText) ? NumberUtil::ConvertToNumber(iText) : 0.0;
}

}  // namespace

int WorkerBase::WorkIndex() {
    GuestInfo* guest = IsSpecialWorker() ? SpecialGuestInfo::GetDataById(ID()) : nullptr;
    return guest != nullptr ? guest->WorkIndex() : -1;
}

void WorkerBase::SaveWorkIndex(int iIndex) {
    if (GuestInfo* guest = IsSpecialWorker() ? SpecialGuestInfo::GetDataById(ID()) : nullptr) {
        guest->WorkIndex(iIndex);
    }
}

bool WorkerBase::IsCostingResource() const {
    if (IsPlayer()) {
        return TaskType() == WorkStage::Build || TaskType() == WorkStage::Watering;
    }
    if (IsNormalWorker()) {
        return TaskType() == WorkStage::Pothling;
    }
    return false;
}

bool WorkerBase::HadHoldResource() const {
    const std::string held = HoldResource();
    if (NumberUtil::IsNumeric(held) && NumberUtil::ConvertToNumber(held) > 0.0) {
        return true;
    }
    return State() == WorkState::Handle || State() == WorkState::HandleSwim;
}

bool WorkerBase::CheckResourcesEnough() {
    const std::string stock =
        GameDataManager::Instance().GetGameData().playerInfo.CurrentBrickResources();
    const std::string need = GetWrickNums();
    if (NumberUtil::CompareTwoStringNum(stock.empty() ? "0" : stock, need) < 0) {
        return false;
    }
    WaitingForResource = false;
    return true;
}

void WorkerBase::CostResources() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const std::string stock =
        player.CurrentBrickResources().empty() ? std::string("0") : player.CurrentBrickResources();
    const std::string need = GetWrickNums();
    if (NumberUtil::CompareTwoStringNum(stock, need) >= 0) {
        player.CurrentBrickResources(NumberUtil::GalaxySub(stock, need));
    }
}

bool WorkerBase::IsReserveFull() const {
    if (IsNormalWorker()) {
        return false;
    }
    const std::string limitText = BrickResourceManager::GetLimitResources();
    const double limit = StockValue(limitText);
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // Built by a returning lambda rather than assigned: GCC 12 sees a false overlap in the
    // assignment of a literal at -O3 (-Wrestrict).
    const std::string stock = [&]() -> std::string {
        switch (TaskType()) {
            case WorkStage::Build:
                return player.CurrentBrickResources();
            case WorkStage::Pothling:
                return player.CurrentSoilResources();
            case WorkStage::Watering:
                return player.CurrentWaterResources();
            default:
                return "0";
        }
    }();
    return StockValue(stock) >= limit;
}

void WorkerBase::HandleResources() {
    BrickResourceManager::HandleWorkerResources(Type(), 0, GetWrickNums());
}

}  // namespace hx
