// Table manager of EntityData_EventRewardCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_EventRewardCfg.h"

namespace hx {

// Keys event rewards by their own ID; RelativeID is an ordinary column, so a value taken from it
// is not what KeyOf returns for that row.
class EntityData_EventRewardCfgMgr
    : public ConfigDictMgr<EntityData_EventRewardCfgMgr, EntityData_EventRewardCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_EventRewardCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_EventRewardCfg& iRow) { return iRow.ID; }

    // The shared_ptr keeps the row alive for as long as the caller holds it.
    std::shared_ptr<EntityData_EventRewardCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
