// Table manager of EntityData_CardCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_CardCfg.h"

namespace hx {

// Binds the card weight rows to the dictionary base, with Find behind the lookup declared here.
class EntityData_CardCfgMgr
    : public ConfigDictMgr<EntityData_CardCfgMgr, EntityData_CardCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_CardCfg";
    static constexpr std::string_view KeyField = "ID";
    // A row whose ID was left at its default gives the key 0, and so would a second such row.
    static int32_t KeyOf(const EntityData_CardCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_CardCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
