// The notice that the running timed event has ended, shown in the event scene: a message and one
// button that takes the player back to the home island.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace hx {

class UIEventIsOverData : public PanelData {};

class UIEventIsOver : public Panel {
  public:
    static constexpr const char* NAME = "UIEventIsOver";

    // The home button: closes the notice and loads the player's own island (which leaves the
    // event scene); later presses do nothing.
    void GoHome();
    engine::ui::Button* HomeButton() const { return btn_home.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Button> btn_home;
    bool _leaving = false;
};

}  // namespace hx
