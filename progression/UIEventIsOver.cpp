/*
 * Fills the notice's texts and sends the player home on the button's press, with _leaving letting
 * one press through per opening.
 */
#include "progression/UIEventIsOver.h"

#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

void UIEventIsOver::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    Localization& texts = Localization::Instance();
    // Each label is optional: a prefab without it skips that text.
    if (auto* title = BindChild<engine::ui::Text>(root, "img_box/txt_title")) {
        title->SetText(texts.Get("EventIsOver_Title"));
    }
    if (auto* message = BindChild<engine::ui::Text>(root, "img_box/txt_msg")) {
        message->SetText(texts.Get("EventIsOver_Msg"));
    }
    if (auto* label = BindChild<engine::ui::Text>(root, "img_box/btn_home/txt_home")) {
        label->SetText(texts.Get("EventIsOver_Home"));
    }
    btn_home = BindChild<engine::ui::Button>(root, "img_box/btn_home");
    UIHelp::OnBtnClick(btn_home.Get(), [this] { GoHome(); });
}

void UIEventIsOver::OnOpen(const UIDataPtr&) {
    // Without this reset a reopened notice would ignore its button.
    _leaving = false;
}

void UIEventIsOver::GoHome() {
    if (_leaving) {
        return;
    }
    // Set before closing and loading, so a press arriving during either returns early.
    _leaving = true;
    CloseSelf();
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

}  // namespace hx
