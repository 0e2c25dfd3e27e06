#include "data/config/ConfigManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/ConfigTables.h"
#include "engine/base/Log.h"

namespace hx {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void Fail(const std::string& text) {
    engine::Log::Error("[ConfigManager] " + text);
    throw ConfigError(text);
}

}  // namespace

void ConfigManager::Deserialize(DynamicPacket& packet) {
    std::size_t position = 0;
    try {
        ForEachConfigTable([&]<class Mgr>() {
            ++position;
            Mgr::Instance().Deserialize(packet);
        });
    } catch (const ConfigError& e) {
        Fail("Deserialize failed at table " + std::to_string(position) + " of " +
             std::to_string(kConfigTableCount) + ": " + e.what());
    }
}

void ConfigManager::DeserializeData(std::span<const uint8_t> bytes) {
    DynamicPacket packet(bytes);
    Deserialize(packet);
}

void ConfigManager::LoadConfig(const std::string& cfgdatapath) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(cfgdatapath.c_str(), "rb"));
    if (!file) {
        Fail("LoadConfig: cannot open \"" + cfgdatapath + "\"");
    }
    uint8_t header[4] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file.get());
    if (got != sizeof header) {
        Fail("LoadConfig: \"" + cfgdatapath + "\" holds " + std::to_string(got) +
             " bytes, too few for the 4-byte body length");
    }
    const int32_t length = static_cast<int32_t>(
        static_cast<uint32_t>(header[0]) | (static_cast<uint32_t>(header[1]) << 8) |
        (static_cast<uint32_t>(header[2]) << 16) | (static_cast<uint32_t>(header[3]) << 24));
    if (length < 0) {
        Fail("LoadConfig: \"" + cfgdatapath + "\" has a negative body length " +
             std::to_string(length));
    }
    // Read at most L bytes in chunks, so an oversized L costs no more memory than the file.
    std::vector<uint8_t> body;
    uint8_t chunk[64 * 1024];
    while (body.size() < static_cast<std::size_t>(length)) {
        const std::size_t want =
            std::min(sizeof chunk, static_cast<std::size_t>(length) - body.size());
        const std::size_t n = std::fread(chunk, 1, want, file.get());
        body.insert(body.end(), chunk, chunk + n);
        if (n < want) {
            break;
        }
    }
    file.reset();
    if (body.size() < static_cast<std::size_t>(length)) {
        // Read what is there: the table reader then names the table, row and field it was in.
        engine::Log::Warning("[ConfigManager] LoadConfig: \"" + cfgdatapath + "\" holds " +
                             std::to_string(body.size()) + " of its " + std::to_string(length) +
                             " body bytes");
    }
    DynamicPacket packet(std::move(body));
    Deserialize(packet);
}

void ConfigManager::ResetAll() {
    ForEachConfigTable([]<class Mgr>() { Mgr::Reset(); });
}

}  // namespace hx
