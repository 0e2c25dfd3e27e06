// The controller of a visited friend's house. Least form: it holds where the friend's share boxes
// may stand (the house loading copies them in); building the friend's island comes with the
// social play.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace hx {

class FriendHouseController : public engine::Component {
  public:
    std::vector<glm::vec3> ShareBoxesPos;

    // The friend's house of the current scene, or none.
    static FriendHouseController* Instance() {
        engine::Scene* scene = engine::Scene::Current();
        return scene != nullptr ? scene->FindFirst<FriendHouseController>() : nullptr;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ShareBoxesPos);
    }
};

}  // namespace hx
