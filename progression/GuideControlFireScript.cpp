/*
 * Hides its object at creation if the opening tutorial is still in its first steps, and shows it
 * again on the tutorial's message.
 */
#include "progression/GuideControlFireScript.h"

#include "core/EventListenerManager.h"
#include "engine/scene/GameObject.h"
#include "progression/GuideManager.h"
#include "progression/GuideTypes.h"

namespace hx {

void GuideControlFireScript::Awake() {
    const std::string module(GuideStartEventName(GuideStartEvent::gamestart));
    GuideManager& guide = GuideManager::Instance();
    // With step 1 completed the next is 2 and the object is hidden; with step 2 completed it is 3
    // and the object stays visible.
    if (guide.IsCompleteModule(module) || guide.GetNextStep(module) > kLastHiddenStep) {
        return;
    }
    GetGameObject()->SetActive(false);
    // A handle, not a raw pointer, so a message arriving after the object is gone does nothing.
    engine::Handle<engine::GameObject> object(GetGameObject());
    EventListenerManager::Instance().AddEventListener(
        kShowEvent, this, EventListenerManager::Callback([object] {
            if (engine::GameObject* live = object.Get()) {
                live->SetActive(true);
            }
        }));
}

void GuideControlFireScript::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
