// Table manager of EntityData_RebuildCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_RebuildCfg.h"

namespace hx {

// Gives typed access to rebuild rows by their ID, not by HouseID; the lookup itself is the
// inherited Find.
class EntityData_RebuildCfgMgr
    : public ConfigDictMgr<EntityData_RebuildCfgMgr, EntityData_RebuildCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_RebuildCfg";
    static constexpr std::string_view KeyField = "ID";
    // Changing the key means changing KeyField and the base's key type along with this.
    static int32_t KeyOf(const EntityData_RebuildCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_RebuildCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
