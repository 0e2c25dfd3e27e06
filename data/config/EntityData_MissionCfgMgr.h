// Table manager of EntityData_MissionCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_MissionCfg.h"

namespace hx {

// Keeps newbie and daily missions under one int32_t key space, so an ID has to be unique across
// both kinds; Type is read from the row afterwards.
class EntityData_MissionCfgMgr
    : public ConfigDictMgr<EntityData_MissionCfgMgr, EntityData_MissionCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_MissionCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_MissionCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_MissionCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
