// Save-all and load of a large save: 10 houses, 100 guests, 20 event records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "data/config/DynamicPacketWriter.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using namespace hx;

// Times saving and loading a large save against tables built in memory rather than the shipped
// ones. LoadTables packs rows into bytes through Packer and feeds them to ConfigManager; BigSave
// then fills the game data and writes it once to a store in a temporary folder. The tables, the
// game data and the current store are global, so a BigSave must live as long as the loop that uses
// it, and two must not overlap. The tutorial record benchmark sets up its own store and needs no
// tables.
struct Packer {
    DynamicPacketWriter& out;
    template <class T>
    void Field(std::string_view, T& v) {
        if constexpr (std::is_same_v<T, int32_t>) {
            out.WriteInt32(v);
        } else if constexpr (std::is_same_v<T, float>) {
            out.WriteFloat(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            out.WriteBoolean(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.WriteString(v);
        } else {
            // Other field types are written as a fixed text, whatever the field holds: "NULL" for
            // a list of ints, "0" for a list of floats, an empty string for the rest. Setting such
            // a field on a row below would have no effect.
            out.WriteString(std::is_same_v<T, std::vector<int32_t>>
                                ? "NULL"
                                : (std::is_same_v<T, std::vector<float>> ? "0" : ""));
        }
    }
    // Writes nothing, so a property takes up no bytes in the packed row.
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

// Tables: 10 houses on 2 islands, 100 special guests, 10 workers, one player level.
void LoadTables() {
    DynamicPacketWriter w;
    // Each table writes its row count and then its rows, in the order of the visit. A table
    // without a branch here writes just a count of 0, which keeps its place in the body. Field
    // names are not written, so position alone tells the values apart.
    ForEachConfigTable([&]<class Mgr>() {
        using Row = typename Mgr::RowType;
        std::vector<Row> rows;
        if constexpr (std::is_same_v<Mgr, EntityData_HouseCfgMgr>) {
            for (int i = 0; i < 10; ++i) {
                Row r;
                r.ID = 1001 + i;
                rows.push_back(r);
            }
        } else if constexpr (std::is_same_v<Mgr, EntityData_IslandCfgMgr>) {
            for (int i = 0; i < 2; ++i) {
                Row r;
                r.ID = 1001 + i;
                // Two islands of 5 houses make up the 10 house rows above; change these numbers
                // together.
                r.HouseNum = 5;
                rows.push_back(r);
            }
        } else if constexpr (std::is_same_v<Mgr, EntityData_SpecialGuestInfoCfgMgr>) {
            for (int i = 0; i < 100; ++i) {
                Row r;
                r.ID = 5001 + i;
                rows.push_back(r);
            }
        } else if constexpr (std::is_same_v<Mgr, EntityData_ManCfgMgr>) {
            for (int i = 0; i < 10; ++i) {
                Row r;
                r.ID = 1001 + i;
                r.Price = "1000";
                rows.push_back(r);
            }
        } else if constexpr (std::is_same_v<Mgr, EntityData_PlayerCfgMgr>) {
            Row r;
            r.ID = 1;
            r.Level = 1;
            r.GridNum = 12;
            rows.push_back(r);
        }
        w.WriteInt32(static_cast<int32_t>(rows.size()));
        for (auto& r : rows) {
            Packer p{w};
            r.Reflect(p);
        }
    });
    ConfigManager::ResetAll();
    std::vector<uint8_t> body = w.Take();
    ConfigManager::DeserializeData(body);
}

struct BigSave {
    std::filesystem::path dir;
    std::unique_ptr<engine::KeyValueStore> store;
    BigSave() {
        LoadTables();
        dir = std::filesystem::temp_directory_path() /
              ("hx_bench_save_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so the store opens on an
        // empty folder.
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::KeyValueStore>(dir);
        StorageUtil::SetStore(store.get());
        GameData& data = GameDataManager::Instance().GetGameData();
        data.UnserializeData();
        for (int i = 0; i < 20; ++i) {
            EventDataInfo event;
            event.Key = "e" + std::to_string(i);
            event.NoticeBeginTime = 0;
            event.RewardDeadLine = 2000000000;
            event.ResetShopInfo();
            PlayerDataInfo::RefreshEventMergeItemsInfo(event);
            // The key is dereferenced here, so it must be set first. The names e0 to e19 give 20
            // separate entries.
            data.playerInfo.EventDatas[*event.Key] = event;
        }
        for (auto& house : data.islandInfo.houseInfoList) {
            house.BuildIndex(50);
            house.ResourceStationDataList().resize(10);
        }
        // Stores the filled data, so that BM_Load has a full save to read from its first pass.
        data.SavePlayerDataInfo();
    }
    // Tears down in reverse: StorageUtil lets go of the store before it is destroyed, and the
    // folder is removed once the store is gone. Resetting the game data and tables keeps them from
    // leaking into the next benchmark.
    ~BigSave() {
        StorageUtil::Reset();
        store.reset();
        GameDataManager::ResetInstance();
        ConfigManager::ResetAll();
        std::filesystem::remove_all(dir);
    }
};

// One save-all after a change of the gem count, as the game makes it. The store's log is folded
// into its file when it is due, outside the timed save, as the game does on a later frame.
void BM_SaveAll(benchmark::State& state) {
    BigSave save;
    GameData& data = GameDataManager::Instance().GetGameData();
    int checkpoints = 0;
    for (auto _ : state) {
        data.playerInfo.Gem(data.playerInfo.Gem() + 1);
        benchmark::DoNotOptimize(data.SavePlayerDataInfo());
        if (save.store->CheckpointDue()) {
            state.PauseTiming();
            save.store->Checkpoint();
            ++checkpoints;
            state.ResumeTiming();
        }
    }
    // Counts the text under this one key, as the last save left it, not the whole store.
    state.counters["bytes"] = static_cast<double>(save.store->GetString("PlayerDataInfo").size());
    state.counters["checkpoints"] = checkpoints;
}
// Wall-clock time decides the iteration count, since waiting for the disk uses hardly any CPU
// time.
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
    // Not used by name below, but it holds the store and the saved data that the loop reads.
    BigSave save;
    for (auto _ : state) {
        GameData& data = GameDataManager::Instance().GetGameData();
        data.UnserializeData();
        benchmark::DoNotOptimize(data.playerInfo.EventDatas.size());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace

// Reading a tutorial record of n members (one per module name) from its stored text: the JSON
// object's members are found by an index, so the read grows with n, not n^2 (450,000 members,
// 6.5 MB of text, took minutes before). Release build: under 0.5 s at 450,000.
void BM_ReadLargeGuideInfo(benchmark::State& state) {
    const auto members = static_cast<int>(state.range(0));
    const auto dir =
        std::filesystem::temp_directory_path() / ("hx_bench_guide_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner scope closes the store before its folder is removed.
        engine::KeyValueStore store(dir);
        StorageUtil::SetStore(&store);
        GuideInfo guide;
        for (int i = 0; i < members; ++i) {
            guide.CompleteModule["module_" + std::to_string(i)] = (i % 2) == 0;
        }
        StorageUtil::SetObj(GuideInfo::_storageKey, guide, true);
        state.counters["bytes"] =
            static_cast<double>(store.GetString(GuideInfo::_storageKey).size());
        for (auto _ : state) {
            // The result is dereferenced without a check, so the loop depends on the record stored
            // above.
            std::optional<GuideInfo> read = StorageUtil::GetObj<GuideInfo>(GuideInfo::_storageKey);
            benchmark::DoNotOptimize(read->CompleteModule.size());
        }
        StorageUtil::Reset();
    }
    std::filesystem::remove_all(dir);
}
// The larger size is 4.5 times the smaller: a linear read takes about 4.5 times as long, a
// quadratic one about 20 times.
BENCHMARK(BM_ReadLargeGuideInfo)->Arg(100000)->Arg(450000)->Unit(benchmark::kMillisecond);
