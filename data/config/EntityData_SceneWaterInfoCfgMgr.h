// Table manager of EntityData_SceneWaterInfoCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfg.h"

namespace hx {

// Serves water-level rows by integer ID, leaving the lookup to the base template and describing
// here just the table and its key.
class EntityData_SceneWaterInfoCfgMgr
    : public ConfigDictMgr<EntityData_SceneWaterInfoCfgMgr, EntityData_SceneWaterInfoCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_SceneWaterInfoCfg";
    // Spelled exactly like the row member that KeyOf reads; rename both together.
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_SceneWaterInfoCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_SceneWaterInfoCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
