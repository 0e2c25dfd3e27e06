// A frame of the island screen in the booted game with the full island: ten board workers at
// work, every resource station grown, the HUD of every button, the board full; the house scene
// and the whole UI drawn at the phone portrait size (750 x 1334) on software OpenGL (llvmpipe),
// offscreen, finished with glFinish. Each iteration is one game step, the scene collected and the
// frame drawn. The window's floor is 30 frames a second (33.3 ms); "fps" is the frames per second.
// LP_NUM_THREADS=0 draws in the benchmark's own thread: its CPU time is then the whole frame on one
// core. The second benchmark hides the panels, for the share of the HUD in the frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BootedGame.h"
#include "bench/OffscreenView.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/view/SceneRenderer.h"
#include "progression/GuideManager.h"
#include "workers/WorkersFactory.h"

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

// With iUi false the panels' root is hidden: the house scene alone, for the share of the HUD.
void IslandFrame(benchmark::State& state, bool iUi) {
    hx::bench::OffscreenView gl(kWidth, kHeight);
    if (!gl.Open(state)) {
        return;
    }
    hx::bench::BootedGame game("hx-bench-hud");
    game.Start(150);
    // A player past the tutorial: its dialog and its dimming overlay are not the island screen.
    hx::GuideManager::Instance().StopGuideRoutines();
    for (const char* panel : {"UIDialogLayer", "UIGuideLayer", "UIOnlyLook"}) {
        hx::UIMgr::ClosePanel(panel);
    }
    hx::bench::BootedGame::FillIsland();
    game.Step(300);
    if (!iUi) {
        if (engine::GameObject* root = game.App().GetScene().Find(hx::UIManager::kRootTemplate)) {
            root->SetActive(false);
        }
    }
    engine::SceneRenderer scene;
    gl.TimeFrames(state, scene, game.App().GetScene(), [&game] { game.Step(); });
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(gl.renderer->LastDrawCalls());
    state.counters["workers"] =
        static_cast<double>(hx::WorkersFactory::Instance().Workers().size());
    state.SetLabel(gl.window->GlRenderer() + ", " + gl.window->VideoDriver());
}
void BM_IslandHudFrameFullIsland(benchmark::State& state) {
    IslandFrame(state, true);
}
void BM_IslandFrameFullIslandWithoutPanels(benchmark::State& state) {
    IslandFrame(state, false);
}
BENCHMARK(BM_IslandHudFrameFullIsland)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IslandFrameFullIslandWithoutPanels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
