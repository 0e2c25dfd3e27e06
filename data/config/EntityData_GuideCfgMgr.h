// Table manager of EntityData_GuideCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_GuideCfg.h"

namespace hx {

// Finds a tutorial step by the ID of its row; stepSeqId is a separate column that KeyOf ignores,
// so passing a sequence number to GetDataByID would search by the wrong value.
class EntityData_GuideCfgMgr
    : public ConfigDictMgr<EntityData_GuideCfgMgr, EntityData_GuideCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_GuideCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_GuideCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_GuideCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
