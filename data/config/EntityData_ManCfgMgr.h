// Table manager of EntityData_ManCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_ManCfg.h"

namespace hx {

// Finds a worker by ID; since that ID doubles as the board token id, a token can be passed to
// GetDataByID without any mapping in between.
class EntityData_ManCfgMgr
    : public ConfigDictMgr<EntityData_ManCfgMgr, EntityData_ManCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_ManCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_ManCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_ManCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
