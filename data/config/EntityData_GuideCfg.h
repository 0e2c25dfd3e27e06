// Row of the configuration table of tutorial steps. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_GuideCfg {
    int32_t ID = 0;
    std::string module;
    std::string StepCondition;
    std::string StepEndCondition;
    int32_t stepSeqId = 0;
    bool needSave = false;
    std::string stepOpType;
    std::string param;
    std::vector<std::string> operate;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(module);
        HX_FIELD(StepCondition);
        HX_FIELD(StepEndCondition);
        HX_FIELD(stepSeqId);
        HX_FIELD(needSave);
        HX_FIELD(stepOpType);
        HX_FIELD(param);
        HX_FIELD(operate);
    }
};

}  // namespace hx
