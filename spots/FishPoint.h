// A fishing point of a house. Least form: its catch basket, which rocks when a catch is landed;
// the fisher's seat, the harvest and the marks come with the fishery.
#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace hx {

class FishPoint : public engine::Component {
  public:
    engine::Handle<engine::GameObject> YuLou;

    // Plays the basket's animation from its start; false when the basket has none.
    bool RockYuLou();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(YuLou);
    }
};

}  // namespace hx
