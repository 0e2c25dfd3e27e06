// Row of the configuration table of ornaments and player skins. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_OrnamentCfg {
    int32_t ID = 0;
    int32_t Skin = 0;
    std::string Name;
    int32_t Type = 0;
    std::string IconTypeName;
    int32_t HouseID = 0;
    std::string IconName;
    std::string Texture;
    std::string ModelName;
    int32_t Gem = 0;
    float GoldBuff = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Skin);
        HX_FIELD(Name);
        HX_FIELD(Type);
        HX_FIELD(IconTypeName);
        HX_FIELD(HouseID);
        HX_FIELD(IconName);
        HX_FIELD(Texture);
        HX_FIELD(ModelName);
        HX_FIELD(Gem);
        HX_FIELD(GoldBuff);
    }
};

}  // namespace hx
