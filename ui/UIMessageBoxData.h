// Input of the message box: the severity, the button layout, the text and the three button
// actions (each may be empty). Callers fill it and open the box by its name "UIMessageBox".
#pragma once

#include <functional>
#include <string>

#include "core/PanelData.h"
#include "ui/MsgBoxType.h"

namespace hx {

class UIMessageBoxData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UIMessageBox";

    MsgBoxType Type = MsgBoxType::Info;
    MsgBoxStyle Style = MsgBoxStyle::NoAndYes;
    std::string Text;
    std::function<void()> LeftBtnClick;
    std::function<void()> MiddleBtnClick;
    std::function<void()> RightBtnClick;
};

}  // namespace hx
