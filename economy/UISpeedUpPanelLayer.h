// The speed-up offer: a rewarded video adds 180 s to the boost (from now when none runs), shows
// the boost effect and plays the speed-up sound; closing runs the caller's action. The offer
// pays once; while the video is answered its buttons do nothing, and an answer that comes after
// the offer closed grants nothing.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/PaidOffer.h"

namespace engine::ui {
class Button;
}

namespace hx {

class UISpeedUpPanelLayerData : public PanelData {
  public:
    std::function<void()> callback;
};

class UISpeedUpPanelLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UISpeedUpPanelLayer";
    static constexpr int kBoostSeconds = 180;

    void PressAdGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Finish();

    std::function<void()> callback_;
    PaidOffer offer_;
    engine::ui::Button* btn_close = nullptr;
    engine::ui::Button* btn_adGet = nullptr;
};

}  // namespace hx
