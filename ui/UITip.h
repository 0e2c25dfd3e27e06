// The floating tip: one line of text that fades in while it drifts 30 units up, stays a second
// and fades out (2 s in all). A new message restarts it at once; tips are not queued. The panel
// never closes itself: once faded it stays open and transparent, and the next tip reuses it.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace hx {

class UITipData : public PanelData {
  public:
    std::string message;
    float posY = 0.0f;
};

class UITip : public Panel {
  public:
    static constexpr const char* NAME = "UITip";
    static constexpr const char* kSequenceId = "tip_sequence";

    // Restarts the tip's animation at posY and shows the message.
    void ShowMessage(const std::string& iMessage, float iPosY);
    std::string ShownText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Text> txt_tip;
    engine::Handle<engine::Transform> _tip;
    engine::Handle<engine::ui::CanvasGroup> _group;
};

}  // namespace hx
