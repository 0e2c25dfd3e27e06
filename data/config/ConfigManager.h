// Loads the configuration file's 36 tables into their managers. Every fault (a length header
// that does not match the bytes after it, end of data, a negative length or count, a malformed
// cell, bytes after the last table) throws ConfigError naming the table, row and field; the
// tables read before the fault keep their rows and the caller decides to stop.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/config/DynamicPacket.h"

namespace hx {

class ConfigManager {
  public:
    // Reads the 36 tables from the packet in file order; the packet must end with the last
    // table (stored files carry exactly that layout).
    static void Deserialize(DynamicPacket& packet);
    // The body alone (the file without its four-byte length header).
    static void DeserializeData(std::span<const uint8_t> bytes);
    // Start-up entry point: the whole file. Its int32 length header must equal the number of
    // bytes that follow it; otherwise nothing is read.
    static void DeserializeFile(std::span<const uint8_t> file);
    // Tools and tests: the same from a regular file at a path.
    static void LoadConfig(const std::string& cfgdatapath);

    // The tables the game cannot run without (islands, houses, build steps, workers, player
    // levels): throws ConfigError naming the first of them that holds no row.
    static void RequireGameTables();

    // Empties every table manager (tests and tools that load more than once).
    static void ResetAll();
};

}  // namespace hx
