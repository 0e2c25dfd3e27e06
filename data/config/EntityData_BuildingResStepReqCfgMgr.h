// Table manager of EntityData_BuildingResStepReqCfg, keyed by ID.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/config/ConfigTableMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfg.h"

namespace hx {

// Makes a build-step requirement reachable by its own ID; HouseID and StepRange take no part in
// the key, so finding the row for a given block of a house means searching the rows, not calling
// GetDataByID.
class EntityData_BuildingResStepReqCfgMgr
    : public ConfigDictMgr<EntityData_BuildingResStepReqCfgMgr, EntityData_BuildingResStepReqCfg,
                           int32_t> {
  public:
    static constexpr std::string_view TableName = "EntityData_BuildingResStepReqCfg";
    static constexpr std::string_view KeyField = "ID";
    static int32_t KeyOf(const EntityData_BuildingResStepReqCfg& iRow) { return iRow.ID; }

    std::shared_ptr<EntityData_BuildingResStepReqCfg> GetDataByID(int32_t iId) const {
        return Find(iId);
    }
};

}  // namespace hx
