/*
 * Switches one badge object on or off by asking RedPointController again on each enable and each
 * OnLevelUpNewSpecialGuest event.
 */
#include "progression/SpecialGuestRedPoint.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "engine/scene/Transform.h"
#include "progression/RedPointController.h"

namespace hx {

void SpecialGuestRedPoint::Awake() {
    if (icon.Get() == nullptr) {
        if (engine::Transform* t = GetGameObject()->GetTransform().Find("img_redPoint")) {
            icon = &t->GetGameObject();
        }
    }
}

void SpecialGuestRedPoint::Start() {
    // The flag keeps a repeated Start from adding a second listener.
    if (!_listening) {
        _listening = true;
        EventListenerManager::Instance().AddEventListener(ListenerType::OnLevelUpNewSpecialGuest,
                                                          this, [this] { UpdateUI(); });
    }
}

void SpecialGuestRedPoint::OnEnable() {
    UpdateUI();
}

void SpecialGuestRedPoint::OnDestroy() {
    // The listener's lambda captures this, so it has to leave the bus before the component is
    // gone.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void SpecialGuestRedPoint::UpdateUI() {
    if (engine::GameObject* badge = icon.Get()) {
        badge->SetActive(RedPointController::UpdateSpecialGuestRedPoint());
    }
}

}  // namespace hx
