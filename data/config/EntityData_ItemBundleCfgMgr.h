// Table manager of EntityData_ItemBundleCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_ItemBundleCfg.h"

namespace hx {

// Makes reward bundles available by ID through the dictionary base; GetOrLose is not part of the
// key, so the caller reads it from the row it gets back.
class EntityData_ItemBundleCfgMgr
    : public ConfigDictMgr<EntityData_ItemBundleCfgMgr, EntityData_ItemBundleCfg, int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_ItemBundleCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_ItemBundleCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_ItemBundleCfg> GetDataByID(int32_t iId) const { return Find(iId); }
};

}  // namespace hx
