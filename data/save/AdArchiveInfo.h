// One activated ad point of the player.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct AdArchiveInfo {
    int type = 0;
    bool isArchived = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(type);
        HX_FIELD(isArchived);
    }
};

}  // namespace hx
