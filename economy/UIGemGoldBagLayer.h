// The bag panel a tapped bag opens. A coin bag gives the price of the next worker token for free
// (twice that from the ninth worker level on); a gem bag gives 3 gems for a rewarded video; a
// speed-up fruit gives 60 s of the doubled speed for free or three times that for a video. The
// values are fixed when it opens; it pays once, its buttons do nothing while a video is
// answered, and an answer after it closed pays nothing.
#pragma once

#include <string>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/PaidOffer.h"
#include "economy/Prop.h"

namespace hx {

class UIGemGoldBagLayerData : public PanelData {
  public:
    BagType type = BagType::None;
};

class UIGemGoldBagLayer : public Panel, public IBtnUI, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIGemGoldBagLayer";
    static constexpr const char* kTag = "Bag";

    std::string gold = "0";
    int gem = 0;
    int speedTime = 0;
    int rate = 1;
    BagType type = BagType::None;

    // Pays the bag's kind iRate times.
    void SendBonus(int iRate);
    void PressFreeGet();
    void PressAdGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

    bool CheckGuideStepEnd() override { return false; }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void RefreshView();

    PaidOffer offer_;
};

}  // namespace hx
