/*
 * Runs a panel's life cycle: the public steps do the shared work and call virtual hooks that
 * derived panels fill in. Init and Open store the record before their hooks, so Data() is already
 * current there. Show activates the object before OnShow, and Hide deactivates it only after
 * OnHide.
 */
#include "core/Panel.h"

#include "core/EventListenerManager.h"
#include "core/UIManager.h"
#include "core/WaitTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hx {

Panel::Panel() = default;

Panel::~Panel() {
    // Covers a panel destroyed without Close.
    if (_panelLoader) {
        engine::AssetLoader::Recycle(std::move(_panelLoader));
    }
}

engine::Transform* Panel::Transform() {
    return GetGameObject() != nullptr ? &GetGameObject()->GetTransform() : nullptr;
}

void Panel::Init(UIDataPtr iData) {
    _data = iData;
    OnInit(_data);
    InitUI(_data);
    RegisterUIEvent();
}

void Panel::Open(UIDataPtr iData) {
    _data = iData;
    OnOpen(_data);
}

void Panel::Show() {
    if (GetGameObject() != nullptr) {
        GetGameObject()->SetActive(true);
    }
    OnShow();
}

void Panel::Hide() {
    OnHide();
    if (GetGameObject() != nullptr) {
        GetGameObject()->SetActive(false);
    }
}

void Panel::Close(bool iDestroy) {
    if (_hasInfo) {
        _panelInfo.UIData = _data;
    }
    if (_onClosed) {
        // The action is taken out and the member cleared before the call, so a Close made from
        // inside it cannot run it twice, and a new action set there is kept.
        auto action = std::move(_onClosed);
        _onClosed = nullptr;
        action();
    }
    OnClose();
    if (iDestroy && GetGameObject() != nullptr) {
        engine::Destroy(GetGameObject());
    }
    if (_panelLoader) {
        engine::AssetLoader::Recycle(std::move(_panelLoader));
    }
}

void Panel::CloseSelf() {
    if (GetGameObject() != nullptr) {
        if (UIManager* manager = UIManager::Instance()) {
            manager->CloseUI(GetGameObject()->Name());
        }
    }
}

void Panel::CloseAfterClip(engine::Animator* iAnimator, const std::string& iClip) {
    if (iAnimator == nullptr) {
        CloseSelf();
        return;
    }
    iAnimator->Play(iClip, -1, 0.0f);
    // A speed of 0 or less counts as 1, which avoids a division by zero; a 0.6 s clip at speed 2
    // closes after 0.3 s.
    const float speed = iAnimator->Speed() > 0.0f ? iAnimator->Speed() : 1.0f;
    StartRoutine(
        WaitTimeManager::Delay(iAnimator->GetClipLength(iClip) / speed, [this] { CloseSelf(); }));
}

void Panel::SetPanelLoader(std::unique_ptr<engine::AssetLoader> iLoader) {
    if (_panelLoader) {
        engine::AssetLoader::Recycle(std::move(_panelLoader));
    }
    _panelLoader = std::move(iLoader);
}

void Panel::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
