// A build step that was reserved (the saved BuildIndex already lies past it) but whose bricks are
// not all laid yet: the next brick to lay (CurBuildIndex, CurStepIndex) and the first block after
// the job (CanBuildIndex). Kept in the house record so that a job cut short by a quit is laid and
// paid on the next load.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct ReservedBuildJob {
    int CurBuildIndex = 0;
    int CurStepIndex = 0;
    int CanBuildIndex = 0;

    bool operator==(const ReservedBuildJob&) const = default;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(CurBuildIndex);
        HX_FIELD(CurStepIndex);
        HX_FIELD(CanBuildIndex);
    }
};

}  // namespace hx
