// One museum collection item of the player; Level indexes the row's BuffValue list.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct CollectionItem {
    int ID = 0;
    int Num = 0;
    bool Locked = false;
    int Level = 0;
    bool IsNew = false;
    int Quality = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Num);
        HX_FIELD(Locked);
        HX_FIELD(Level);
        HX_FIELD(IsNew);
        HX_FIELD(Quality);
    }
};

}  // namespace hx
