#include "data/save/ShopInfo.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"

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

}  // namespace hx
