// A tutorial overlay that only blocks input, for a number of seconds ("time_N" in the row's
// param; 0 or not a number: closes at once) or until the unit's end event once the group is
// clear. The unit's step is over once it is hidden or closed.
#pragma once

#include <string>

#include "core/EventArg.h"
#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_GuideCfg.h"
#include "engine/routine/Routine.h"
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
    static constexpr const char* kTimePrefix = "time_";

    bool CheckGuideStepEnd() override { return isClose; }
    // The listener of the row's end event: closes the overlay once the group is clear.
    void check(const EventArgs& iArgs);
    // The seconds of a param: the whole number after "time_", 0 when there is none.
    static int Seconds(const std::string& iParam);

  protected:
    void OnOpen(const UIDataPtr& iData) override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    engine::Routine CloseAfter(int iSeconds);

    bool isClose = false;
    engine::RoutineId _timer;
};

}  // namespace hx
