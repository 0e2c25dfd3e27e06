// Row of the configuration table of per player level settings (keyed by Level). Members are listed
// in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_SettingsCfg {
    int32_t Level = 0;
    int32_t Exp = 0;
    int32_t Energy = 0;
    std::string LuckyHeart;
    int32_t ManLimit = 0;
    int32_t SlotNum = 0;
    std::string CoinReward;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Level);
        HX_FIELD(Exp);
        HX_FIELD(Energy);
        HX_FIELD(LuckyHeart);
        HX_FIELD(ManLimit);
        HX_FIELD(SlotNum);
        HX_FIELD(CoinReward);
    }
};

}  // namespace hx
