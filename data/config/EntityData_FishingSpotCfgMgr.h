// Table manager of EntityData_FishingSpotCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_FishingSpotCfg.h"

namespace hx {

// Offers fishery rows by ID through the inherited Find; the rows resemble those of farm lands, but
// Size is a single int32_t here and a list there, so the two row types are not interchangeable.
class EntityData_FishingSpotCfgMgr
    : public ConfigDictMgr<EntityData_FishingSpotCfgMgr, EntityData_FishingSpotCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_FishingSpotCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_FishingSpotCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_FishingSpotCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
