// A tutorial step table of a test's own rows, packed as the configuration file packs it and
// loaded into the table manager in place of the shipped one.
#pragma once

#include <string>
#include <vector>

#include "data/config/DynamicPacket.h"
#include "data/config/EntityData_GuideCfgMgr.h"
#include "tests/data/config/ConfigBodyBuilder.h"

namespace hx::testing {

// The cells of one row in column order: ID, module, StepCondition, StepEndCondition,
// stepSeqId, needSave, stepOpType, param, operate (entries separated by ';', empty for none).
using GuideRow = std::vector<std::string>;

inline void LoadGuideTable(const std::vector<GuideRow>& iRows) {
    EntityData_GuideCfgMgr::Reset();
    DynamicPacket packet(test::ConfigBodyBuilder::Block<EntityData_GuideCfgMgr>(iRows));
    EntityData_GuideCfgMgr::Instance().Deserialize(packet);
}

}  // namespace hx::testing
