/*
 * Fills a task card from the record it is opened with and gives both of its buttons the same plain
 * close. InitUI binds the widgets, which OnOpen then fills. The work event hangs on the card's
 * destruction and not on a button, so it goes out whichever way the card is removed.
 */
#include "ui/UIBuildTaskConfirm.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

void UIBuildTaskConfirm::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    txt_name = BindChild<engine::ui::Text>(self, "img_bg/txt_name");
    txt_goldBuffNum = BindChild<engine::ui::Text>(self, "img_bg/txt_goldBuffNum");
    img_icon = BindChild<engine::ui::Image>(self, "img_bg/img_icon");
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "img_bg/btn_claim"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "img_bg/btn_close"),
                       [this] { CloseSelf(); });
}

void UIBuildTaskConfirm::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIBuildTaskConfirmData>(iData);
    if (data == nullptr) {
        return;  // opened without a task: the template's texts stay
    }
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(data->name);
    }
    if (engine::ui::Text* gold = txt_goldBuffNum.Get()) {
        gold->SetText(data->gold);
    }
    // An empty sprite name keeps the icon of the template, while an empty name or gold text is
    // written as it is and blanks its label.
    if (engine::ui::Image* icon = img_icon.Get(); icon != nullptr && !data->sprite.empty()) {
        icon->SetSprite(data->sprite);
    }
}

void UIBuildTaskConfirm::OnDestroy() {
    Panel::OnDestroy();
    EventListenerManager::Instance().Trigger(ListenerType::OnPlayerStartWork);
}

}  // namespace hx
