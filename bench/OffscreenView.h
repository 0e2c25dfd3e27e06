// Shared set-up of the benchmarks that draw with the window renderer: a hidden window without
// vsync, its renderer and an offscreen target of the given size (the phone portrait size by
// default). `target` is empty with the reason in `error` when any part cannot be made; Open gives
// that reason to the benchmark.
#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/view/SceneRenderer.h"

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
        _width = width;
        _height = height;
    }

    // Sets the engine's screen and the scene camera to the view's size; false, with the reason
    // the view could not be made given to the benchmark, when there is none.
    bool Open(benchmark::State& state) const {
        if (!target) {
            state.SkipWithError(error.c_str());
            return false;
        }
        engine::Screen::Instance().SetSize(_width, _height);
        engine::SceneCamera::SetScreenSize(_width, _height);
        return true;
    }

    // Times one frame a round of the benchmark: iStep runs it, then iScene collects iWorld and
    // draws it into the target, waiting for the GPU to finish.
    template <class Step>
    void TimeFrames(benchmark::State& state, engine::SceneRenderer& iScene, engine::Scene& iWorld,
                    Step iStep) {
        target->Bind();
        for (auto _ : state) {
            iStep();
            iScene.Collect(iWorld);
            iScene.Draw(*renderer, _width, _height);
            glFinish();
        }
    }

  private:
    int _width = 0;
    int _height = 0;
};

}  // namespace hx::bench
