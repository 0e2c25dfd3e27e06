// Drives the colour of a mesh renderer: once started with init, it sets the renderer's colour
// property "_Color" to mColor every frame (through its property block).
#pragma once

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/view/MeshRenderer.h"

namespace hx {

// The per-renderer values a component sets on a renderer without touching its material.
struct MaterialPropertyBlock {
    glm::vec4 color{1.0f};
    void SetColor(const glm::vec4& iColor) { color = iColor; }
};

class MeshRenderAlpha : public engine::Component {
  public:
    glm::vec4 mColor{1.0f};
    engine::Handle<engine::MeshRenderer> meshRenderer;
    MaterialPropertyBlock propertyBlock;
    bool bStart = false;

    // Takes the renderer's current values into the block and starts.
    void init(engine::MeshRenderer* iRenderer);

    template <class V>
    void Reflect(V& v) {
        v.Field("mColor", mColor);
    }

  protected:
    void Update() override;
};

}  // namespace hx
