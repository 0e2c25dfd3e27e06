// The HUD's shop button: opens the shop unless a tutorial guide is playing.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"

namespace hx {

struct UIInvestBtnLayerData : PanelData {};

class UIInvestBtnLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIInvestBtnLayer";

    void OnClickOpen();

    template <class V>
    void Reflect(V&) {}

  protected:
    void InitUI(const UIDataPtr& iData) override;
};

}  // namespace hx
