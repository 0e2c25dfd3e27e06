// Table manager of EntityData_PopTipsCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_PopTipsCfg.h"

namespace hx {

// Binds the pop-tip row type to the shared dictionary manager, which receives this class as its
// own template argument and provides Find.
class EntityData_PopTipsCfgMgr
    : public ConfigDictMgr<EntityData_PopTipsCfgMgr, EntityData_PopTipsCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_PopTipsCfg";
    static constexpr std::string_view KeyField = "ID";
    // The return type matches the key type given to the base.
    static int32_t KeyOf(const EntityData_PopTipsCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_PopTipsCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
