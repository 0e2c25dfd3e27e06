// Table manager of EntityData_BuffCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_BuffCfg.h"

namespace hx {

class EntityData_BuffCfgMgr
    : public ConfigDictMgr<EntityData_BuffCfgMgr, EntityData_BuffCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_BuffCfg";
    static constexpr std::string_view KeyField = "ID";
    // The base class files each row under this value, so changing a stored row's ID later does not
    // move it.
    static int32_t KeyOf(const EntityData_BuffCfg& iRow) { return iRow.ID; }

    // Gives null when no row has the ID; a returned row stays alive after Reset().
    std::shared_ptr<EntityData_BuffCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
