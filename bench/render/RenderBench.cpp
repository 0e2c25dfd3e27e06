// Frames per second of the renderer at the phone portrait size (750 x 1334), offscreen: the
// 5,000-brick demo scene with its panel and texts, drawn and finished (glFinish) each frame;
// once more with the read-back that a screenshot adds.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/render/DemoScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

namespace {

struct Setup {
    std::unique_ptr<engine::RenderWindow> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
    std::string error;

    Setup() {
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        window = engine::RenderWindow::Create(settings, &error);
        if (window) {
            renderer = engine::Renderer::Create({}, &error);
        }
        if (renderer) {
            target = engine::RenderTarget::Create(750, 1334, &error);
        }
    }
};

void BM_Bricks5000(benchmark::State& state) {
    Setup setup;
    if (!setup.target) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    const engine::RenderList list = engine::DemoScene::Build(5000);
    const engine::Camera camera = engine::DemoScene::MainCamera();
    setup.target->Bind();
    for (auto _ : state) {
        setup.renderer->Draw(list, camera, 750, 1334);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(setup.window->GlRenderer() + ", " + setup.window->VideoDriver());
}
BENCHMARK(BM_Bricks5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Bricks5000WithReadBack(benchmark::State& state) {
    Setup setup;
    if (!setup.target) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    const engine::RenderList list = engine::DemoScene::Build(5000);
    const engine::Camera camera = engine::DemoScene::MainCamera();
    for (auto _ : state) {
        engine::Image image = setup.renderer->RenderToImage(list, camera, 750, 1334);
        benchmark::DoNotOptimize(image.Data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Bricks5000WithReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
