// Turns the UI of a scene into the renderer's UI elements: every drawn graphic in draw order
// (UiDrawOrder), at its canvas's sorting order, with the alpha of its canvas groups and clipped
// to the masks above it (a camera's render texture gets the world-space canvases seen through
// that camera instead, see UiRenderOptions). Call once a frame before drawing, after the screen
// size is set; it
// brings the layout up to date first (UiLayout::Resolve). Only a drawn frame (window or
// screenshot) calls it: a headless run builds no render list and lays out no text for drawing.
#pragma once

#include "engine/render/RenderList.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
class Scene;
class SceneCamera;
}  // namespace engine

namespace engine::ui {

struct UiRenderOptions {
    TextMeasurer* measurer = nullptr;   // the default measurer when null
    SpriteRegistry* sprites = nullptr;  // the shared registry when null
    TextureResolver textures;           // raw images' texture names
    // With a camera: only the world-space canvases seen through it, for its render texture (in
    // the texture's pixels). Without: the screen's UI, which leaves out the world-space canvases
    // whose camera draws into a texture.
    const SceneCamera* camera = nullptr;
};

class UiRenderBuilder {
  public:
    static void Build(const Scene& scene, RenderList& list, const UiRenderOptions& options = {});
};

}  // namespace engine::ui
