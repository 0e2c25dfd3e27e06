// The move confirmation of the guest dispatch panel: asks whether a guest working in another
// house should move here; confirm runs the move, cancel and close leave everything as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UISpecialDispatchConfirmData : public PanelData {
  public:
    static constexpr const char* NAME = "UISpecialDispatchConfirm";
    std::function<void()> closeCallBack;
    // The guest row's and the old house row's name keys.
    std::string name;
    std::string houseName;
};

class UISpecialDispatchConfirm : public Panel {
  public:
    static constexpr const char* NAME = "UISpecialDispatchConfirm";

    void PressConfirm();
    void PressCancel();
    void PressClose();
    std::string DetailText() const;

  protected:
    void OnInit(const UIDataPtr& iData) override;

  private:
    std::shared_ptr<UISpecialDispatchConfirmData> _confirmData;
    engine::Handle<engine::ui::Button> btn_close, btn_confirm, btn_cancel;
    engine::Handle<engine::ui::Image> img_bg;
    engine::Handle<engine::ui::Text> txt_detail;
};

}  // namespace hx
