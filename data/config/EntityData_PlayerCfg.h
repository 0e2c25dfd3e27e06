// Row of the configuration table of the player character by level. Members are listed in file
// order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

// Carries one player-level record as plain data and exposes it to a visitor through Reflect, so
// code that walks the members needs no knowledge of this type.
struct EntityData_PlayerCfg {
    int32_t ID = 0;
    std::string Model;
    int32_t Level = 0;
    // Kept as text, unlike Level, so code that needs a number has to convert it.
    std::string exp;
    float BaseMoveSpeed = 0.0f;
    float BaseLoadSpeed = 0.0f;
    float BaseDigSpeed = 0.0f;
    float BaseWateringSpeed = 0.0f;
    float BaseUnloadSpeed = 0.0f;
    std::string BaseBrickNum;
    int32_t BaseBrickPrice = 0;
    int32_t HelperNum = 0;
    int32_t GridNum = 0;
    int32_t GemsNum = 0;

    // Visits the members in declaration order; a new member must be added here too, or visitors
    // will not see it.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Model);
        HX_FIELD(Level);
        HX_FIELD(exp);
        HX_FIELD(BaseMoveSpeed);
        HX_FIELD(BaseLoadSpeed);
        HX_FIELD(BaseDigSpeed);
        HX_FIELD(BaseWateringSpeed);
        HX_FIELD(BaseUnloadSpeed);
        HX_FIELD(BaseBrickNum);
        HX_FIELD(BaseBrickPrice);
        HX_FIELD(HelperNum);
        HX_FIELD(GridNum);
        HX_FIELD(GemsNum);
    }
};

}  // namespace hx
