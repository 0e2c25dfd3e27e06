// Shared set-up of the benchmarks that draw with the window renderer: a hidden window without
// vsync, its renderer and an offscreen target of the given size (the phone portrait size by
// default). `target` is empty with the reason in `error` when any part cannot be made.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

namespace hx::bench {

struct OffscreenView {
    std::unique_ptr<engine::RenderWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
    std::string error;

    explicit OffscreenView(int width = 750, int height = 1334) {
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        window = engine::RenderWindow::Create(settings, &error);
        renderer = window ? engine::Renderer::Create({}, &error) : nullptr;
        target = renderer ? engine::RenderTarget::Create(width, height, &error) : nullptr;
    }
};

}  // namespace hx::bench
