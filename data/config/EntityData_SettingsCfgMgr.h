// Table manager of EntityData_SettingsCfg, keyed by Level.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SettingsCfg.h"

namespace hx {

// Finds settings rows by player level, since this row type has no ID member and Level takes its
// place as the key.
class EntityData_SettingsCfgMgr
    : public ConfigDictMgr<EntityData_SettingsCfgMgr, EntityData_SettingsCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_SettingsCfg";
    // Has to stay in step with KeyOf, which returns the Level member.
    static constexpr std::string_view KeyField = "Level";
    static int32_t KeyOf(const EntityData_SettingsCfg& iRow) { return iRow.Level; }

    std::shared_ptr<EntityData_SettingsCfg> GetDataByLevel(int32_t iLevel) const {
        return Find(iLevel);
    }
};

}  // namespace hx
