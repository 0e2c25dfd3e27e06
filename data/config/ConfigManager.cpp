/*
 * Fills the table managers from one configuration body. LoadConfig and DeserializeFile check the
 * length header first, then the body goes to Deserialize, where each manager in turn takes its own
 * block from the same packet. Rows stay in the managers' single instances, so a second load
 * without ResetAll adds to what is there. RequireGameTables has meaning only after a load.
 */
#include "data/config/ConfigManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/ConfigTables.h"
#include "engine/base/Log.h"

namespace hx {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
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
            // Counted before the read, so a fault in the third table is reported as "table 3 of
            // 36". The inner message, which already names row and field, is appended.
            ++position;
            Mgr::Instance().Deserialize(packet);
        });
    } catch (const ConfigError& e) {
        Fail("Deserialize failed at table " + std::to_string(position) + " of " +
             std::to_string(kConfigTableCount) + ": " + e.what());
    }
    if (packet.Remaining() != 0) {
        Fail("Deserialize: " + std::to_string(packet.Remaining()) +
             " bytes follow the last table (at offset " + std::to_string(packet.Position()) +
             " of the body); the file is damaged");
    }
}

void ConfigManager::DeserializeData(std::span<const uint8_t> bytes) {
    DynamicPacket packet(bytes);
    Deserialize(packet);
}

namespace {

int32_t LengthHeader(const uint8_t* p) {
    // Each byte is widened to unsigned first: shifting a promoted int by 24 would overflow for a
    // top byte of 0x80 or more. Bytes 10 27 00 00 give 10000 on any host.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

// The length header against the bytes that follow it: a cut file, a padded one and a file of
// zeros all fail here, before any table is read.
void CheckLength(const std::string& prefix, int32_t length, std::uint64_t following) {
    if (length < 0) {
        Fail(prefix + "the length header holds " + std::to_string(length) +
             ", a negative length; no table was read");
    }
    // Negative lengths are gone by now, so the cast cannot wrap. A 12-byte file needs a header of
    // 8.
    if (static_cast<std::uint64_t>(length) != following) {
        Fail(prefix + "the length header says " + std::to_string(length) + " body bytes but " +
             std::to_string(following) + " follow it; no table was read");
    }
}

}  // namespace

void ConfigManager::DeserializeFile(std::span<const uint8_t> file) {
    // Also keeps the unsigned size() - 4 below from wrapping to a huge number.
    if (file.size() < 4) {
        Fail(std::to_string(file.size()) +
             " bytes, too short for its length header; no table was read");
    }
    CheckLength("", LengthHeader(file.data()), file.size() - 4);
    DeserializeData(file.subspan(4));
}

void ConfigManager::LoadConfig(const std::string& cfgdatapath) {
    const std::string prefix = "LoadConfig: \"" + cfgdatapath + "\": ";
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(cfgdatapath.c_str(), "rb"));
    if (!file) {
        Fail("LoadConfig: cannot open \"" + cfgdatapath + "\"");
    }
    struct stat info {};
    // Asks the open handle, not the path, so type and size belong to the very file being read.
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail(prefix + "not a regular file");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    uint8_t header[4] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, file.get());
    if (got != sizeof header) {
        Fail(prefix + "holds " + std::to_string(got) +
             " bytes, too few for the 4-byte body length");
    }
    const int32_t length = LengthHeader(header);
    // Comes before the allocation, so a damaged header cannot demand a buffer larger than the
    // file.
    CheckLength(prefix, length, size - sizeof header);
    std::vector<uint8_t> body(static_cast<std::size_t>(length));
    const std::size_t read = std::fread(body.data(), 1, body.size(), file.get());
    // A file that shrank gives a short read; one that grew still yields a byte where EOF is
    // expected.
    if (read != body.size() || std::fgetc(file.get()) != EOF) {
        Fail(prefix + "changed while it was read");
    }
    file.reset();
    DynamicPacket packet(std::move(body));
    Deserialize(packet);
}

void ConfigManager::RequireGameTables() {
    auto require = [](std::string_view table, bool empty) {
        if (empty) {
            Fail("table " + std::string(table) + " holds no row; the game cannot run without it");
        }
    };
    // Instance() creates an empty manager when none exists, so calling this before a load fails
    // here, at the islands.
    require(EntityData_IslandCfgMgr::TableName, EntityData_IslandCfgMgr::Instance().Dict().Empty());
    require(EntityData_HouseCfgMgr::TableName, EntityData_HouseCfgMgr::Instance().Dict().Empty());
    require(EntityData_BuildingResStepReqCfgMgr::TableName,
            EntityData_BuildingResStepReqCfgMgr::Instance().Dict().Empty());
    require(EntityData_ManCfgMgr::TableName, EntityData_ManCfgMgr::Instance().Dict().Empty());
    require(EntityData_PlayerCfgMgr::TableName, EntityData_PlayerCfgMgr::Instance().Dict().Empty());
}

void ConfigManager::ResetAll() {
    // Rows held elsewhere by shared_ptr outlive this, but references got from Instance(), Dict()
    // or List() dangle afterwards.
    ForEachConfigTable([]<class Mgr>() { Mgr::Reset(); });
}

}  // namespace hx
