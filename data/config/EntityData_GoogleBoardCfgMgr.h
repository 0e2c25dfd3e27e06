// Table manager of EntityData_GoogleBoardCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_GoogleBoardCfg.h"

namespace hx {

// Uses std::string as key type, so achievements are looked up by text and not by number.
class EntityData_GoogleBoardCfgMgr
    : public ConfigDictMgr<EntityData_GoogleBoardCfgMgr, EntityData_GoogleBoardCfg, std::string> {
  public:
    static constexpr std::string_view TableName = "EntityData_GoogleBoardCfg";
    static constexpr std::string_view KeyField = "ID";
    // Returns a reference into the row to avoid copying the string; it is valid only while that
    // row exists.
    static const std::string& KeyOf(const EntityData_GoogleBoardCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_GoogleBoardCfg> GetDataByID(const std::string& iId) const {
        return Find(iId);
    }
};

}  // namespace hx
