// The income formulas on the shipped tables with every worker row earning a 40-digit Gold: the
// board's gold per second over a full board (every slot a worker), the gold of one laid brick
// (no house is loaded here, so this is the call that finds no step row and reports it), and one
// offline settlement of two hours (with its save of the uncollected gold). Per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/GameDataLink.h"
#include "data/config/ConfigManager.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "world/HouseController.h"

namespace {

using namespace hx;

constexpr std::int64_t kNow = 1767000000;

class Economy {
  public:
    Economy() {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        // The saved values route to the island the running game names.
        GameDataLink::Install();
        ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) +
                                  "/streaming/Config/Config.data");
        dir_ = std::filesystem::temp_directory_path() /
               ("hx_bench_economy_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<engine::KeyValueStore>(dir_);
        StorageUtil::SetStore(store_.get());
        GameData& data = GameDataManager::Instance().GetGameData();
        data.otherInfo.IslandId = 1001;
        data.islandInfo.DicIslandData[1001];
        data.playerInfo.UserLevel(2);
        WarPlatformInfo* board = data.GetMergeItemsInfo();
        board->unitInfoList.clear();
        int index = 0;
        for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
            row->Gold = "1234567890123456789012345678901234567890";
            if (id < 10000 && index < 20) {
                PlatformUnitInfo slot;
                slot.Index = index++;
                slot.ItemId = id;
                slot.State = PlatformUnitState::Used;
                board->unitInfoList.push_back(slot);
            }
        }
        HouseController::currentHouseId = 1001;
        EarningController::Instance().SetClock([] { return kNow; });
    }
    ~Economy() {
        StorageUtil::SetStore(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

Economy& Setup() {
    static Economy economy;
    return economy;
}

void BM_GetPlatformGoldPerSec(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EarningController::Instance().GetPlatformGoldPerSec());
    }
}
BENCHMARK(BM_GetPlatformGoldPerSec);

void BM_GetGoldPerBrick(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EarningController::Instance().GetGoldPerBrick(0));
    }
}
BENCHMARK(BM_GetGoldPerBrick);

void BM_CalculateOffline(benchmark::State& state) {
    Setup();
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    for (auto _ : state) {
        player.OfflineTime(static_cast<int>(kNow - 7200));
        if (OfflinePending* pending = player.OfflineGoldPending()) {
            *pending = OfflinePending{};
        }
        EarningController::Instance().CalculateOffline();
    }
}
BENCHMARK(BM_CalculateOffline);

}  // namespace

BENCHMARK_MAIN();
