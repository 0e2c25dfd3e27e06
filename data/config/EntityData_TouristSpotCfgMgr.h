// Table manager of EntityData_TouristSpotCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_TouristSpotCfg.h"

namespace hx {

// Connects tour-spot rows to the shared dictionary manager and offers lookup by ID on top of its
// Find.
class EntityData_TouristSpotCfgMgr
    : public ConfigDictMgr<EntityData_TouristSpotCfgMgr, EntityData_TouristSpotCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_TouristSpotCfg";
    // Names the same member that KeyOf returns; the two have to change together.
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_TouristSpotCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_TouristSpotCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
