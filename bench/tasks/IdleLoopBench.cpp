// The frame of a full island, headless: the game booted as `halvornix --headless` boots it on
// house 1001, ten board workers on the island with the builder, the stations topped up to the
// house's maximum, 300 frames of warm-up; then one frame of 1/30 s per iteration with no input.
// Reports the median and the 99th percentile of the frame time; a second run does the same with
// a live waiting bubble over every worker and the builder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BootedGame.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tasks/ResourceStationManager.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/IWorker.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"

namespace {

// With iBubbles every worker also carries a live waiting bubble (a long wait restarted before
// the measured frames), so the frame includes placing and filling every bubble.
void FullIslandFrame(benchmark::State& state, bool iBubbles) {
    std::vector<double> micros;
    {
        hx::bench::BootedGame game("hx-bench-island");
        game.Start(150);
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
        game.Step(300);
        if (hx::UIWorkerWaiting* bubbles = iBubbles ? hx::UIWorkerWaiting::Open() : nullptr) {
            for (hx::IWorker* worker : hx::WorkersFactory::Instance().Workers()) {
                if (worker != nullptr && worker->Self() != nullptr && worker->Body() != nullptr) {
                    bubbles->OnInitPercentByInstanceId(
                        worker->Self()->InstanceId(), &worker->Body()->GetGameObject(), 99999.0f,
                        false, false, nullptr, worker, hx::WorkTaskType::WaitingForLoad);
                }
            }
            if (hx::IWorker* player = hx::WorkersFactory::Instance().Player.Get()) {
                bubbles->OnInitPercentByInstanceId(
                    player->Self()->InstanceId(), &player->Body()->GetGameObject(), 99999.0f, false,
                    false, nullptr, player, hx::WorkTaskType::StandByForResource);
            }
        }
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            game.Step();
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        state.counters["workers"] =
            static_cast<double>(hx::WorkersFactory::Instance().WorkerCount());
        state.counters["stations"] = static_cast<double>(stations.GetActiveStationCount());
        if (hx::UIWorkerWaiting* bubbles = hx::UIWorkerWaiting::Find()) {
            int live = 0;
            for (const auto& [id, bubble] : bubbles->PercentDic()) {
                live += bubble.Get() != nullptr && bubble.Get()->ActiveSelf() ? 1 : 0;
            }
            state.counters["bubbles"] = live;
        }
    }
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
void BM_FullIslandFrameHeadless(benchmark::State& state) {
    FullIslandFrame(state, false);
}
void BM_FullIslandFrameEveryBubbleLive(benchmark::State& state) {
    FullIslandFrame(state, true);
}
BENCHMARK(BM_FullIslandFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FullIslandFrameEveryBubbleLive)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
