// The balloon's float box: coins for a rewarded video ("freedelivery"), the amount drawn once
// when it opens. Declining lengthens the balloon's wait (DropBoxInterval) every third time in a
// row, a video shortens it. Its close action runs when it goes, whatever closed it.
// UIPurchaseAirDropLayer is the same box with a button that sells the no-ads product.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/BonusInterval.h"
#include "economy/PaidOffer.h"

namespace engine::ui {
class Button;
}

namespace hx {

class UIFloatBoxLayerData : public PanelData {
  public:
    std::function<void()> closeCallback;
};

class UIPurchaseAirDropLayerData : public UIFloatBoxLayerData {};

class UIFloatBoxLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIFloatBoxLayer";
    static constexpr const char* kTag = "freedelivery";

    bool isWatched = false;
    int MinTime = 0;
    int MaxTime = 0;
    int ReduceTime = 0;
    std::string gold;

    // The built-in bounds of the float box.
    static BonusBounds Defaults();
    void RefreshCfgValue();
    void AddTime();
    void SubTime();
    void CalGold();
    void SendBonus();

    void PressAdGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;
    BonusBounds Bounds() const { return {MinTime, MaxTime, ReduceTime}; }

  private:
    PaidOffer offer_;
    std::function<void()> closeCallback_;
};

class UIPurchaseAirDropLayer : public UIFloatBoxLayer {
  public:
    static constexpr const char* NAME = "UIPurchaseAirDropLayer";
    static constexpr const char* kProductId = "2001";

    void PressPurchase();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hx
