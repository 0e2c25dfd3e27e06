// Offline gold settled but not yet collected, kept beside the offline stamp so that a second
// settlement, a quit or a crash while the offline panel is open loses nothing: later
// settlements add to it and the payout clears it. An empty gold means nothing is pending.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct OfflinePending {
    // Written out: GCC 12 at -O3 takes the value-initialised aggregate's string for
    // uninitialised in the record reader.
    OfflinePending() {}

    std::string gold;
    int min = 0;
    int actMinute = 0;

    bool Empty() const { return gold.empty(); }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(gold);
        HX_FIELD(min);
        HX_FIELD(actMinute);
    }
};

}  // namespace hx
