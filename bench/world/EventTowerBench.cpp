// Frames per second of the finished event tower (house 1110 as the event scene builds it: 36
// floors and the closing floor, every brick shown) in the window renderer at the phone portrait
// size (750 x 1334), offscreen: each frame the scene renderer collects the scene with the house
// shapes and draws it, finished with glFinish. The goal is 60 frames per second.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "bench/OffscreenView.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/view/SceneRenderer.h"
#include "world/DogHouseController.h"
#include "world/HouseRenderList.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

void BM_FinishedEventTowerFrame(benchmark::State& state) {
    hx::bench::OffscreenView gl(kWidth, kHeight);
    if (!gl.Open(state)) {
        return;
    }
    std::string error;
    engine::SimulatedClock clock;
    engine::Time time{clock};
    engine::Scene scene{time};
    hx::DogHouseController* house =
        hx::HouseRenderList::ShowHouse(scene, HALVORNIX_ASSETS_DIR, 1110, 1.0f, &error);
    if (house == nullptr || house->EventFloorList.size() != 36) {
        state.SkipWithError(house == nullptr ? error.c_str() : "the tower was not built");
        return;
    }
    const int provider = engine::SceneRenderer::AddMeshProvider(hx::HouseRenderList::Provide);
    engine::SceneRenderer view;
    gl.target->Bind();
    for (auto _ : state) {
        view.Collect(scene);
        view.Draw(*gl.renderer, kWidth, kHeight);
        glFinish();
    }
    engine::SceneRenderer::RemoveMeshProvider(provider);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = static_cast<double>(view.List().Meshes().size());
    state.SetLabel(gl.window->GlRenderer() + ", " + gl.window->VideoDriver());
}
BENCHMARK(BM_FinishedEventTowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
