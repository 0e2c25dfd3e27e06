// The record of one open panel: created by the panel manager when the panel is registered,
// held by the panel.
#pragma once

#include <cstdint>
#include <string>

#include "core/PanelData.h"
#include "core/PanelLevel.h"

namespace hx {

struct UIPanelInfo {
    // The input record the panel was opened with; a closing panel writes its record back here.
    UIDataPtr UIData;
    PanelLevel Level = PanelLevel::Common;
    // The bundle name the caller gave (possibly empty).
    std::string PanelBundle;
    // The panel's name, also the name of its scene object.
    std::string PanelName;
    // The panel's place within its level, as last applied.
    std::int32_t SortingOffset = 0;
    // The frame count when the panel was registered.
    std::int32_t OpenTimeStamp = 0;
};

}  // namespace hx
