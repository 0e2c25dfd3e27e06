// Edits of a whole configuration file (length header and body) for tests: one table's block
// replaced by an empty one, the header kept true.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"

namespace hx::test {

// The file with the table of Target holding no row. Reads the tables to find the block, so
// the managers are emptied again before it returns.
template <class Target>
std::vector<uint8_t> WithTableEmptied(std::span<const uint8_t> file) {
    const std::span<const uint8_t> body = file.subspan(4);
    DynamicPacket packet(body);
    std::size_t begin = 0, end = 0;
    ForEachConfigTable([&]<class Mgr>() {
        const std::size_t at = packet.Position();
        Mgr::Instance().Deserialize(packet);
        if constexpr (std::is_same_v<Mgr, Target>) {
            begin = at;
            end = packet.Position();
        }
    });
    ConfigManager::ResetAll();
    DynamicPacketWriter edited;
    edited.WriteBytes(std::vector<uint8_t>(body.begin(), body.begin() + begin));
    edited.WriteInt32(0);
    edited.WriteBytes(std::vector<uint8_t>(body.begin() + end, body.end()));
    std::vector<uint8_t> newBody = edited.Take();
    DynamicPacketWriter out;
    out.WriteInt32(static_cast<int32_t>(newBody.size()));
    out.WriteBytes(newBody);
    return out.Take();
}

}  // namespace hx::test
