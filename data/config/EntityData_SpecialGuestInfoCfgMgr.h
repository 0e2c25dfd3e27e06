// Table manager of EntityData_SpecialGuestInfoCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfg.h"

namespace hx {

// Resolves a special guest's ID to a shared pointer to its row by forwarding to the inherited
// Find.
class EntityData_SpecialGuestInfoCfgMgr
    : public ConfigDictMgr<EntityData_SpecialGuestInfoCfgMgr, EntityData_SpecialGuestInfoCfg,
                           int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_SpecialGuestInfoCfg";
    static constexpr std::string_view KeyField = "ID";
    // Type and Level are also integers in this row, but ID is the key, as KeyField states.
    static int32_t KeyOf(const EntityData_SpecialGuestInfoCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_SpecialGuestInfoCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
