/*
 * Shows or hides a lock according to the island controller and opens the island panel on a
 * permitted click.
 */
#include "world/PortalBtn.h"

#include "core/EventListenerManager.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "world/IslandController.h"

namespace hx {

void PortalBtn::Awake() {
    if (btn.Get() == nullptr) {
        btn = GetGameObject()->GetComponent<engine::ui::Button>();
    }
    if (img_lock.Get() == nullptr) {
        if (engine::Transform* t = GetGameObject()->GetTransform().Find("img_lock")) {
            img_lock = &t->GetGameObject();
        }
    }
    // Runs after both lookups, since it uses the button and the lock found there.
    InitializeView();
}

void PortalBtn::InitializeView() {
    UpdateUI();
    UIHelp::OnBtnClick(btn.Get(), [this] { OnClick(); });
}

void PortalBtn::UpdateUI() {
    if (engine::GameObject* lock = img_lock.Get()) {
        // The icon is a snapshot; it changes only when UpdateUI is called again.
        lock->SetActive(!IslandController::Instance().CanClickPartol());
    }
}

void PortalBtn::OnClick() {
    if (!IslandController::Instance().CanClickPartol()) {
        UIHelp::ShowTip(PopTipsType::IslandUnlcok, std::nullopt, -30.0f);
        return;
    }
    // The controller already allows the click, but the icon may not have been refreshed yet. While
    // it still shows, the click is dropped without a tip.
    if (engine::GameObject* lock = img_lock.Get(); lock != nullptr && lock->ActiveSelf()) {
        return;
    }
    UIMgr::OpenPanel("UIIslandLayer", nullptr, PanelLevel::PopUI);
    EventListenerManager::Instance().Trigger("OnClickPortal");
    QelSdk::logEvent("portal_click");
}

}  // namespace hx
