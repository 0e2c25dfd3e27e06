#include "data/save/ShopInfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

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
    const char* text = unit->Price.c_str();
    char* end = nullptr;
    const double price = std::strtod(text, &end);
    if (unit->Price.empty() || end != text + unit->Price.size() || !std::isfinite(price) ||
        price < 0.0 || !std::isfinite(factor) || factor <= 0.0) {
        E("GetPriceById(): price {0} of worker {1} is not a number; kept", unit->Price, iId);
        return unit->Price;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof(buffer), "%.0f", std::floor(factor * price));
    return buffer;
}

}  // namespace hx
