/*
 * Writes the two names into the question and hands the answer back through a callback held in the
 * panel's data. OnInit binds the widgets, keeps the data and connects the three buttons.
 * PressConfirm then runs the callback and closes, while PressCancel and PressClose close without
 * running it.
 */
#include "workers/UISpecialDispatchConfirm.h"

#include "core/Format.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"

namespace hx {

void UISpecialDispatchConfirm::OnInit(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    img_bg = engine::Handle<engine::ui::Image>(BindChild<engine::ui::Image>(root, "img_bg"));
    btn_close =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, "img_bg/btn_close"));
    btn_confirm = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_bg/btn_confirm"));
    btn_cancel = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_bg/btn_cancel"));
    txt_detail =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_bg/txt_detail"));
    // Data of another kind reads as an empty confirmation (confirm then only closes).
    _confirmData = std::dynamic_pointer_cast<UISpecialDispatchConfirmData>(iData);
    if (_confirmData == nullptr) {
        _confirmData = std::make_shared<UISpecialDispatchConfirmData>();
    }
    if (engine::ui::Text* detail = txt_detail.Get()) {
        Localization& texts = Localization::Instance();
        // The label's own text is the pattern, and the result overwrites it. The names are looked
        // up as localization keys before they go in.
        detail->SetText(FormatArgs(detail->GetText(), {texts.Get(_confirmData->name),
                                                       texts.Get(_confirmData->houseName)}));
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_cancel.Get(), [this] { PressCancel(); });
    UIHelp::OnBtnClick(btn_confirm.Get(), [this] { PressConfirm(); });
}

// An empty callback is allowed and skipped, so the panel closes either way. The callback is copied
// into a local, which keeps it alive on its own.
void UISpecialDispatchConfirm::PressConfirm() {
    // The action is taken first: closing may destroy the panel and its data.
    auto action = _confirmData != nullptr ? _confirmData->closeCallBack : nullptr;
    if (action) {
        action();
    }
    CloseSelf();
}

void UISpecialDispatchConfirm::PressCancel() {
    CloseSelf();
}

void UISpecialDispatchConfirm::PressClose() {
    CloseSelf();
}

// Gives an empty string when the label was not bound.
std::string UISpecialDispatchConfirm::DetailText() const {
    engine::ui::Text* detail = txt_detail.Get();
    return detail != nullptr ? detail->GetText() : std::string();
}

}  // namespace hx
