// The message box: a title naming the severity, a text, and one or two buttons whose actions
// the caller gives. Styles Yes, Ok, Close and Confirm show the middle button labelled with the
// style's name; NoAndYes shows "No" on the left and "Yes" on the right. A button runs its action
// (when set) and closes the box; the close button only closes it. The box closes before the
// action runs, so an action may open the next box; a box runs at most one action.
#pragma once

#include <functional>
#include <string>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIMessageBoxData.h"

namespace hx {

class UIMessageBox : public Panel {
  public:
    static constexpr const char* NAME = UIMessageBoxData::kPanelName;

    // Press the buttons as a click would.
    void PressLeft();
    void PressMiddle();
    void PressRight();
    void PressClose();
    std::string ShownText() const;
    std::string TitleText() const;
    // The child of the name ("btn_left", ...) is shown.
    bool IsShown(const std::string& iChild) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    void Press(std::function<void()> UIMessageBoxData::*iAction);
    void SetShown(engine::ui::Button* iButton, bool iShown);

    engine::Handle<engine::ui::Text> txt_title;
    engine::Handle<engine::ui::Text> txt_detail;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_left;
    engine::Handle<engine::ui::Text> txt_btn_left;
    engine::Handle<engine::ui::Button> btn_middle;
    engine::Handle<engine::ui::Text> txt_btn_middle;
    engine::Handle<engine::ui::Button> btn_right;
    engine::Handle<engine::ui::Text> txt_btn_right;
    // A button was pressed: the box is closing and runs nothing more.
    bool pressed_ = false;
};

}  // namespace hx
