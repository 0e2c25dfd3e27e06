// The worker shop record: stored under "ShopInfo" and held by every island and event record.
#pragma once

#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/ShopUnitInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class ShopInfo : public ClassExtension {
  public:
    std::string _storageKey = "ShopInfo";
    std::vector<ShopUnitInfo> unitInfoList;

    // The current ad offer of the shop, -1 for none; setting it raises "OnShopAD".
    int ADKey() const { return _adKey; }
    void ADKey(int v);

    // The unit with that worker id, or nothing.
    ShopUnitInfo* GetShopUnitInfoById(int iId);
    // The unit's gold price: the stored text times the running event's buy ratio (1 outside the
    // event scene) times the remote "shopR" ratio of the worker, floored and without decimals;
    // the stored text untouched when the product is exactly 1; "0" for an unknown id.
    std::string GetPriceById(int iId);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(unitInfoList);
        v.Property(
            "ADKey", [this] { return ADKey(); }, [this](int x) { ADKey(x); });
    }

  private:
    int _adKey = -1;
};

}  // namespace hx
