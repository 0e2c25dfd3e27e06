// The message box: a text and one button; the button runs the record's MiddleBtnClick and closes
// the box.
#pragma once

#include <functional>
#include <string>

#include "core/Panel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class UIMessageBoxData : public PanelData {
  public:
    std::string Text;
    std::function<void()> MiddleBtnClick;
};

class UIMessageBox : public Panel {
  public:
    static constexpr const char* NAME = "UIMessageBox";
    // Presses the button as a click would.
    void PressMiddle();
    std::string ShownText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::ui::Text* _text = nullptr;
    engine::ui::Button* _middle = nullptr;
};

}  // namespace hx
