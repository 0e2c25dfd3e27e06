// A leftover demo panel of the merge board: one button, Btn_BuyItem, that plays the click sound
// and does nothing else. It takes no framework messages.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
}

namespace hx::MergeDemo {

class MainUIData : public PanelData {};

class MainUI : public Panel {
  public:
    static constexpr const char* NAME = "MainUI";

    // The framework's message handler: panels take no messages, so it logs a not-implemented
    // error (it never throws) and returns false.
    bool OnMessage(int iMessageId);

    engine::ui::Button* BuyButton() const { return Btn_BuyItem.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Button> Btn_BuyItem;
};

}  // namespace hx::MergeDemo
