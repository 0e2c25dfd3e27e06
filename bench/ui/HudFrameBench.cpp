// A frame of the island screen in the booted game with the full island: ten board workers at
// work, every resource station grown, the HUD of every button, the board full; the house scene
// and the whole UI drawn at the phone portrait size (750 x 1334) on software OpenGL (llvmpipe),
// offscreen, finished with glFinish. Each iteration is one game step, the scene collected and the
// frame drawn. The window's floor is 30 frames a second (33.3 ms); "fps" is the frames per second.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>

#include "bench/BootedGame.h"
#include "bench/OffscreenView.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/view/SceneRenderer.h"
#include "workers/WorkersFactory.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

void BM_IslandHudFrameFullIsland(benchmark::State& state) {
    hx::bench::OffscreenView gl(kWidth, kHeight);
    if (!gl.target) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    engine::Screen::Instance().SetSize(kWidth, kHeight);
    engine::SceneCamera::SetScreenSize(kWidth, kHeight);
    hx::bench::BootedGame game("hx-bench-hud");
    game.Start(150);
    hx::bench::BootedGame::FillIsland();
    game.Step(300);
    engine::SceneRenderer scene;
    gl.target->Bind();
    for (auto _ : state) {
        game.Step();
        scene.Collect(game.App().GetScene());
        scene.Draw(*gl.renderer, kWidth, kHeight);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["workers"] =
        static_cast<double>(hx::WorkersFactory::Instance().Workers().size());
    state.SetLabel(gl.window->GlRenderer() + ", " + gl.window->VideoDriver());
}
BENCHMARK(BM_IslandHudFrameFullIsland)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
