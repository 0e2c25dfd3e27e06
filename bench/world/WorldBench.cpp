// A frame of the booted game's house scene (house 1001, headless) with 20 icon boards facing
// the camera and running their release-tap tests, 10 portrait rigs and the touch surface, while
// the pointer presses and releases over the boards every tenth frame. The goal for a full
// island is at most 0.33 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/LoadingController.h"
#include "core/TimeController.h"
#include "core/UIManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/ViewComponents.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "world/BuildingManager.h"
#include "world/CharacterShowMgr.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/TouchBoard3D.h"
#include "world/WorldHouseController.h"

namespace {

void ResetGame() {
    hx::CharacterShowMgr::ResetInstance();
    hx::TimeController::ResetInstance();
    hx::LoadingController::ResetInstance();
    hx::UIManager::ResetInstance();
    hx::BuildingManager::ResetInstance();
    hx::WorldHouseController::ResetInstance();
    hx::IslandController::ResetInstance();
    hx::HouseController::ResetStatics();
    hx::GameDataManager::ResetInstance();
    hx::GuideManager::ResetInstance();
    hx::SocialContactManager::ResetInstance();
    hx::EventListenerManager::ResetInstance();
    hx::StorageUtil::Reset();
    hx::ServerUtil::Reset();
    hx::QelSdk::Reset();
    hx::ConfigManager::ResetAll();
    engine::AssetManager::Instance().Reset();
}

void BM_HouseFrameWithMarkersPortraitsAndTouch(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "hx-bench-world";
    std::filesystem::remove_all(folder);
    ResetGame();
    {
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        options.dataDir = folder.string();
        engine::App app(options);
        engine::Runtime runtime(app);
        engine::RegisterViewComponents();
        engine::ui::RegisterUiComponents();
        engine::ScriptedInputSource script;
        engine::Input input(&script);
        engine::InputPhase::Attach(app, input);
        hx::GameBoot::Start(app);
        for (int i = 0; i < 150; ++i) {
            app.Step(1.0 / 30.0);
        }
        engine::Transform* root = &app.GetScene().CreateObject("Markers")->GetTransform();
        for (int i = 0; i < 20; ++i) {
            hx::TouchBoard3D::Load(
                root, [] {}, glm::vec3(-9.5f + i, 1.5f, -3.0f),
                i % 2 == 0 ? "crop_icon_1" : "fish_icon_2");
        }
        for (int i = 0; i < 10; ++i) {
            hx::CharacterShowMgr::Instance().GetCharacterShow(100 + i, 256, 256);
        }
        for (int i = 0; i < 5; ++i) {
            app.Step(1.0 / 30.0);
        }
        std::int64_t frame = 0;
        for (auto _ : state) {
            if (frame % 10 == 0) {
                script.MouseDown({375, 700}).MouseUp({375, 700}, 1);
            }
            app.Step(1.0 / 30.0);
            ++frame;
        }
        state.counters["objects"] = static_cast<double>(app.GetScene().ObjectCount());
    }
    std::filesystem::remove_all(folder);
    ResetGame();
}
BENCHMARK(BM_HouseFrameWithMarkersPortraitsAndTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
