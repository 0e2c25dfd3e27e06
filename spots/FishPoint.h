// A fishing point of a house. Least form: its house, index, fisher and birth point, its anchor
// and its catch basket, which rocks when a catch is landed; the fisher's seat, the harvest and
// the marks come with the fishery.
#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "spots/WorkPlace.h"

namespace hx {

class FishPoint : public WorkPlace {
  public:
    // The point's anchor object: the point itself.
    engine::Transform* Root() { return GetTransform(); }
    engine::Handle<engine::GameObject> YuLou;

    // Plays the basket's animation from its start; false when the basket has none.
    bool RockYuLou();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(YuLou);
    }
};

}  // namespace hx
