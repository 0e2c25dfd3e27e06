// Cold start to the first running frame, headless: a new App and Runtime over the built assets
// and an empty data folder, the game controller created, frames stepped until the loading panel
// has closed and the game clock runs. Each iteration starts from nothing (new save, empty
// caches and singletons).
//
// The idle frame: the game booted headless as `halvornix --headless` boots it, 100 frames run,
// then one frame of 1/30 s per iteration with no input at all; reports the median and the 99th
// percentile of the frame time.
//
// The boosted island frame: the same booted game with a speed-up running (the workers' rates
// raised each frame, the countdown and the gold overlay up), the bonus balloon unlocked and
// flying, and every island pickup out: the drifting box on its path, three bags by the stations
// and a mole gift's mole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BootedGame.h"
#include "core/GameBoot.h"
#include "core/GameController.h"
#include "core/TimeController.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "economy/MoleGiftController.h"
#include "economy/ShareBoxes.h"
#include "economy/UIBonusPercent.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "platform/AdPointsController.h"
#include "tasks/ResourceStation.h"
#include "tasks/ResourceStationManager.h"

namespace {

using hx::bench::ResetGame;

void BM_ColdStartToFirstRunningFrame(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "hx-bench-boot";
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        ResetGame();
        state.ResumeTiming();

        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        options.dataDir = folder.string();
        auto app = std::make_unique<engine::App>(options);
        auto runtime = std::make_unique<engine::Runtime>(*app);
        hx::GameBoot::CreateGameController(app->GetScene());
        std::int64_t n = 0;
        for (; n < 3000; ++n) {
            app->Step(1.0 / 30.0);
            hx::GameData* data = hx::GameDataManager::Instance().FindGameData();
            if (data != nullptr && data->isLoadKeyChar && !hx::TimeController::Instance().Pause()) {
                break;
            }
        }
        frames = n + 1;

        state.PauseTiming();
        runtime.reset();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(folder);
    ResetGame();
}
BENCHMARK(BM_ColdStartToFirstRunningFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleFrameHeadless(benchmark::State& state) {
    hx::bench::BootedGame game("hx-bench-idle");
    game.Start(100);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["objects"] = static_cast<double>(game.App().GetScene().ObjectCount());
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_IdleFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(10000);

void BM_IslandFrameWithSpeedUpAndBalloon(benchmark::State& state) {
    hx::bench::BootedGame game("hx-bench-boosted");
    game.Start(100);
    hx::PlayerDataInfo& player = hx::GameDataManager::Instance().GetGameData().playerInfo;
    player.SpeedUpTime = static_cast<int>(hx::EarningController::Instance().Now()) + 1000000;
    hx::AdPointsController::Instance().TriggerAdPoint(hx::EAdPointType::AirDrop);
    // Every pickup out: the drifting box (a level-4 worker), three bags, a mole.
    player.MaxItemId(1004);
    hx::DriftingBox::InitForHouse(false);
    hx::ResourceStationManager& stations = hx::ResourceStationManager::Instance();
    for (int tries = 0; tries < 10 && stations.PropCount() < 3; ++tries) {
        for (const auto& [id, data] : stations.Records()) {
            if (hx::ResourceStation* s = stations.StationOf(id)) {
                stations.CreateProp(*s);
            }
        }
        game.Step();
    }
    player.IsMoleUnlock = true;
    player.MoleGiftTimes = -1;
    hx::MoleGiftController::Instance().TriggerMoleGift();
    game.Step(30);
    const hx::DriftingBox* drifting = hx::DriftingBox::Find();
    state.counters["pickups"] =
        static_cast<double>(stations.PropCount() + hx::ShareBoxes::Instance().Boxes().size() +
                            (drifting != nullptr && drifting->boxGO.Get() != nullptr ? 1 : 0));
    auto* balloon = hx::UIMgr::GetPanel<hx::UIBonusPercent>();
    for (auto _ : state) {
        if (balloon != nullptr && !balloon->BalloonShown()) {
            state.PauseTiming();
            balloon->delta = 0.0f;  // keep the balloon out for every measured frame
            game.Step();
            state.ResumeTiming();
        }
        game.Step();
    }
    state.counters["objects"] = static_cast<double>(game.App().GetScene().ObjectCount());
}
BENCHMARK(BM_IslandFrameWithSpeedUpAndBalloon)->Unit(benchmark::kMicrosecond);

}  // namespace
