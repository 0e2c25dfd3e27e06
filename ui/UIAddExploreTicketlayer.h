// The ticket purchase panel: a rewarded video or 10 gems add 5 exploration tickets and close
// the panel. The video button is hidden once the player bought the removal of ads. One payment
// is asked at a time and grants once (PaidOffer); too few gems leave the panel open.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "economy/PaidOffer.h"

namespace hx {

class UIAddExploreTicketlayerData : public PanelData {};

class UIAddExploreTicketlayer : public Panel {
  public:
    static constexpr const char* NAME = "UIAddExploreTicketlayer";
    static constexpr const char* kTag = "add_explore_ticket";
    static constexpr int kGemPrice = 10;
    static constexpr int kTickets = 5;

    void PressAdGet();
    void PressGemGet();
    void PressClose();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Grant();

    PaidOffer offer_;
};

}  // namespace hx
