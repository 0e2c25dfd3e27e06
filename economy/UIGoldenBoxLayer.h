// The golden-box reward panel. Least form until the bonus panels: it shows the box and a close
// button; it grants nothing yet. Its close action (onCloseCall) runs when it is destroyed.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"

namespace engine::ui {
class Button;
}

namespace hx {

class UIGoldenBoxLayerData : public PanelData {
  public:
    std::function<void()> onCloseCall;
};

class UIGoldenBoxLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIGoldenBoxLayer";
    void PressClose();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    engine::ui::Button* btn_close = nullptr;
    std::function<void()> onCloseCall_;
};

}  // namespace hx
