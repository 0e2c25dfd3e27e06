// Table manager of EntityData_SystemCfg, keyed by Type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_SystemCfg.h"

namespace hx {

// Looks up system switches by their text Type, so the base is given std::string as key type
// instead of an integer.
class EntityData_SystemCfgMgr
    : public ConfigDictMgr<EntityData_SystemCfgMgr, EntityData_SystemCfg, std::string> {
  public:
    static constexpr std::string_view TableName = "EntityData_SystemCfg";
    static constexpr std::string_view KeyField = "Type";
    // Returns a reference into the row to avoid copying the text; it is valid while that row
    // lives.
    static const std::string& KeyOf(const EntityData_SystemCfg& iRow) { return iRow.Type; }

    std::shared_ptr<EntityData_SystemCfg> GetDataByType(const std::string& iType) const {
        return Find(iType);
    }
};

}  // namespace hx
