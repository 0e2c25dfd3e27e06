// The workbench of a house: where workers hand in their loads. Its object carries a box
// collider; `BornPos` is the spawn point of workers in the event scene and `RefreshFloorCount`
// how many floors back the event's resource points stay active. The workers' side of it belongs
// to the worker-task code.
#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace hx {

class Workbench : public engine::Component {
  public:
    engine::Handle<engine::Transform> BornPos;
    int RefreshFloorCount = 2;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(BornPos);
        HX_FIELD(RefreshFloorCount);
    }
};

}  // namespace hx
