// Purchase record of a timed event (by its related id): the income boost was bought.
#pragma once

#include "core/ClassExtension.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class EventPurchaseInfo : public ClassExtension {
  public:
    bool IncomeBuff = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(IncomeBuff);
    }
};

}  // namespace hx
