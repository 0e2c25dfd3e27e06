// A tappable marker of the house scene with a type (farm land, fishery, house): it looks at the
// main camera each frame (upright over the tall event building) and calls its callback with its
// type when a tap lands on its tap target MarkObj (the first collider along the ray, and only a
// tap: a release that ended a drag does not count). Made inactive by Load; the caller shows it.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

enum class MarkType { None = 0, FarmLand = 1, Fishery = 2, House = 3 };
using OnMark3dTouched = std::function<void(MarkType)>;

class Mark3D : public engine::Component {
  public:
    engine::Handle<engine::GameObject> MarkObj;
    MarkType Type = MarkType::None;
    OnMark3dTouched _onTouched;
    int _updateCallCount = 0;

    // Instantiates the template iPrefabName (a built-in resource) under iParent, inactive, at
    // world position iPos with local scale iLocalScale, and initialises its Mark3D. None (and an
    // error naming the failed step) when the template cannot be loaded or made, or has no
    // Mark3D; the object is returned also when Init reports a missing MarkObj.
    static engine::GameObject* Load(engine::Transform* iParent, glm::vec3 iPos,
                                    glm::vec3 iLocalScale, MarkType iType,
                                    OnMark3dTouched iOnTouched, const std::string& iPrefabName);
    // Stores the type and the callback; false (and an error) without a MarkObj.
    bool Init(MarkType iType, OnMark3dTouched iOnTouched, const std::string& iPrefabName);

    template <class V>
    void Reflect(V& v) {
        v.Field("MarkObj", MarkObj);
    }

  protected:
    void Update() override;
};

}  // namespace hx
