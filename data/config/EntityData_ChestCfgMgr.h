// Table manager of EntityData_ChestCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_ChestCfg.h"

namespace hx {

// Keys chest rows by their own ID and not by ChestType, so a lookup asks for one weighted row; the
// full contents of a chest type need a pass over the rows.
class EntityData_ChestCfgMgr
    : public ConfigDictMgr<EntityData_ChestCfgMgr, EntityData_ChestCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_ChestCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_ChestCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_ChestCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
