// A texture drawn over the rectangle: a render texture's id, or a texture by name that the
// renderer resolves when the UI is drawn. Without either it is a plain rectangle in the colour.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
  public:
    const std::string& TextureName() const { return textureName_; }
    // Names a texture (clears the render texture id).
    void SetTexture(std::string name) { textureName_ = std::move(name), textureId_ = 0; }
    TextureId RenderTexture() const { return textureId_; }
    // Shows a render texture (clears the texture name).
    void SetRenderTexture(TextureId id) { textureId_ = id, textureName_.clear(); }
    // The part of the texture shown: x, y, width, height in 0..1 from the top-left.
    const glm::vec4& UvRect() const { return uvRect_; }
    void SetUvRect(const glm::vec4& r) { uvRect_ = r; }

    void Emit(UiDrawContext& context) override;

    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v.Field("texture", textureName_);
        v.Field("uvRect", uvRect_);
    }

  private:
    std::string textureName_;
    TextureId textureId_ = 0;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
