// Table manager of EntityData_CollectionCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_CollectionCfg.h"

namespace hx {

// Connects collection items to the dictionary base, which receives this class as a template
// argument and can therefore use its static members at compile time.
class EntityData_CollectionCfgMgr
    : public ConfigDictMgr<EntityData_CollectionCfgMgr, EntityData_CollectionCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_CollectionCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_CollectionCfg& iRow) { return iRow.ID; }

    // Type and Rarity play no part in the lookup.
    std::shared_ptr<EntityData_CollectionCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
