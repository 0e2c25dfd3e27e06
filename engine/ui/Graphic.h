// Base of everything the UI draws (images, raw images, texts). A graphic has a colour, can be a
// ray-cast target (what the pointer hits) and can be clipped by masks above it.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Canvas;
class RectTransform;
class UiDrawContext;

class Graphic : public Component {
  public:
    const glm::vec4& Colour() const { return colour_; }
    void SetColour(const glm::vec4& c) { colour_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool on) { maskable_ = on; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas on the object or above it.
    Canvas* GetCanvas() const;

    // Whether a point in local space (inside `rect`, the local rectangle) hits the graphic.
    virtual bool HitTest(glm::vec2 local, const Rect& rect) const { return rect.Contains(local); }
    // Adds the graphic's draw items (screen space) to the context.
    virtual void Emit(UiDrawContext& context) = 0;
    // The material it draws with: the default one unless a graphic makes its own variant.
    virtual UiMaterial MaterialForRendering() { return UiMaterial{}; }

  protected:
    void Awake() override;

    template <class V>
    void ReflectGraphic(V& v) {
        v.Field("colour", colour_);
        v.Field("raycastTarget", raycastTarget_);
        v.Field("maskable", maskable_);
    }

    glm::vec4 colour_{1.0f};
    bool raycastTarget_ = true;
    bool maskable_ = true;
};

}  // namespace engine::ui
