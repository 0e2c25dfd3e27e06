// The speed-up offer: a rewarded video adds 180 s to the boost (from now when none runs), shows
// the boost effect and plays the speed-up sound; closing runs the caller's action. The offer
// pays once; while the video is answered its buttons do nothing, and an answer that comes after
// the offer closed grants nothing.
#pragma once

#include <functional>
#include <memory>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"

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
    bool Waiting() const { return _waiting; }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Finish();

    std::function<void()> callback_;
    bool _waiting = false;
    bool _done = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::ui::Button* btn_close = nullptr;
    engine::ui::Button* btn_adGet = nullptr;
};

}  // namespace hx
