/*
 * Finds worker units by id and computes what they cost at the moment. The stored price is only
 * read: event and remote ratios are applied to the returned text, so repeated calls never
 * compound.
 */
#include "data/save/ShopInfo.h"

#include <cmath>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

// Raises the event even when the value is unchanged, and also when the record is read from text,
// since Reflect sets ADKey through here.
void ShopInfo::ADKey(int v) {
    _adKey = v;
    EventListenerManager::Instance().Trigger(ListenerType::OnShopAD);
}

ShopUnitInfo* ShopInfo::GetShopUnitInfoById(int iId) {
    for (ShopUnitInfo& unit : unitInfoList) {
        if (unit.Id == iId) {
            return &unit;
        }
    }
    return nullptr;
}

std::string ShopInfo::GetPriceById(int iId) {
    ShopUnitInfo* unit = GetShopUnitInfoById(iId);
    if (unit == nullptr) {
        return "0";
    }
    double ratio = 1.0;
    if (GameDataHost::Current().IsEventScene()) {
        if (GameData* data = GameDataManager::Instance().FindGameData()) {
            if (EventDataInfo* event = data->playerInfo.GetCurEventData()) {
                ratio = event->Settings.BuyRatio;
            }
        }
    }
    const double factor = ratio * GameDataManager::Instance().GetRatioByIdWithKey(iId, "shopR");
    if (factor == 1.0) {
        return unit->Price;
    }
    // An unusable price or ratio falls back to the stored text.
    if (!NumberUtil::IsDecimal(unit->Price) || !std::isfinite(factor) || factor <= 0.0) {
        E("GetPriceById(): price {0} of worker {1} is not a number; kept", unit->Price, iId);
        return unit->Price;
    }
    // Gold is exact decimal text: every digit of the price is scaled, then floored.
    return NumberUtil::DecimalFloor(
        NumberUtil::DecimalMul(unit->Price, NumberUtil::ShortDecimal(factor)));
}

}  // namespace hx
