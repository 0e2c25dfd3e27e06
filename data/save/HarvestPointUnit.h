// The harvest record of one farm block, fishing point or tour spot of a house.
#pragma once

#include <cstdint>

#include "core/TimeUtil.h"
#include "data/save/HarvestType.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct HarvestPointUnit {
    int Index = 0;
    int WorkerId = 0;
    int EntityId = 0;
    int BeginTime = 0;
    HarvestType Type = HarvestType::None;

    // extra + now - BeginTime.
    long long GetDeltaTime(long long iExtra, std::int64_t iNow) const {
        return iExtra + iNow - BeginTime;
    }
    long long GetDeltaTime(long long iExtra) const {
        return GetDeltaTime(iExtra, TimeUtil::GetTimeStamp(true));
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Index);
        HX_FIELD(WorkerId);
        HX_FIELD(EntityId);
        HX_FIELD(BeginTime);
        HX_FIELD(Type);
    }
};

}  // namespace hx
