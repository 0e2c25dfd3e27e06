// Frames of a static UI, headless: a root canvas with a scaler and a raycaster, panels of images
// nested 8 deep (each level a container image with the panel's elements spread over the levels),
// an event system, nothing changing.
//   BM_StaticUiFrame/20 and /2000   a frame with no input, for the 20- and the 2,000-element
//                                   canvas: the cost should not grow with the UI's size
//   BM_PointerMoveFrame/2000        a frame in which the mouse moves by a pixel over the panels:
//                                   one ray cast through the whole draw order
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kDepth = 8;

struct StaticUi {
    std::filesystem::path folder;
    std::unique_ptr<engine::App> app;
    engine::ScriptedInputSource script;
    engine::Input input{&script};
    int elements = 0;

    // `total` elements in 20 panels (2 panels for fewer than 100 elements).
    explicit StaticUi(int total) {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        engine::Screen::Instance().SetSize(750, 1334);
        folder = std::filesystem::temp_directory_path() / "hx-bench-ui";
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.assetsDir = folder.string();
        app = std::make_unique<engine::App>(options, std::make_unique<engine::SimulatedClock>());
        app->AddHook(engine::FramePhase::Input, [this] { input.BeginFrame(); });
        engine::Scene& scene = app->GetScene();
        scene.CreateObject("EventSystem")
            ->AddComponent<engine::ui::EventSystem>()
            ->SetInput(&input);
        engine::GameObject* root = scene.CreateObject("UIRoot");
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        const int panels = total >= 100 ? 20 : 2;
        const int perPanel = total / panels;
        for (int p = 0; p < panels; ++p) {
            engine::GameObject* level =
                Image(scene, root, "Panel" + std::to_string(p),
                      {p % 4 * 150.0f - 225.0f, p / 4 * 200.0f - 400.0f}, {140.0f, 190.0f});
            // The panel and its nested levels count as elements; the rest are leaves.
            int left = perPanel - 1;
            for (int d = 1; d < kDepth && left > 0; ++d, --left) {
                level = Image(scene, level, "Level" + std::to_string(d), {2.0f, 2.0f},
                              {-8.0f, -8.0f}, true);
            }
            for (int i = 0; left > 0; ++i, --left) {
                engine::GameObject* leaf =
                    Image(scene, level, "btn_" + std::to_string(i),
                          {float(i % 5) * 20.0f - 40.0f, 0.0f}, {18.0f, 18.0f});
                leaf->AddComponent<engine::ui::Button>();
            }
        }
        // Started and laid out: a static UI changes no more after its first frames.
        for (int i = 0; i < 3; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    ~StaticUi() {
        app.reset();
        std::filesystem::remove_all(folder);
        engine::Screen::Instance().Reset();
    }

    engine::GameObject* Image(engine::Scene& scene, engine::GameObject* parent,
                              const std::string& name, glm::vec2 position, glm::vec2 size,
                              bool stretch = false) {
        engine::GameObject* o = scene.CreateObject(name, &parent->GetTransform());
        auto* rt = o->AddComponent<engine::ui::RectTransform>();
        if (stretch) {
            rt->SetAnchorMin({0.0f, 0.0f});
            rt->SetAnchorMax({1.0f, 1.0f});
        }
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        o->AddComponent<engine::ui::Image>();
        ++elements;
        return o;
    }
};

void BM_StaticUiFrame(benchmark::State& state) {
    StaticUi ui(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ui.app->Step(1.0 / 30.0);
    }
    state.counters["elements"] = ui.elements;
}
BENCHMARK(BM_StaticUiFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveFrame(benchmark::State& state) {
    StaticUi ui(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the middle panels, a pixel a frame.
        const float x = 300.0f + static_cast<float>(step++ % 100);
        ui.script.MouseMove({x, 600.0f});
        ui.app->Step(1.0 / 30.0);
    }
    state.counters["elements"] = ui.elements;
}
BENCHMARK(BM_PointerMoveFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
