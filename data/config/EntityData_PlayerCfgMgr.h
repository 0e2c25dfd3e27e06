// Table manager of EntityData_PlayerCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_PlayerCfg.h"

namespace hx {

// Looks up player rows by integer ID through the inherited Find, with the table name, key column
// and key extraction supplied here to the base template.
class EntityData_PlayerCfgMgr
    : public ConfigDictMgr<EntityData_PlayerCfgMgr, EntityData_PlayerCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_PlayerCfg";
    // Must name the member that KeyOf returns.
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_PlayerCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_PlayerCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
