// A tutorial step table of a test's own rows, packed as the configuration file packs it and
// loaded into the table manager in place of the shipped one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/ConfigFieldKind.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"
#include "data/config/EntityData_GuideCfgMgr.h"

namespace hx::testing {

// The cells of one row in column order: ID, module, StepCondition, StepEndCondition,
// stepSeqId, needSave, stepOpType, param, operate (entries separated by ';', empty for none).
using GuideRow = std::vector<std::string>;

struct GuideRowPacker {
    const GuideRow& cells;
    DynamicPacketWriter& out;
    std::size_t column = 0;
    template <class T>
    void Field(std::string_view, T&) {
        if constexpr (std::is_same_v<T, std::string>) {
            out.WriteString(cells.at(column++));
        } else {
            ConfigFieldKind<T>::Pack(cells.at(column++), out);
        }
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

inline void LoadGuideTable(const std::vector<GuideRow>& iRows) {
    DynamicPacketWriter writer;
    writer.WriteInt32(static_cast<int32_t>(iRows.size()));
    for (const GuideRow& cells : iRows) {
        EntityData_GuideCfg row;
        GuideRowPacker packer{cells, writer};
        row.Reflect(packer);
    }
    EntityData_GuideCfgMgr::Reset();
    DynamicPacket packet(writer.Take());
    EntityData_GuideCfgMgr::Instance().Deserialize(packet);
}

}  // namespace hx::testing
