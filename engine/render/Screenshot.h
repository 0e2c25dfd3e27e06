// Renders one frame offscreen and writes it as a PNG (the --screenshot FILE flag). Works
// without a display: the window is hidden and SDL's offscreen driver is used when headless.
#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ScreenshotOptions {
    int width = 750;
    int height = 1334;
    RendererSettings renderer;
};

class Screenshot {
  public:
    // With an existing renderer (its context current). A failure's reason goes to *error when
    // given (the caller says it), else to the log.
    static bool Write(Renderer& renderer, const RenderList& list, const Camera& camera,
                      const std::string& path, int width, int height, std::string* error = nullptr);
    // Opens a hidden window, a GL context and a renderer of its own for the one frame.
    static bool Write(const RenderList& list, const Camera& camera, const std::string& path,
                      const ScreenshotOptions& options = {}, std::string* error = nullptr);
};

}  // namespace engine
