// The tutorial overlay of the unit kinds "click", "drag" and "block": a pointing hand over a
// cut-out, an animated arrow, or a full blocking mask. The unit's step is over once the overlay
// is hidden or closed.
#pragma once

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_GuideCfg.h"
#include "progression/GuideTypes.h"

namespace hx {

class UIGuideLayerData : public PanelData {
  public:
    GuideType guideType = GuideType::drag;
    // The unit's row.
    EntityData_GuideCfg data;
};

class UIGuideLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIGuideLayer";

    bool CheckGuideStepEnd() override { return isClose; }

  protected:
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

    bool isClose = false;
};

}  // namespace hx
