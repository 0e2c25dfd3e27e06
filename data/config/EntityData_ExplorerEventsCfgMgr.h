// Table manager of EntityData_ExplorerEventsCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_ExplorerEventsCfg.h"

namespace hx {

// Supplies the table name, key name and key function for exploration events, and looks up one
// event by ID.
class EntityData_ExplorerEventsCfgMgr
    : public ConfigDictMgr<EntityData_ExplorerEventsCfgMgr, EntityData_ExplorerEventsCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_ExplorerEventsCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_ExplorerEventsCfg& iRow) { return iRow.ID; }

    // Weights is not consulted here, so a weighted choice has to be made before this call, which
    // needs the chosen ID.
    std::shared_ptr<EntityData_ExplorerEventsCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
