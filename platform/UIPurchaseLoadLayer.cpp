/*
 * Keeps a waiting panel up during a payment and closes it on the finish event or at the time
 * limit, whichever comes first, with _closing as the flag both paths check and set.
 */
#include "platform/UIPurchaseLoadLayer.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/QelSdk.h"

namespace hx {

void UIPurchaseLoadLayer::InitUI(const UIDataPtr&) {
    txt_waiting = BindChild<engine::ui::Text>(*GetGameObject(), "img_box/txt_waiting");
    if (engine::ui::Text* text = txt_waiting.Get()) {
        text->SetText(Localization::Instance().Get("Purchase_Waiting"));
    }
}

void UIPurchaseLoadLayer::OnOpen(const UIDataPtr& iData) {
    _waited = 0.0f;
    _closing = false;
    // Registered before the Callback below runs, so that a payment which finishes inside that call
    // still closes the panel.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnPurchaseFinish, this,
                                                      EventListenerManager::Callback([this] {
                                                          if (!_closing) {
                                                              _closing = true;
                                                              CloseSelf();
                                                          }
                                                      }));
    auto data = std::dynamic_pointer_cast<UIPurchaseLoadLayerData>(iData);
    if (data && data->Callback) {
        data->Callback();
    }
}

void UIPurchaseLoadLayer::Update() {
    if (_closing) {
        return;
    }
    // Unscaled time keeps counting when the game's time scale is zero, so a paused game cannot
    // hold this panel open past its limit.
    _waited += GetScene()->GetTime().UnscaledDeltaTime();
    if (_waited >= MaxWaitSeconds) {
        LoggingBehaviour::W(this, "Update():no answer from the store after {0} s", MaxWaitSeconds);
        // The purchase's callbacks go; a late payment of the order is still granted once.
        QelSdk::AbandonPayWait();
        _closing = true;
        CloseSelf();
    }
}

}  // namespace hx
