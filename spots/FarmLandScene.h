// The scene side of a farm land: the component on the "FarmLand" template (bundle
// "farmland_prefab"). Its Root is the parent of the block objects, BornPosTrans gives the x and z
// of the farmers' spawn point in the event scene, and FakeFriendOptProbability the chance that a
// bot friend waters a block once its farmer has planted every field. Each frame it drives the
// farm land that owns it (its task queues and tasks).
#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace hx {

class FarmLandScene : public engine::Component {
  public:
    static constexpr const char* kBundle = "farmland_prefab";
    static constexpr const char* kTemplate = "FarmLand";

    engine::Handle<engine::Transform> Root;
    engine::Handle<engine::Transform> BornPosTrans;
    float FakeFriendOptProbability = 0.1f;
    // The owner's per-frame work; none while no farm land owns the object.
    std::function<void()> OnFrame;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Root);
        HX_FIELD(BornPosTrans);
        HX_FIELD(FakeFriendOptProbability);
    }

  protected:
    void Update() override {
        if (OnFrame) {
            OnFrame();
        }
    }
};

}  // namespace hx
