/*
 * Runs two overlays that close themselves, one by a timed routine and the other on the bus event
 * that ends the boost.
 */
#include "economy/UISpeedUpEffLayer.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hx {

void UISpeedUpEffLayer::OnOpen(const UIDataPtr&) {
    StartRoutine(Play());
}

engine::Routine UISpeedUpEffLayer::Play() {
    auto* group = GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    // Lets one frame pass at alpha 0, so the overlay appears in one step on the next.
    co_await engine::NextFrame{};
    group->SetAlpha(1.0f);
    co_await engine::Seconds{kSeconds};
    CloseSelf();
}

void UISpeedUpGoldEffLayer::RegisterUIEvent() {
    EventListenerManager::Instance().AddEventListener(ListenerType::AddSpeedUpEnd, this,
                                                      [this] { CloseSelf(); });
}

void UISpeedUpGoldEffLayer::OnClose() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
