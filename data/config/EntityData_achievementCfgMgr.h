// Table manager of EntityData_achievementCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_achievementCfg.h"

namespace hx {

// Finds achievement rows by their own ID through the inherited Find.
class EntityData_achievementCfgMgr
    : public ConfigDictMgr<EntityData_achievementCfgMgr, EntityData_achievementCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_achievementCfg";
    static constexpr std::string_view KeyField = "ID";
    // HouseID is an ordinary member here, so finding the achievements of one house takes more than
    // a single GetDataByID call.
    static int32_t KeyOf(const EntityData_achievementCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_achievementCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
