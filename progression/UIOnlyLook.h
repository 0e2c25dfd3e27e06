// A tutorial overlay that only blocks input, for a number of seconds or until the unit's end
// event. The unit's step is over once it is hidden or closed.
#pragma once

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_GuideCfg.h"
#include "progression/GuideTypes.h"

namespace hx {

class UIOnlyLookData : public PanelData {
  public:
    GuideType guideType = GuideType::drag;
    // The unit's row.
    EntityData_GuideCfg data;
};

class UIOnlyLook : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIOnlyLook";

    bool CheckGuideStepEnd() override { return isClose; }

  protected:
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

    bool isClose = false;
};

}  // namespace hx
