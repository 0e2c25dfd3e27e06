/*
 * Emits one quad over the element's screen rectangle, picking its texture source at draw time.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

void RawImage::Emit(UiDrawContext& ctx) {
    RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    TextureId texture = 0;
    if (!textureName_.empty() && ctx.textures) {
        texture = ctx.textures(textureName_);
    }
    const engine::RenderTexture* shown = renderTexture_.Get();
    // Turns x, y, width, height into two corners: (0.25, 0.5, 0.5, 0.25) becomes (0.25, 0.5, 0.75,
    // 0.75).
    const glm::vec4 uv{uvRect_.x, uvRect_.y, uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w};
    ctx.AddQuad(rt->ScreenRect(), colour_, texture, uv, shown != nullptr ? shown->Id() : 0,
                shown == nullptr ? picture_ : nullptr);
}

}  // namespace engine::ui
