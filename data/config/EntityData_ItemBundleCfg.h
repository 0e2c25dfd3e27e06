// Row of the configuration table of reward bundles of exploration answers. Members are listed in
// file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_ItemBundleCfg {
    int32_t ID = 0;
    int32_t GetOrLose = 0;
    std::string HP;
    std::string Prompt;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(GetOrLose);
        HX_FIELD(HP);
        HX_FIELD(Prompt);
    }
};

}  // namespace hx
