// The frame of a full island, headless: the game booted as `halvornix --headless` boots it on
// house 1001, ten board workers on the island with the builder, the stations topped up to the
// house's maximum, 300 frames of warm-up; then one frame of 1/30 s per iteration with no input.
// Reports the median and the 99th percentile of the frame time; a second run does the same with
// a live waiting bubble over every worker and the builder, a third with 20 special guests
// touring along the island's tour path clips, each with its harvest icon checked every frame,
// and a fourth with 20 guests at work at tours, the farm and the fishery: 16 touring, a farmer
// working the house's farm block and three fishers at three fishing points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/BootedGame.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "tasks/ResourceStationManager.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/IWorker.h"
#include "workers/Player.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace {

// 20 special guests touring: each walks the tour path clip of its spot (house 1001 ships no
// tour spot, so they take the clips of house 1003's two spots) with its harvest icon, and has
// a tour point in the house record, so the per-frame icon check asks for ripeness.
int AddTouringGuests(int iCount) {
    std::vector<int> ids;
    for (const auto& [id, row] : hx::EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        ids.push_back(id);
    }
    auto house = hx::EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    hx::HouseInfo* record = hx::GameDataManager::Instance().GetGameData().islandInfo.GetHouse(1001);
    if (ids.empty() || house == nullptr || record == nullptr) {
        return 0;
    }
    const std::string icon = house->IconName;
    house->IconName = "h1003";
    int made = 0;
    for (int i = 0; i < iCount; ++i) {
        const int guest = ids[static_cast<std::size_t>(i) % ids.size()];
        hx::SpecialWorker* w = hx::WorkersFactory::Instance().CreateSpecialWorker(
            nullptr, guest, glm::vec3(0.0f, 0.0f, -6.0f), 2.0f, true);
        if (w == nullptr) {
            continue;
        }
        w->InitTourList(i % 2);
        record->GetHarvestPointsInfo().SaveTourInfo(guest, 1001, i % 2);
        made += w->isTourList ? 1 : 0;
    }
    house->IconName = icon;
    return made;
}

// A farmer at the house's farm block (unlocked at once): its fields, crops and task chain run
// in every frame. The number of farmers made.
int AddFarmer() {
    hx::FarmLand::InitFarmLand(1001, 0, glm::vec3(0.0f));
    hx::FarmLand* farm = hx::FarmLand::Instance();
    hx::FarmBlock* block = farm != nullptr ? farm->GetFarmBlockByIndex(0) : nullptr;
    if (block == nullptr) {
        return 0;
    }
    hx::SpecialWorker* w = hx::WorkersFactory::Instance().CreateSpecialWorker(
        nullptr, 5001, block->BornPos, 2.0f, true);
    return w != nullptr && farm->StartAssignment(w, 0, true) == 0 ? 1 : 0;
}

// Fishers at three fishing points by the water (house 1001 ships no fishery, so the house row
// and placement are lent three fishing spots for the run): each walks to its chair, sits and
// fishes, with its point's stage checked every frame. The number of fishers sent.
int AddFishers(int iCount) {
    auto row = hx::EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    hx::DogHouseController* house = hx::WorldHouseController::Instance().GetNewestHouse();
    if (row == nullptr || house == nullptr) {
        return 0;
    }
    const std::string ids = row->FisheryIDs;
    row->FisheryIDs = "1001;1002;1003";
    house->FisheryPos = hx::FisheryPosInfo::Create(glm::vec3(0.0f, 0.0f, 8.0f));
    for (int i = 0; i < 3; ++i) {
        hx::FishPointPosInfo point;
        point.Index = i;
        point.Pos = glm::vec3(-3.0f + 3.0f * static_cast<float>(i), 0.0f, 8.0f);
        point.BornPos = glm::vec3(-3.0f + 3.0f * static_cast<float>(i), 0.0f, 6.5f);
        house->FisheryPos.Points.push_back(point);
    }
    // The fishery takes the placement with its first point.
    for (const hx::FishPointPosInfo& point : house->FisheryPos.Points) {
        hx::Fishery::InitFishery(1001, point.Index, point.Pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    row->FisheryIDs = ids;
    hx::Fishery* fishery = hx::Fishery::Instance();
    int sent = 0;
    for (int i = 0; fishery != nullptr && i < std::min(iCount, 3); ++i) {
        hx::FishPoint* point = fishery->GetFishPoint(i);
        hx::SpecialWorker* w = point != nullptr
                                   ? hx::WorkersFactory::Instance().CreateSpecialWorker(
                                         nullptr, 6001 + i, point->BornPos, 2.0f, true)
                                   : nullptr;
        sent += w != nullptr && fishery->StartAssignment(w, i, true) == i ? 1 : 0;
    }
    return sent;
}

// With iBubbles every worker and the builder also carry a live waiting bubble, so the frame
// includes placing and filling every bubble; iGuests touring guests walk the island as well.
void FullIslandFrame(benchmark::State& state, bool iBubbles, int iGuests = 0, bool iFarmer = false,
                     int iFishers = 0) {
    std::vector<double> micros;
    {
        hx::bench::BootedGame game("hx-bench-island");
        game.PassOpeningTutorial();
        game.Start(150);
        hx::bench::BootedGame::FillIsland();
        const int guests = AddTouringGuests(iGuests);
        const int farmers = iFarmer ? AddFarmer() : 0;
        const int fishers = iFishers > 0 ? AddFishers(iFishers) : 0;
        game.Step(300);
        hx::UIWorkerWaiting* bubbles = iBubbles ? hx::UIWorkerWaiting::Open() : nullptr;
        // A bubble hides while its worker runs, so before each measured frame (outside the
        // timed part) every hidden bubble is started again: each measured frame places and
        // fills every bubble.
        const auto startHiddenBubbles = [bubbles] {
            const auto start = [bubbles](hx::IWorker* iWorker, hx::WorkTaskType iType) {
                if (iWorker == nullptr || iWorker->Self() == nullptr ||
                    iWorker->Body() == nullptr) {
                    return;
                }
                const std::int64_t id = iWorker->Self()->InstanceId();
                const auto found = bubbles->PercentDic().find(id);
                if (found != bubbles->PercentDic().end() && found->second.Get() != nullptr &&
                    found->second.Get()->ActiveSelf()) {
                    return;
                }
                bubbles->OnInitPercentByInstanceId(id, &iWorker->Body()->GetGameObject(), 99999.0f,
                                                   false, false, nullptr, iWorker, iType);
            };
            for (hx::IWorker* worker : hx::WorkersFactory::Instance().Workers()) {
                start(worker, hx::WorkTaskType::WaitingForLoad);
            }
            start(hx::WorkersFactory::Instance().Player.Get(),
                  hx::WorkTaskType::StandByForResource);
        };
        const auto liveBubbles = [bubbles] {
            int live = 0;
            for (const auto& [id, bubble] : bubbles->PercentDic()) {
                live += bubble.Get() != nullptr && bubble.Get()->ActiveSelf() ? 1 : 0;
            }
            return live;
        };
        long long liveSum = 0;
        for (auto _ : state) {
            if (bubbles != nullptr) {
                startHiddenBubbles();
            }
            const auto start = std::chrono::steady_clock::now();
            game.Step();
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
            if (bubbles != nullptr) {
                liveSum += liveBubbles();
            }
        }
        state.counters["workers"] =
            static_cast<double>(hx::WorkersFactory::Instance().WorkerCount());
        state.counters["stations"] =
            static_cast<double>(hx::ResourceStationManager::Instance().GetActiveStationCount());
        if (iGuests > 0) {
            state.counters["touring_guests"] = guests;
        }
        if (iFarmer) {
            state.counters["farmers"] = farmers;
        }
        if (iFishers > 0) {
            state.counters["fishers"] = fishers;
            // Fishers still sitting at their points after the run.
            int fishing = 0;
            if (hx::Fishery* fishery = hx::Fishery::Instance()) {
                for (int index : fishery->FishPointIds()) {
                    hx::FishPoint* point = fishery->GetFishPoint(index);
                    fishing += point != nullptr && point->IsStartFishing ? 1 : 0;
                }
            }
            state.counters["fishing"] = fishing;
        }
        if (bubbles != nullptr && !micros.empty()) {
            // Bubbles still showing after a measured frame, on average.
            state.counters["bubbles"] =
                static_cast<double>(liveSum) / static_cast<double>(micros.size());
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
void BM_FullIslandFrameTwentyTouringGuests(benchmark::State& state) {
    FullIslandFrame(state, false, 20);
}
void BM_FullIslandFrameTwentyGuestsEveryBubbleLive(benchmark::State& state) {
    FullIslandFrame(state, true, 20);
}
// 20 guests at work: 16 touring, a farmer working the farm block and three fishers fishing.
void BM_FullIslandFrameGuestsTouringFarmingAndFishing(benchmark::State& state) {
    FullIslandFrame(state, false, 16, true, 3);
}
BENCHMARK(BM_FullIslandFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FullIslandFrameEveryBubbleLive)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FullIslandFrameTwentyTouringGuests)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FullIslandFrameGuestsTouringFarmingAndFishing)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK(BM_FullIslandFrameTwentyGuestsEveryBubbleLive)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
