// A texture drawn over the rectangle: a render texture (what a camera last drew into it, shown
// by the renderer under the texture's id), a run-time texture (Texture2D), or a texture by name
// resolved when the UI is built.
// Without either, or once the render texture is gone, it is a plain rectangle in the colour.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
  public:
    const std::string& TextureName() const { return textureName_; }
    // Names a texture (clears the render texture and the run-time texture).
    void SetTexture(std::string name) {
        textureName_ = std::move(name), renderTexture_.Reset(), picture_.reset();
    }
    // Shows a run-time texture (clears the name and the render texture); nullptr shows none.
    void SetTexture(TexturePtr texture) {
        picture_ = std::move(texture), textureName_.clear(), renderTexture_.Reset();
    }
    const TexturePtr& RuntimeTexture() const { return picture_; }
    // The render texture shown; nullptr when none (or when it was deleted).
    engine::RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
    // Shows a render texture (clears the texture name); nullptr shows none.
    void SetRenderTexture(engine::RenderTexture* texture) {
        renderTexture_ = texture, textureName_.clear(), picture_.reset();
    }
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
    Handle<engine::RenderTexture> renderTexture_;
    TexturePtr picture_;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
