// The frame of a full island, headless: the game booted as `halvornix --headless` boots it on
// house 1001, ten board workers on the island with the builder, the stations topped up to the
// house's maximum, 300 frames of warm-up; then one frame of 1/30 s per iteration with no input.
// Reports the median and the 99th percentile of the frame time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/LoadingController.h"
#include "core/TimeController.h"
#include "core/UIManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/ViewComponents.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace {

void ResetGame() {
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
    hx::WorkersFactory::ResetInstance();
    hx::NormalTaskManger::ResetInstance();
    hx::PlayerTaskManger::ResetInstance();
    hx::ResourceStationManager::ResetInstance();
    hx::HouseManager::ResetInstance();
    hx::ConfigManager::ResetAll();
    engine::AssetManager::Instance().Reset();
}

void BM_FullIslandFrameHeadless(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "hx-bench-island";
    std::filesystem::remove_all(folder);
    ResetGame();
    std::vector<double> micros;
    {
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        options.dataDir = folder.string();
        engine::App app(options);
        engine::Runtime runtime(app);
        engine::RegisterViewComponents();
        engine::ui::RegisterUiComponents();
        hx::GameBoot::Start(app);
        for (int i = 0; i < 150; ++i) {
            app.Step(1.0 / 30.0);
        }
        hx::WarPlatformInfo* board =
            hx::GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
        if (board != nullptr) {
            board->unitInfoList.resize(std::max<std::size_t>(board->unitInfoList.size(), 10));
            for (int i = 0; i < 10; ++i) {
                hx::PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(i)];
                slot.Index = i;
                slot.ItemId = 1001 + i;
                slot.State = hx::PlatformUnitState::Used;
                hx::WorkersFactory::Instance().CreateWorkManById(i, slot.ItemId, true,
                                                                 glm::vec2(0.0f), true);
            }
        }
        hx::ResourceStationManager& stations = hx::ResourceStationManager::Instance();
        for (int i = 0; i < stations.MaxStationCount(); ++i) {
            stations.AddStationCount();
        }
        for (int i = 0; i < 300; ++i) {
            app.Step(1.0 / 30.0);
        }
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            app.Step(1.0 / 30.0);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        state.counters["workers"] =
            static_cast<double>(hx::WorkersFactory::Instance().WorkerCount());
        state.counters["stations"] = static_cast<double>(stations.GetActiveStationCount());
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    std::filesystem::remove_all(folder);
    ResetGame();
}
BENCHMARK(BM_FullIslandFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
