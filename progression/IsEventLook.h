// Two small behaviours that give an object its event-scene look: IsEventMaterial sets the
// colour its renderer draws with (a mesh renderer's, else a UI graphic's) at start, and
// IsEventSprite sets its image's sprite each time the object is enabled.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace hx {

class IsEventMaterial : public engine::Component {
  public:
    static constexpr const char* NAME = "IsEventMaterial";

    // The drawing colours outside and inside the event scene (the engine's materials are the
    // renderers' colours).
    glm::vec4 normalMat{1.0f};
    glm::vec4 eventMat{1.0f};

    template <class V>
    void Reflect(V& v) {
        v.Field("normalMat", normalMat);
        v.Field("eventMat", eventMat);
    }

  protected:
    void Start() override;
};

class IsEventSprite : public engine::Component {
  public:
    static constexpr const char* NAME = "IsEventSprite";

    // The image; the object's own when unset.
    engine::Handle<engine::ui::Image> img;
    std::string normalSprite;
    std::string eventSprite;
    bool bNeedNativeSize = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("img", img);
        v.Field("normalSprite", normalSprite);
        v.Field("eventSprite", eventSprite);
        v.Field("bNeedNativeSize", bNeedNativeSize);
    }

  protected:
    void OnEnable() override;
};

}  // namespace hx
