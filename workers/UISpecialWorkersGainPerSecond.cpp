/*
 * Works out what a tick of idle gold is worth and, when AutoAddCoin is on, pays it and flashes the
 * coin effect. OnTimeRefresh asks TickAmount, which takes either the sum over the unlocked guests
 * or the rate of one guest. Amounts travel as decimal text, and "0" means that neither gold nor
 * effect follows.
 */
#include "workers/UISpecialWorkersGainPerSecond.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"

namespace hx {

std::string UISpecialWorkersGainPerSecond::GetSpecialAllCoin() {
    GameData* game = GameDataManager::Instance().FindGameData();
    if (game == nullptr) {
        return "0";
    }
    double sum = 0.0;
    for (const auto& [id, guest] : game->specialGuestInfo.guestInfoDict) {
        if (!guest.Lock()) {
            sum +=
                EarningController::Instance().CalculateSpecialIdlePerSecById(id, guest.ExpLevel());
        }
    }
    // Catches infinity and NaN before the conversion to exact text, and sums that the floor would
    // turn into 0 anyway.
    if (!std::isfinite(sum) || sum < 1.0) {
        return "0";
    }
    return NumberUtil::DecimalFloor(NumberUtil::ExactDecimal(sum));
}

std::string UISpecialWorkersGainPerSecond::TickAmount() const {
    GameData* game = GameDataManager::Instance().FindGameData();
    if (game == nullptr || game->specialGuestInfo.GetUnlockGuestCount() == 0) {
        return "0";
    }
    if (bAddAll) {
        return GetSpecialAllCoin();
    }
    const double rate =
        EarningController::Instance().CalculateSpecialIdlePerSecById(SpecialId, SpecialLevel);
    // One guest's rate is rounded, not floored as the sum is: 0.5 pays 1 and 2.6 pays 3, while a
    // sum of 2.6 pays 2.
    if (!std::isfinite(rate) || rate < 0.5) {
        return "0";
    }
    return NumberUtil::DecimalFloor(NumberUtil::ExactDecimal(std::round(rate)));
}

void UISpecialWorkersGainPerSecond::OnTimeRefresh(float iInterval, float iElapsed) {
    if (!AutoAddCoin) {
        return;
    }
    const std::string amount = TickAmount();
    if (!NumberUtil::IsNumeric(amount) || NumberUtil::CompareDecimal(amount, "1") < 0) {
        return;
    }
    LoggingBehaviour::I(this, "OnTimeRefresh:StartTime:Interval:{0}s ({1}s) + {2} Coin.", iInterval,
                        iElapsed, amount);
    UIHelp::AddCoin(amount, "", false);
    engine::GameObject* effect = CoinEffectGo.Get();
    if (effect == nullptr) {
        return;
    }
    effect->SetActive(true);
    // Capping at 60% of the interval switches the effect off before the next tick: at 1 s it shows
    // for 0.6 s, at 60 s for the full default of 1 s.
    const float shown = std::min(CoinEffectDurationTime, iInterval * 0.6f);
    if (shown <= 0.0f) {
        effect->SetActive(false);
        return;
    }
    StartRoutine(HideCoinEffect(shown));
}

engine::Routine UISpecialWorkersGainPerSecond::HideCoinEffect(float iSeconds) {
    co_await engine::Seconds{iSeconds};
    if (engine::GameObject* effect = CoinEffectGo.Get()) {
        effect->SetActive(false);
    }
}

void UISpecialWorkersGainPerSecond::Awake() {
    if (engine::GameObject* effect = CoinEffectGo.Get()) {
        effect->SetActive(false);
    }
}

}  // namespace hx
