// The timed event's reward panel, least form until the timed events are built: it names the
// event of the key handed to it before opening (eventKey) and the player's settled rank, if any.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class UIEventRewardLayerData : public PanelData {};

class UIEventRewardLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIEventRewardLayer";

    // The key ("{eventId}_{startTime}") of the event to show, set before the panel opens.
    static std::string eventKey;

    void PressClose() { CloseSelf(); }
    engine::ui::Button* CloseButton() const { return btn_close.Get(); }
    std::string InfoText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Text> txt_title;
    engine::Handle<engine::ui::Text> txt_info;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_ok;
};

}  // namespace hx
