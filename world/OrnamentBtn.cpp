/*
 * Keeps the ornaments button bound and its badge current. Awake fills the handles, then Start runs
 * InitializeView, which binds the click, registers for two events and refreshes once; each event
 * later leads back to OnRefreshBtnUI, which asks RedPointController afresh instead of keeping a
 * state of its own.
 */
#include "world/OrnamentBtn.h"

#include <memory>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "progression/RedPointController.h"
#include "ui/UIOrnamentsLayerData.h"
#include "world/HouseController.h"

namespace hx {

void OrnamentBtn::Awake() {
    if (btn_ornaments.Get() == nullptr) {
        btn_ornaments = GetGameObject()->GetComponent<engine::ui::Button>();
    }
    if (img_redPoint.Get() == nullptr) {
        // A missing child leaves the handle empty, and OnRefreshBtnUI then does nothing.
        if (engine::Transform* t = GetGameObject()->GetTransform().Find("img_redPoint")) {
            img_redPoint = t->GetGameObject().GetComponent<engine::ui::Image>();
        }
    }
}

void OrnamentBtn::Start() {
    InitializeView();
}

void OrnamentBtn::OnDestroy() {
    // The registered callbacks capture this, so they have to go before the component does.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void OrnamentBtn::InitializeView() {
    UIHelp::OnBtnClick(btn_ornaments.Get(), [this] { OnClick(); });
    // Keeps a repeated InitializeView from registering the listeners twice; the click binding and
    // the refresh run each time.
    if (!_viewReady) {
        _viewReady = true;
        // The badge follows new ornaments and the house shown after a load.
        for (std::string_view name :
             {ListenerType::OnGetNewOrnament, std::string_view("OnLoadingFinish")}) {
            EventListenerManager::Instance().AddEventListener(name, this,
                                                              [this] { OnRefreshBtnUI(); });
        }
    }
    OnRefreshBtnUI();
}

void OrnamentBtn::OnRefreshBtnUI() {
    if (engine::ui::Image* badge = img_redPoint.Get()) {
        badge->GetGameObject()->SetActive(
            RedPointController::UpdateRedPointOrnament(HouseController::GetCurrentHouseId()));
    }
}

void OrnamentBtn::OnClick() {
    // The click is logged only when the opener reports success.
    if (UIOrnamentsLayerData::OpenForShownHouse("OrnamentBtn")) {
        QelSdk::logEvent("ornaments_click");
    }
}

}  // namespace hx
