// Table manager of EntityData_BuildingResCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_BuildingResCfg.h"

namespace hx {

// Gives ConfigDictMgr the names and the key function for building resource rows, and offers a
// lookup that forwards to the inherited Find.
class EntityData_BuildingResCfgMgr
    : public ConfigDictMgr<EntityData_BuildingResCfgMgr, EntityData_BuildingResCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_BuildingResCfg";
    static constexpr std::string_view KeyField = "ID";
    // The return type agrees with the int32_t given as key type in the base list.
    static int32_t KeyOf(const EntityData_BuildingResCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_BuildingResCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
