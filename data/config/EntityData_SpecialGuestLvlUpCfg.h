// Row of the configuration table of star levels of special guests bought with shards (ID = level +
// guest id x 100). Members are listed in file order.
#pragma once

#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_SpecialGuestLvlUpCfg {
    int32_t ID = 0;
    int32_t AvatarID = 0;
    int32_t Level = 0;
    int32_t Shard = 0;
    float Numeric = 0.0f;
    float ProduceRate = 0.0f;
    float IdleProduce = 0.0f;
    float MaterialAdd = 0.0f;
    int32_t Hp = 0;
    int32_t Atk = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(AvatarID);
        HX_FIELD(Level);
        HX_FIELD(Shard);
        HX_FIELD(Numeric);
        HX_FIELD(ProduceRate);
        HX_FIELD(IdleProduce);
        HX_FIELD(MaterialAdd);
        HX_FIELD(Hp);
        HX_FIELD(Atk);
    }
};

}  // namespace hx
