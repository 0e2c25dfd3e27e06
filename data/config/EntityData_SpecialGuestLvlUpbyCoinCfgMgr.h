// Table manager of EntityData_SpecialGuestLvlUpbyCoinCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfg.h"

namespace hx {

// Looks up coin-bought guest levels by row ID, using the inherited Find.
class EntityData_SpecialGuestLvlUpbyCoinCfgMgr
    : public ConfigDictMgr<EntityData_SpecialGuestLvlUpbyCoinCfgMgr,
                           EntityData_SpecialGuestLvlUpbyCoinCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_SpecialGuestLvlUpbyCoinCfg";
    static constexpr std::string_view KeyField = "ID";
    // ProduceType and Level are separate members and take no part in the key, so a caller who
    // knows just those two cannot use GetDataByID directly.
    static int32_t KeyOf(const EntityData_SpecialGuestLvlUpbyCoinCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
