// Table manager of EntityData_SpecialGuestLvlUpCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfg.h"

namespace hx {

// Looks up shard-bought star levels by the combined ID through the inherited Find.
class EntityData_SpecialGuestLvlUpCfgMgr
    : public ConfigDictMgr<EntityData_SpecialGuestLvlUpCfgMgr, EntityData_SpecialGuestLvlUpCfg,
                           int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_SpecialGuestLvlUpCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_SpecialGuestLvlUpCfg& iRow) { return iRow.ID; }

    // Expects the combined key, not the guest id alone: by the row's formula, level 3 of guest 12
    // is 3 + 12 x 100 = 1203.
    std::shared_ptr<EntityData_SpecialGuestLvlUpCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
