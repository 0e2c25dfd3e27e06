// Table manager of EntityData_HouseCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_HouseCfg.h"

namespace hx {

// Serves house rows by ID, leaving storage and search to ConfigDictMgr.
class EntityData_HouseCfgMgr
    : public ConfigDictMgr<EntityData_HouseCfgMgr, EntityData_HouseCfg, int32_t> {
  public:
    // A view of a string literal, which lives for the whole run, so a copy of the view stays valid
    // without owning any text.
    static constexpr std::string_view TableName = "EntityData_HouseCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_HouseCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_HouseCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
