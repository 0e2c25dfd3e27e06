// Table manager of EntityData_AvatarCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_AvatarCfg.h"

namespace hx {

class EntityData_AvatarCfgMgr
    : public ConfigDictMgr<EntityData_AvatarCfgMgr, EntityData_AvatarCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_AvatarCfg";
    static constexpr std::string_view KeyField = "ID";
    // Called by ConfigDictMgr::Deserialize once the whole row is read; when an ID repeats, the
    // later row wins.
    static int32_t KeyOf(const EntityData_AvatarCfg& iRow) { return iRow.ID; }

    // Null for an unknown ID. Otherwise the pointer shares the table's own row, so edits show
    // everywhere.
    std::shared_ptr<EntityData_AvatarCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
