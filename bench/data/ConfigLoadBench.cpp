// Start-up cost of the configuration: reading the shipped Config.data into the 36 tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/config/ConfigManager.h"

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(HALVORNIX_ASSETS_DIR) / "streaming" / "Config" / "Config.data";

// The start-up path: the body already in memory, handed to DeserializeData.
void BM_DeserializeShippedConfig(benchmark::State& state) {
    std::ifstream in(kShipped, std::ios::binary);
    const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
    if (file.size() <= 4) {
        state.SkipWithError("Config.data not built");
        return;
    }
    const std::span<const uint8_t> body = std::span<const uint8_t>(file).subspan(4);
    for (auto _ : state) {
        hx::ConfigManager::ResetAll();
        hx::ConfigManager::DeserializeData(body);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.size()));
    hx::ConfigManager::ResetAll();
}
BENCHMARK(BM_DeserializeShippedConfig)->Unit(benchmark::kMicrosecond);

// The tools' path: the file opened and read from disk each time.
void BM_LoadConfigFromPath(benchmark::State& state) {
    for (auto _ : state) {
        hx::ConfigManager::ResetAll();
        hx::ConfigManager::LoadConfig(kShipped.string());
    }
    hx::ConfigManager::ResetAll();
}
BENCHMARK(BM_LoadConfigFromPath)->Unit(benchmark::kMicrosecond);

}  // namespace
