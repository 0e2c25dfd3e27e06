// A point of a house where a resource station can stand (the station itself belongs to the
// worker-task code). `Floor` is the event-tower floor the point belongs to (0 in normal houses).
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace hx {

class ResourceStationPoint : public engine::Component {
  public:
    int Floor = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Floor);
    }
};

}  // namespace hx
