/*
 * Turns a render list into a PNG in two steps, offscreen render then save, and stops at the first
 * that fails. The overload without a renderer only builds a window and a renderer, then hands over
 * to the other one.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/render/RenderWindow.h"

namespace engine {

namespace {

// A caller that takes the error says it; otherwise it is logged here.
bool Fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what;
    } else {
        Log::Error("[Screenshot] " + what);
    }
    return false;
}

}  // namespace

bool Screenshot::Write(Renderer& renderer, const RenderList& list, const Camera& camera,
                       const std::string& path, int width, int height, std::string* error) {
    // Collected locally so that Fail has a text to log when error is null; on success *error stays
    // untouched.
    std::string reason;
    Image image = renderer.RenderToImage(list, camera, width, height, &reason);
    if (image.Empty()) {
        return Fail(error, reason);
    }
    if (!image.SavePng(path, &reason)) {
        return Fail(error, reason);
    }
    Log::Info("[Screenshot] wrote " + path + " (" + std::to_string(width) + " x " +
              std::to_string(height) + ")");
    return true;
}

bool Screenshot::Write(const RenderList& list, const Camera& camera, const std::string& path,
                       const ScreenshotOptions& options, std::string* error) {
    WindowSettings settings;
    settings.title = "Halvornix screenshot";
    // Does not limit the picture: the frame goes to an offscreen target of the options' size, 750
    // x 1334 by default.
    settings.width = 64;
    settings.height = 64;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    std::string reason;
    auto window = RenderWindow::Create(settings, &reason);
    if (!window) {
        return Fail(error, reason);
    }
    // Must come after the window, whose GL context it needs; being declared later, it is also
    // destroyed first, while that context still exists.
    auto renderer = Renderer::Create(options.renderer, &reason);
    if (!renderer) {
        return Fail(error, reason);
    }
    return Write(*renderer, list, camera, path, options.width, options.height, error);
}

}  // namespace engine
