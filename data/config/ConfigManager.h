// Loads the configuration file's 36 tables into their managers. Every fault (end of data,
// a negative length or count, a malformed cell) throws ConfigError naming the table, row and
// field; the tables read before the fault keep their rows and the caller decides to stop.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/config/DynamicPacket.h"

namespace hx {

class ConfigManager {
  public:
    // Reads the 36 tables from the packet in file order. Bytes after the last table are
    // never read.
    static void Deserialize(DynamicPacket& packet);
    // Start-up entry point: the body (the file without its four-byte length header).
    static void DeserializeData(std::span<const uint8_t> bytes);
    // Tools and tests: reads the int32 body length L from the file, then L bytes.
    static void LoadConfig(const std::string& cfgdatapath);

    // Empties every table manager (tests and tools that load more than once).
    static void ResetAll();
};

}  // namespace hx
