// What a graphic needs while it adds itself to a RenderList: the sorting order it draws at, the
// alpha of its canvas groups, the clip rectangle of its masks, the text measurement, the
// sprites and textures. Rectangles come in screen space (origin bottom-left, y up) and are
// turned into the renderer's top-left pixels here.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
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
    std::optional<Rect> clip;
    TextMeasurer* measurer = nullptr;
    SpriteRegistry* sprites = nullptr;
    TextureResolver textures;
    float screenHeight = 0.0f;

    // Each is clipped against `clip`: quads exactly (their texture coordinates follow),
    // sprites and texts are kept whole while their centre lies inside it and dropped otherwise.
    // A quad shows texture, or the render texture when one is given.
    void AddQuad(const Rect& screen, glm::vec4 colour, TextureId texture = 0,
                 glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f}, RenderTextureId renderTexture = 0);
    void AddSprite(const Rect& screen, UiSprite sprite);
    void AddText(const Rect& screen, UiText text);

    UiRect ToTarget(const Rect& screen) const {
        return {screen.x, screenHeight - screen.y - screen.height, screen.width, screen.height};
    }

  private:
    bool KeepWhole(const Rect& screen) const;
};

}  // namespace engine::ui
