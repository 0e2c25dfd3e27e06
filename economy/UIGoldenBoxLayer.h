// The golden-box reward panel, opened by a tap on the merge board's golden box: a rewarded
// video ("vipbonus") gives four worker boxes of kind Bonus, of the level max(2, highest worker's
// level - 7). Starting the video shortens the board's wait (GoldenBoxInterval); declining
// lengthens it every third time in a row, as does a failed video. Its close action
// (onCloseCall) runs when it is destroyed, whatever closed it.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/BonusInterval.h"
#include "economy/PaidOffer.h"

namespace hx {

class UIGoldenBoxLayerData : public PanelData {
  public:
    std::function<void()> onCloseCall;
};

class UIGoldenBoxLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIGoldenBoxLayer";
    static constexpr const char* kTag = "vipbonus";

    bool isWatched = false;
    int boxNum = 4;
    int MinTime = 0;
    int MaxTime = 0;
    int ReduceTime = 0;

    static BonusBounds Defaults();
    void RefreshCfgValue();
    void AddTime();
    void SubTime();
    // Gives the boxes (a full board: the tip, and the boxes wait in the board's queue).
    void SendBonus();
    // The worker the boxes hold: the first normal (or, in the event scene, event) worker row of
    // level max(2, level of the highest worker reached - 7); 0 with an error line for none.
    static int BonusWorkerId();

    void PressAdGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    PaidOffer offer_;
    std::function<void()> onCloseCall_;
};

}  // namespace hx
