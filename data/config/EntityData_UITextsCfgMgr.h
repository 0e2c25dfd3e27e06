// Table manager of EntityData_UITextsCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_UITextsCfg.h"

namespace hx {

// Gives access to text rows by numeric ID; the result is the whole row, from which the caller
// reads TipText.
class EntityData_UITextsCfgMgr
    : public ConfigDictMgr<EntityData_UITextsCfgMgr, EntityData_UITextsCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_UITextsCfg";
    static constexpr std::string_view KeyField = "ID";
    // Its int32_t result matches the key type passed to the base.
    static int32_t KeyOf(const EntityData_UITextsCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_UITextsCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
