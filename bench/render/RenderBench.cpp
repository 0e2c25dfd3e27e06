// Frames per second of the renderer at the phone portrait size (750 x 1334), offscreen: the
// 5,000-brick demo scene with its panel and texts, drawn and finished (glFinish) each frame;
// once more with the read-back that a screenshot adds. The 2,000-brick scene (about what a
// full island shows), with two variants that tell what bounds a frame: the same scene on a
// target of a hundredth of the pixels (the fill taken away), and no bricks at the full size
// (the geometry and the instance upload taken away).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench/OffscreenView.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

namespace {

using Setup = hx::bench::OffscreenView;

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

// Arguments: bricks, target width, target height.
void BM_Bricks(benchmark::State& state) {
    const int bricks = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    Setup setup(width, height);
    if (!setup.target) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    const engine::RenderList list = engine::DemoScene::Build(bricks);
    const engine::Camera camera = engine::DemoScene::MainCamera();
    setup.target->Bind();
    for (auto _ : state) {
        setup.renderer->Draw(list, camera, width, height);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = setup.renderer->LastDrawCalls();
}
BENCHMARK(BM_Bricks)
    ->Args({2000, 750, 1334})
    ->Args({2000, 75, 133})
    ->Args({0, 750, 1334})
    ->ArgNames({"bricks", "width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
