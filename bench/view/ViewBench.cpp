// Frames per second of a scene of 5,000 instanced bricks (MeshRenderers on scene objects) plus
// the demo panel at the phone portrait size (750 x 1334), offscreen: each frame the
// SceneRenderer collects the scene (camera, world transforms, UI) and the renderer draws it,
// finished with glFinish. The collection alone is measured too.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/SceneRenderer.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kBricks = 5000;

struct World {
    engine::SimulatedClock clock;
    engine::Time time{clock};
    engine::Scene scene{time};
    World() {
        engine::Screen::Instance().SetSize(kWidth, kHeight);
        engine::SceneCamera::SetScreenSize(kWidth, kHeight);
        engine::DemoWorld::Build(scene, kBricks);
    }
};

void BM_SceneBricks5000(benchmark::State& state) {
    std::string error;
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    auto window = engine::RenderWindow::Create(settings, &error);
    auto renderer = window ? engine::Renderer::Create({}, &error) : nullptr;
    auto target = renderer ? engine::RenderTarget::Create(kWidth, kHeight, &error) : nullptr;
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    engine::SceneRenderer view;
    target->Bind();
    for (auto _ : state) {
        view.Collect(world.scene);
        view.Draw(*renderer, kWidth, kHeight);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = static_cast<double>(view.List().Meshes().size());
    state.SetLabel(window->GlRenderer() + ", " + window->VideoDriver());
}
BENCHMARK(BM_SceneBricks5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollectBricks5000(benchmark::State& state) {
    World world;
    engine::SceneRenderer view;
    for (auto _ : state) {
        view.Collect(world.scene);
        benchmark::DoNotOptimize(view.List().Meshes().data());
    }
    state.counters["collects_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CollectBricks5000)->Unit(benchmark::kMillisecond);

}  // namespace
