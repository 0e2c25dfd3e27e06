// A frame of the open 3D world view in the booted game: the world scene with every house model
// (their tags, the landmarks, the sea and islands) drawn by its camera into the screen-sized
// texture with the name tags, then the screen (the view's raw image, buttons and the top bar),
// at the phone portrait size (750 x 1334) on software OpenGL (llvmpipe), offscreen, finished
// with glFinish. Each iteration is one game step, the scene collected and the frame drawn. The
// goal is 60 frames a second (16.7 ms); the counter "goal_share" is the frame time over it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BootedGame.h"
#include "bench/OffscreenView.h"
#include "core/UIMgr.h"
#include "engine/view/SceneRenderer.h"
#include "ui/UIWorldViewLayer.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

void BM_WorldViewFrame(benchmark::State& state) {
    hx::bench::OffscreenView gl(kWidth, kHeight);
    if (!gl.Open(state)) {
        return;
    }
    hx::bench::BootedGame game("hx-bench-world-view");
    game.Start(150);
    hx::UIMgr::OpenPanel(hx::UIWorldViewLayer::NAME, nullptr, hx::PanelLevel::Common);
    hx::UIWorldViewLayer* view = nullptr;
    for (int i = 0; i < 30 * 20 && (view == nullptr || !view->Ready()); ++i) {
        game.Step();
        view = hx::UIMgr::GetPanel<hx::UIWorldViewLayer>();
    }
    if (view == nullptr || !view->Ready() || view->TagCount() == 0) {
        state.SkipWithError("the world view did not open");
        return;
    }
    game.Step(60);  // the clouds gone
    engine::SceneRenderer scene;
    gl.TimeFrames(state, scene, game.App().GetScene(), [&game] { game.Step(); });
    const auto& passes = scene.TexturePasses();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tags"] = static_cast<double>(view->TagCount());
    state.counters["world_meshes"] =
        passes.empty() ? 0.0 : static_cast<double>(passes.front().list.Meshes().size());
    state.SetLabel(gl.window->GlRenderer() + ", " + gl.window->VideoDriver());
}
BENCHMARK(BM_WorldViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
