// One merge-board slot; a new slot holds no item.
#pragma once

#include "data/const/ConstValue.h"
#include "data/save/PlatformUnitState.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct PlatformUnitInfo {
    // Each new slot starts at index 0, so code that builds several must number them itself.
    int Index = 0;
    // -1 stands for an empty slot; 0 would be taken as an item id.
    int ItemId = -1;
    int SpiritCount = ConstValue::INITIAL_SPIRIT_TIMES;
    int CoolDownTime = ConstValue::SPIRIT_COOLDOWN_TIME;
    PlatformUnitState State = PlatformUnitState::None;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Index);
        HX_FIELD(ItemId);
        HX_FIELD(SpiritCount);
        HX_FIELD(CoolDownTime);
        HX_FIELD(State);
    }
};

}  // namespace hx
