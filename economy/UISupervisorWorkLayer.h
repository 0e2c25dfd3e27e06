// The supervisor offer: a rewarded video or 5 gems start the supervisor boost (every resting
// worker back at work, spirit refilled, 300 s) and show its effect panel. The offer grants
// once; its buttons do nothing while an answer is pending.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/PaidOffer.h"

namespace hx {

class UISupervisorWorkLayerData : public PanelData {};

class UISupervisorWorkLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UISupervisorWorkLayer";
    static constexpr int kGemPrice = 5;
    static constexpr const char* kTag = "manager";

    void PressAdGet();
    void PressGemGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Grant();

    PaidOffer offer_;
};

// The supervisor's effect: fades in over a second, then closes.
class UIVisorEffLayerData : public PanelData {};

class UIVisorEffLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIVisorEffLayer";
    static constexpr float kFadeSeconds = 1.0f;

  protected:
    void OnOpen(const UIDataPtr& iData) override;
};

}  // namespace hx
