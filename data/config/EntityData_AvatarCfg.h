// Row of the configuration table of profile icons. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_AvatarCfg {
    int32_t ID = 0;
    std::string avatarIcon;
    std::string avatarName;
    int32_t avatarType = 0;
    int32_t avatarQuality = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(avatarIcon);
        HX_FIELD(avatarName);
        HX_FIELD(avatarType);
        HX_FIELD(avatarQuality);
    }
};

}  // namespace hx
