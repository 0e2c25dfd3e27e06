// Table manager of EntityData_FarmLandCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_FarmLandCfg.h"

namespace hx {

// Ties farm land rows to an int32_t key through KeyOf and lets callers fetch a row by that key.
class EntityData_FarmLandCfgMgr
    : public ConfigDictMgr<EntityData_FarmLandCfgMgr, EntityData_FarmLandCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_FarmLandCfg";
    static constexpr std::string_view KeyField = "ID";
    // Reads the row through a const reference, so taking the key neither copies the row nor
    // changes it.
    static int32_t KeyOf(const EntityData_FarmLandCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_FarmLandCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
