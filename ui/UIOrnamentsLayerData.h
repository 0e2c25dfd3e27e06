// Input of the ornaments editor (UIOrnamentsLayer): the house row of the decorated house.
#pragma once

#include <memory>
#include <string_view>

#include "core/PanelData.h"
#include "data/config/EntityData_HouseCfg.h"

namespace hx {

class UIOrnamentsLayerData : public PanelData {
  public:
    const EntityData_HouseCfg& Config() const { return config; }
    void Config(const EntityData_HouseCfg& iConfig) { config = iConfig; }

    // The record for the house shown now (HouseController's current house); null, with an error
    // line naming the caller, when that house has no row.
    static std::shared_ptr<UIOrnamentsLayerData> ForShownHouse(std::string_view iCaller);
    // Opens the editor on Common for the shown house, as its buttons and the missions do; false
    // (nothing opened) when the house has no row.
    static bool OpenForShownHouse(std::string_view iCaller);

    EntityData_HouseCfg config;
};

}  // namespace hx
