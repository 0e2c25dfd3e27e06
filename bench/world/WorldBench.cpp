// A frame of the booted game's house scene (house 1001, headless) with 20 icon boards facing
// the camera and running their release-tap tests, 10 portrait rigs and the touch surface, while
// the pointer presses and releases over the boards every tenth frame. The goal for a full
// island is at most 0.33 ms a frame.
#include <benchmark/benchmark.h>

#include "bench/BootedGame.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/CharacterShowMgr.h"
#include "world/TouchBoard3D.h"

namespace {

void BM_HouseFrameWithMarkersPortraitsAndTouch(benchmark::State& state) {
    hx::bench::BootedGame game("hx-bench-world");
    engine::ScriptedInputSource script;
    engine::Input input(&script);
    engine::InputPhase::Attach(game.App(), input);
    game.Start(150);
    engine::Transform* root = &game.App().GetScene().CreateObject("Markers")->GetTransform();
    for (int i = 0; i < 20; ++i) {
        hx::TouchBoard3D::Load(
            root, [] {}, glm::vec3(-9.5f + i, 1.5f, -3.0f),
            i % 2 == 0 ? "crop_icon_1" : "fish_icon_2");
    }
    for (int i = 0; i < 10; ++i) {
        hx::CharacterShowMgr::Instance().GetCharacterShow(100 + i, 256, 256);
    }
    game.Step(5);
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) {
            script.MouseDown({375, 700}).MouseUp({375, 700}, 1);
        }
        game.Step();
        ++frame;
    }
    state.counters["objects"] = static_cast<double>(game.App().GetScene().ObjectCount());
}
BENCHMARK(BM_HouseFrameWithMarkersPortraitsAndTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
