// Row of the configuration table of one field of every kind (read, not used by the game). Members
// are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/OrderedMap.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_TestCfg {
    int32_t ID = 0;
    float HP = 0.0f;
    bool HasUse = false;
    std::string Name1;
    std::string Name2;
    std::vector<int32_t> Vec1;
    std::vector<float> Vec2;
    std::vector<std::string> Vec4;
    OrderedMap<int32_t, int32_t> Map1;
    OrderedMap<int32_t, float> Map2;
    OrderedMap<int32_t, std::string> Map4;
    OrderedMap<std::string, int32_t> Map5;
    OrderedMap<std::string, float> Map6;
    OrderedMap<std::string, std::string> Map8;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(HP);
        HX_FIELD(HasUse);
        HX_FIELD(Name1);
        HX_FIELD(Name2);
        HX_FIELD(Vec1);
        HX_FIELD(Vec2);
        HX_FIELD(Vec4);
        HX_FIELD(Map1);
        HX_FIELD(Map2);
        HX_FIELD(Map4);
        HX_FIELD(Map5);
        HX_FIELD(Map6);
        HX_FIELD(Map8);
    }
};

}  // namespace hx
