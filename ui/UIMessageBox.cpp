/*
 * Fills the title, text and buttons from a UIMessageBoxData record and sends all button presses
 * through Press, which lets only the first one count. InitUI has to run before OnOpen, which
 * writes to the widgets found there. The actions are not captured at opening: Press reads them
 * from _data when a button is pressed.
 */
#include "ui/UIMessageBox.h"

#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

namespace {

const char* StyleName(MsgBoxStyle iStyle) {
    switch (iStyle) {
        case MsgBoxStyle::Yes:
            return "Yes";
        case MsgBoxStyle::Ok:
            return "Ok";
        case MsgBoxStyle::Close:
            return "Close";
        case MsgBoxStyle::Confirm:
            return "Confirm";
        case MsgBoxStyle::NoAndYes:
            return "NoAndYes";
    }
    return "";
}

}  // namespace

void UIMessageBox::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_title = BindChild<engine::ui::Text>(root, "img_box/txt_title");
    txt_detail = BindChild<engine::ui::Text>(root, "img_box/txt_detail");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_left = BindChild<engine::ui::Button>(root, "img_box/btn_left");
    txt_btn_left = BindChild<engine::ui::Text>(root, "img_box/btn_left/txt_btn_left");
    btn_middle = BindChild<engine::ui::Button>(root, "img_box/btn_middle");
    txt_btn_middle = BindChild<engine::ui::Text>(root, "img_box/btn_middle/txt_btn_middle");
    btn_right = BindChild<engine::ui::Button>(root, "img_box/btn_right");
    txt_btn_right = BindChild<engine::ui::Text>(root, "img_box/btn_right/txt_btn_right");
}

// Switches the button's whole object, so the label, its child in the layout, appears and
// disappears with it.
void UIMessageBox::SetShown(engine::ui::Button* iButton, bool iShown) {
    if (iButton != nullptr) {
        iButton->GetGameObject()->SetActive(iShown);
    }
}

void UIMessageBox::OnOpen(const UIDataPtr& iData) {
    // Without this reset, a box object opened a second time would ignore its buttons.
    pressed_ = false;
    auto data = std::dynamic_pointer_cast<UIMessageBoxData>(iData);
    if (!data) {
        // Opened without a record: an empty one.
        data = std::make_shared<UIMessageBoxData>();
        // Press reads the action from _data, so the empty record is stored there too. Its defaults
        // give an Info box with "No" and "Yes", both of which only close it.
        _data = data;
    }
    if (engine::ui::Text* title = txt_title.Get()) {
        switch (data->Type) {
            case MsgBoxType::Info:
                title->SetText("Info");
                title->SetColour({0.0f, 0.0f, 0.0f, 1.0f});
                break;
            case MsgBoxType::Warning:
                title->SetText("Warning");
                title->SetColour({1.0f, 0.92f, 0.016f, 1.0f});
                break;
            case MsgBoxType::Error:
                title->SetText("Error");
                title->SetColour({1.0f, 0.0f, 0.0f, 1.0f});
                break;
            // Another severity value is shown as its number in white, so 7 reads "7".
            default:
                title->SetText(std::to_string(static_cast<int>(data->Type)));
                title->SetColour(glm::vec4(1.0f));
                break;
        }
    }
    if (engine::ui::Text* detail = txt_detail.Get()) {
        detail->SetText(data->Text);
    }
    // btn_close is not touched by either layout, so it stays as the layout has it.
    switch (data->Style) {
        case MsgBoxStyle::Yes:
        case MsgBoxStyle::Ok:
        case MsgBoxStyle::Close:
        case MsgBoxStyle::Confirm:
            SetShown(btn_left.Get(), false);
            SetShown(btn_middle.Get(), true);
            SetShown(btn_right.Get(), false);
            if (engine::ui::Text* label = txt_btn_middle.Get()) {
                label->SetText(StyleName(data->Style));
            }
            break;
        case MsgBoxStyle::NoAndYes:
            SetShown(btn_left.Get(), true);
            SetShown(btn_middle.Get(), false);
            SetShown(btn_right.Get(), true);
            if (engine::ui::Text* label = txt_btn_left.Get()) {
                label->SetText("No");
            }
            if (engine::ui::Text* label = txt_btn_right.Get()) {
                label->SetText("Yes");
            }
            break;
    }
    // The handlers use the public Press methods, so a click and a call from code take the same
    // path, guard included.
    UIHelp::OnBtnClick(btn_left.Get(), [this] { PressLeft(); });
    UIHelp::OnBtnClick(btn_middle.Get(), [this] { PressMiddle(); });
    UIHelp::OnBtnClick(btn_right.Get(), [this] { PressRight(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
}

// iAction points to one of the record's function members, and null means close only. With
// RightBtnClick set, PressRight sets pressed_, copies the function, closes the box and runs the
// copy; a PressLeft after that returns at the guard.
void UIMessageBox::Press(std::function<void()> UIMessageBoxData::*iAction) {
    if (pressed_) {
        return;  // a second tap before the box has gone
    }
    pressed_ = true;
    auto data = std::dynamic_pointer_cast<UIMessageBoxData>(_data);
    // Copied to a local because CloseSelf comes first: the call then needs neither the box nor its
    // record to be still there.
    std::function<void()> action = data && iAction != nullptr ? (*data).*iAction : nullptr;
    // Closed first: an action that opens another box finds this one gone.
    CloseSelf();
    if (action) {
        action();
    }
}

void UIMessageBox::PressLeft() {
    Press(&UIMessageBoxData::LeftBtnClick);
}

void UIMessageBox::PressMiddle() {
    Press(&UIMessageBoxData::MiddleBtnClick);
}

void UIMessageBox::PressRight() {
    Press(&UIMessageBoxData::RightBtnClick);
}

// Runs no action but still uses up the box's one press.
void UIMessageBox::PressClose() {
    Press(nullptr);
}

std::string UIMessageBox::ShownText() const {
    const engine::ui::Text* text = txt_detail.Get();
    return text != nullptr ? text->GetText() : "";
}

std::string UIMessageBox::TitleText() const {
    const engine::ui::Text* text = txt_title.Get();
    return text != nullptr ? text->GetText() : "";
}

// Looks at the whole hierarchy, so a button switched on inside a hidden box counts as not shown.
// An unknown name gives false.
bool UIMessageBox::IsShown(const std::string& iChild) const {
    engine::Transform* child = GetTransform()->Find("img_box/" + iChild);
    return child != nullptr && child->GetGameObject().ActiveInHierarchy();
}

}  // namespace hx
