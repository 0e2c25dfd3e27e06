// Input of the ornaments editor (UIOrnamentsLayer): the house row of the decorated house.
#pragma once

#include <memory>

#include "core/PanelData.h"
#include "data/config/EntityData_HouseCfg.h"

namespace hx {

class UIOrnamentsLayerData : public PanelData {
  public:
    const EntityData_HouseCfg& Config() const { return config; }
    void Config(const EntityData_HouseCfg& iConfig) { config = iConfig; }

    EntityData_HouseCfg config;
};

}  // namespace hx
