// The older bonus panel of the balloon feature: a rewarded video ("vipbonus") or 5 gems give
// the building material of one second of the best worker; starting the video shortens the
// balloon's wait, a failed video and a close without a video lengthen it (within the AirDrop
// bounds). Nothing in the game opens it; its close action runs when it is destroyed.
#pragma once

#include <functional>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/BonusInterval.h"
#include "economy/PaidOffer.h"

namespace hx {

class UIBonusLayerData : public PanelData {
  public:
    std::string gold;
    std::function<void()> closeCallback;
};

class UIBonusLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIBonusLayer";
    static constexpr const char* kTag = "vipbonus";
    static constexpr int kGemPrice = 5;

    double brick = 0.0;
    bool isWatched = false;
    int MinTime = 0;
    int MaxTime = 0;
    int ReduceTime = 0;

    void PressAdGet();
    void PressGemGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void Lengthen();
    void Shorten();
    void PayMaterial();

    PaidOffer offer_;
    std::function<void()> closeCallback_;
};

}  // namespace hx
