// Saving: one flush of 1,000 changed keys (the cost of a save-all with full syncs), a checkpoint
// of the log that flush leaves, and the floor under both: one 4 KB write and data sync of a file
// in the same folder, which is what a commit cannot go below on this disk.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/KeyValueStore.h"

namespace {

// Round `round` of the 1,000 keys, every value changed.
void SetRound(engine::KeyValueStore& store, int round) {
    for (int i = 0; i < 1000; ++i) {
        store.SetString("key." + std::to_string(i),
                        "value " + std::to_string(round) + " " + std::string(80, 'v'));
    }
}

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
            SetRound(store, ++round);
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

void BM_CheckpointAfterFlush1000Keys(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("hx-storage-bench-cp-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::KeyValueStore store(folder);
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            SetRound(store, ++round);
            store.Flush();
            state.ResumeTiming();
            if (!store.Checkpoint()) {
                state.SkipWithError("checkpoint failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckpointAfterFlush1000Keys)->Unit(benchmark::kMillisecond);

void BM_SyncFloor(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("hx-storage-bench-sync-" + std::to_string(getpid()));
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const std::string page(4096, 'p');
    // The blocks exist already, as the log's do once it has been used.
    for (int i = 0; i < 16; ++i) {
        benchmark::DoNotOptimize(::pwrite(fd, page.data(), page.size(), i * 4096));
    }
    ::fsync(fd);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(fd, page.data(), page.size(), (i++ % 16) * 4096));
        ::fdatasync(fd);
    }
    ::close(fd);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SyncFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
