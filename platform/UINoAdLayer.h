// The remove-ads offer (product "2001"): buys it through the shared purchase call. The no-ads
// flag and "OnRemoveAdSuccess" come from the product grant; the panel thanks the player and
// closes with its closing clip. Its restore button stays hidden.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"

namespace engine {
class Animator;
}  // namespace engine

namespace hx {

class UINoAdLayerData : public PanelData {};

class UINoAdLayer : public Panel {
  public:
    static constexpr const char* NAME = "UINoAdLayer";
    static constexpr const char* kProductId = "2001";
    static constexpr const char* kCloseClip = "UI_CommonOut";

    void OnClickPurchase();
    void OnClickClose();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    engine::Animator* _anim = nullptr;
};

}  // namespace hx
