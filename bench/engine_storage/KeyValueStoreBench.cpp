// Saving: one flush of 1,000 changed keys (the cost of a save-all with full syncs).
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/KeyValueStore.h"

namespace {

void BM_Flush1000Keys(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hx-storage-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::KeyValueStore store(folder);
        if (!store.IsOpen()) {
            state.SkipWithError(store.LastError().message.c_str());
            return;
        }
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int i = 0; i < 1000; ++i) {
                store.SetString("key." + std::to_string(i),
                                "value " + std::to_string(round) + " " + std::string(80, 'v'));
            }
            state.ResumeTiming();
            if (!store.Flush()) {
                state.SkipWithError(store.LastError().message.c_str());
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Flush1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
