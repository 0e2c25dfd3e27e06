// What a graphic needs while it adds itself to a RenderList: the sorting order it draws at, the
// alpha of its canvas groups, the clip rectangle of its masks, the text measurement, the
// sprites and textures. Rectangles come in screen space (origin bottom-left, y up) and are
// turned into the renderer's top-left pixels here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class SpriteRegistry;
class TextMeasurer;

// A texture name (from a raw image) to a renderer texture; 0 when unknown.
using TextureResolver = std::function<TextureId(const std::string& name)>;

class UiDrawContext {
  public:
    RenderList* list = nullptr;
    int sortingOrder = 0;
    float alpha = 1.0f;
    // The intersection of the masks above the graphic (screen space), when it is cut by them.
    std::optional<Rect> clip;
    // A graphic drawn with a stencil material: the masks above it (screen space, outermost
    // first) and its test; clip is not used then.
    std::vector<Rect> stencilMasks;
    UiMaterial material;
    TextMeasurer* measurer = nullptr;
    SpriteRegistry* sprites = nullptr;
    TextureResolver textures;
    float screenHeight = 0.0f;

    // Each is cut to `clip`: quads exactly (their texture coordinates follow), sprites and
    // texts by the renderer's scissor rectangle; one wholly outside is dropped. With a stencil
    // material the element carries the masks and the test instead. A quad shows texture, or
    // the render texture, or the run-time picture, when one is given.
    void AddQuad(const Rect& screen, glm::vec4 colour, TextureId texture = 0,
                 glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f}, RenderTextureId renderTexture = 0,
                 std::shared_ptr<const Texture2D> picture = nullptr);
    void AddSprite(const Rect& screen, UiSprite sprite);
    void AddText(const Rect& screen, UiText text);

    UiRect ToTarget(const Rect& screen) const {
        return {screen.x, screenHeight - screen.y - screen.height, screen.width, screen.height};
    }

  private:
    // The element's clip for a sprite or text; false when it lies wholly outside the masks.
    bool ClipOf(const Rect& screen, UiClip& out) const;
    UiClip StencilClip() const;
};

}  // namespace engine::ui
