// Table manager of EntityData_TestCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_TestCfg.h"

namespace hx {

// Gives lookup by ID for the row type that mixes scalar, list and dictionary members, through the
// same base template as simpler tables.
class EntityData_TestCfgMgr
    : public ConfigDictMgr<EntityData_TestCfgMgr, EntityData_TestCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_TestCfg";
    static constexpr std::string_view KeyField = "ID";
    // The integer ID is the key, not Name1 or Name2.
    static int32_t KeyOf(const EntityData_TestCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_TestCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
