// renderdemo: draws the renderer's demo scene. With --screenshot FILE it writes one frame as a
// PNG (headless works); without it, it shows the scene in a window until closed.
//   renderdemo [--screenshot FILE] [--width W] [--height H] [--bricks N] [--font PATH]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: renderdemo [--screenshot FILE] [--width W] [--height H] [--bricks N] "
                 "[--font PATH]\n");
    return 2;
}

// Accepts only text that is a whole decimal number from low to high, and leaves *out untouched
// otherwise. "12x" fails because end stops at the x, an empty text because end stays at its start,
// and a number too long for a long because strtol then returns the largest or smallest long, which
// lies outside the limits used here.
bool ParseInt(const char* text, int low, int high, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

int RunWindow(const engine::RenderList& list, const engine::Camera& camera,
              const engine::RendererSettings& settings, int width, int height) {
    engine::WindowSettings window;
    window.title = "Halvornix render demo";
    window.width = width;
    window.height = height;
    std::string error;
    auto view = engine::RenderWindow::Create(window, &error);
    if (!view) {
        std::fprintf(stderr, "renderdemo: %s\n", error.c_str());
        return 1;
    }
    // Declared after the window, so the renderer is destroyed before it on return.
    auto renderer = engine::Renderer::Create(settings, &error);
    if (!renderer) {
        std::fprintf(stderr, "renderdemo: %s\n", error.c_str());
        return 1;
    }
    // Waiting events are drained before each frame, and the drawable size is asked anew per frame,
    // so a resized window is followed. A quit ends the loop only after the current pass, so one
    // more frame is drawn.
    for (bool running = true; running;) {
        SDL_Event event;
        // The window loaded SDL2.
        while (engine::SdlLibrary::Loaded().PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
                running = false;
            }
        }
        // The demo's UI is laid out in pixels for 750 x 1334; a smaller window shows a part.
        renderer->Draw(list, camera, view->DrawableWidth(), view->DrawableHeight());
        view->SwapBuffers();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    // The defaults match the size the demo's UI is laid out for, so the whole of it shows.
    int width = 750;
    int height = 1334;
    int bricks = engine::DemoScene::kDefaultBricks;
    engine::RendererSettings settings;
    // An option counts only with a value behind it; --width as the last argument leads to the
    // usage text like an unknown option.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (arg == "--width" && hasValue) {
            if (!ParseInt(argv[++i], 1, 8192, &width)) {
                return Usage();
            }
        } else if (arg == "--height" && hasValue) {
            if (!ParseInt(argv[++i], 1, 8192, &height)) {
                return Usage();
            }
        } else if (arg == "--bricks" && hasValue) {
            // Zero bricks is allowed, whereas a width or height starts at 1.
            if (!ParseInt(argv[++i], 0, 1000000, &bricks)) {
                return Usage();
            }
        } else if (arg == "--font" && hasValue) {
            settings.fontPath = argv[++i];
        } else {
            return Usage();
        }
    }
    const engine::RenderList list = engine::DemoScene::Build(bricks);
    const engine::Camera camera = engine::DemoScene::MainCamera();
    // Without a file name the scene goes to a window; the same list, camera and settings serve
    // both ways.
    if (screenshot.empty()) {
        return RunWindow(list, camera, settings, width, height);
    }
    engine::ScreenshotOptions options;
    options.width = width;
    options.height = height;
    options.renderer = settings;
    std::string error;
    if (!engine::Screenshot::Write(list, camera, screenshot, options, &error)) {
        std::fprintf(stderr, "renderdemo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
