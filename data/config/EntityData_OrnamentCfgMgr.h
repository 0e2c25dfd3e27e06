// Table manager of EntityData_OrnamentCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_OrnamentCfg.h"

namespace hx {

// Holds ornaments and player skins in one table under one kind of key, the row's ID.
class EntityData_OrnamentCfgMgr
    : public ConfigDictMgr<EntityData_OrnamentCfgMgr, EntityData_OrnamentCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_OrnamentCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_OrnamentCfg& iRow) { return iRow.ID; }

    // HouseID is not searched, so finding the ornaments of a house takes a pass over the rows.
    std::shared_ptr<EntityData_OrnamentCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
