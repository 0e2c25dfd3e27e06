// Feeds arbitrary bytes to the reader of the configuration file (Config.data) as the game reads
// it at start: the whole file with its length header. Every fault is a ConfigError; nothing
// else may escape, crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hx::ConfigManager::ResetAll();
    try {
        hx::ConfigManager::DeserializeFile(std::span<const std::uint8_t>(data, size));
        hx::ConfigManager::RequireGameTables();
    } catch (const hx::ConfigError&) {
        // A refused file: the game says so and stops.
    }
    hx::ConfigManager::ResetAll();
    return 0;
}
