// Table manager of EntityData_ItemCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_ItemCfg.h"

namespace hx {

// Provides items by ID alone; Type and subType are columns to read after the lookup, not ways to
// narrow it.
class EntityData_ItemCfgMgr
    : public ConfigDictMgr<EntityData_ItemCfgMgr, EntityData_ItemCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_ItemCfg";
    static constexpr std::string_view KeyField = "ID";
    // Static, so a key can be taken from a row without a manager object.
    static int32_t KeyOf(const EntityData_ItemCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_ItemCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
