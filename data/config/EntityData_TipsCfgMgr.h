// Table manager of EntityData_TipsCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_TipsCfg.h"

namespace hx {

// Fetches loading tips by integer ID through the inherited Find; the static members tell the base
// which table and key belong to this row type.
class EntityData_TipsCfgMgr
    : public ConfigDictMgr<EntityData_TipsCfgMgr, EntityData_TipsCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_TipsCfg";
    static constexpr std::string_view KeyField = "ID";
    // RwdID is a separate member, not the key.
    static int32_t KeyOf(const EntityData_TipsCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_TipsCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
