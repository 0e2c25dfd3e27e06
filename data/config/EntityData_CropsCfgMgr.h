// Table manager of EntityData_CropsCfg: every row in file order; looked up by ID and ProduceType.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_CropsCfg.h"

namespace hx {

class EntityData_CropsCfgMgr : public ConfigListMgr<EntityData_CropsCfgMgr, EntityData_CropsCfg> {
  public:
    static constexpr std::string_view TableName = "EntityData_CropsCfg";
    static constexpr std::string_view KeyField = "ID";

    // The first row in file order with both values, or null.
    std::shared_ptr<EntityData_CropsCfg> GetDataByIDAndProduceType(int32_t iId,
                                                                   int32_t iProduceType) const {
        for (const auto& row : mList) {
            if (row->ID == iId && row->ProduceType == iProduceType) {
                return row;
            }
        }
        return nullptr;
    }
};

}  // namespace hx
