// Table manager of EntityData_IslandCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_IslandCfg.h"

namespace hx {

// Looks up an island by its own ID; the lookup takes no house number, so working out which island
// a house falls on needs the rows in order and their HouseNum.
class EntityData_IslandCfgMgr
    : public ConfigDictMgr<EntityData_IslandCfgMgr, EntityData_IslandCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_IslandCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_IslandCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_IslandCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
