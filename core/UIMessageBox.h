// The message box: a title naming the severity, a text, and one or two buttons whose actions
// the caller gives. Styles Yes, Ok, Close and Confirm show the middle button labelled with the
// style's name; NoAndYes shows "No" on the left and "Yes" on the right. A button runs its action
// (when set) and closes the box; the close button only closes it.
#pragma once

#include <functional>
#include <string>

#include "core/MsgBoxType.h"
#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class UIMessageBoxData : public PanelData {
  public:
    MsgBoxType Type = MsgBoxType::Info;
    MsgBoxStyle Style = MsgBoxStyle::NoAndYes;
    std::string Text;
    std::function<void()> LeftBtnClick;
    std::function<void()> MiddleBtnClick;
    std::function<void()> RightBtnClick;
};

class UIMessageBox : public Panel {
  public:
    static constexpr const char* NAME = "UIMessageBox";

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
};

}  // namespace hx
