/*
 * Shows one message with a middle button, whose action comes from the data the box was opened
 * with. InitUI must bind the label before OnOpen can fill it.
 */
#include "core/UIMessageBox.h"

#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

void UIMessageBox::InitUI(const UIDataPtr&) {
    _text = BindChild<engine::ui::Text>(*GetGameObject(), "img_box/txt_message");
    _middle = BindChild<engine::ui::Button>(*GetGameObject(), "img_box/btn_middle");
    if (_middle != nullptr) {
        _middle->OnClick().AddListener([this] { PressMiddle(); });
    }
}

void UIMessageBox::OnOpen(const UIDataPtr& iData) {
    // Data that is null or of another class gives an empty text.
    auto data = std::dynamic_pointer_cast<UIMessageBoxData>(iData);
    if (_text != nullptr) {
        _text->SetText(data ? data->Text : "");
    }
}

std::string UIMessageBox::ShownText() const {
    return _text != nullptr ? _text->GetText() : "";
}

void UIMessageBox::PressMiddle() {
    auto data = std::dynamic_pointer_cast<UIMessageBoxData>(_data);
    std::function<void()> action = data ? data->MiddleBtnClick : nullptr;
    // The action runs after the close request, from a local copy, so nothing here reads the panel
    // afterwards.
    CloseSelf();
    if (action) {
        action();
    }
}

}  // namespace hx
