// Table manager of EntityData_BuildingResBundleCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_BuildingResBundleCfg.h"

namespace hx {

// Passes its own type, the row type and an int32_t key type to ConfigDictMgr, so that the base can
// reach the statics below without virtual calls.
class EntityData_BuildingResBundleCfgMgr
    : public ConfigDictMgr<EntityData_BuildingResBundleCfgMgr, EntityData_BuildingResBundleCfg,
                           int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_BuildingResBundleCfg";
    static constexpr std::string_view KeyField = "ID";
    // Returns the same member that KeyField names, so the two have to change together.
    static int32_t KeyOf(const EntityData_BuildingResBundleCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_BuildingResBundleCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
