// Row of the configuration table of resource piles that workers chop or collect at resource
// stations. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "data/config/OrderedMap.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_BuildingResBundleCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t Level = 0;
    int32_t GatherType = 0;
    std::string Hp;
    std::string Model;
    OrderedMap<int32_t, int32_t> FixDrop;
    OrderedMap<int32_t, int32_t> RandomDrop;
    std::string GoldAdd;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(Level);
        HX_FIELD(GatherType);
        HX_FIELD(Hp);
        HX_FIELD(Model);
        HX_FIELD(FixDrop);
        HX_FIELD(RandomDrop);
        HX_FIELD(GoldAdd);
    }
};

}  // namespace hx
