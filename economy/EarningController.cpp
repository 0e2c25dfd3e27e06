#include "economy/EarningController.h"

namespace hx {

std::unique_ptr<EarningController> EarningController::instance_;

EarningController& EarningController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<EarningController>();
    }
    return *instance_;
}

void EarningController::ResetInstance() {
    instance_.reset();
}

void EarningController::ClearCollectionBuff() {
    _collectionBuffs.clear();
}

void EarningController::AddCollectionBuffByType(int iBuffType, float iValue) {
    _collectionBuffs[iBuffType] += iValue;
}

float EarningController::GetCollectionBuff(int iBuffType) const {
    auto found = _collectionBuffs.find(iBuffType);
    return found == _collectionBuffs.end() ? 0.0f : found->second;
}

}  // namespace hx
