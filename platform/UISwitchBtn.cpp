/*
 * Drives an on/off switch from one button and two pictures. Init and SetStatus may run before
 * Awake, so each path goes through Bind, which looks up the children and hooks the button once. A
 * press flips the stored state, shows it and then calls the handler.
 */
#include "platform/UISwitchBtn.h"

#include "core/UIHelp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace hx {

void UISwitchBtn::Awake() {
    Bind();
}

void UISwitchBtn::Bind() {
    // Without this guard a second pass would hook the button again, and one press would flip the
    // state twice.
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& self = *GetGameObject();
    engine::Transform* root = self.GetTransform().Find("Root");
    engine::ui::Button* button = root != nullptr
                                     ? root->GetGameObject().GetComponent<engine::ui::Button>()
                                     : self.GetComponent<engine::ui::Button>();
    _root = engine::Handle<engine::ui::Button>(button);
    if (engine::Transform* on = self.GetTransform().Find("On")) {
        _on = engine::Handle<engine::GameObject>(&on->GetGameObject());
    }
    if (engine::Transform* off = self.GetTransform().Find("Off")) {
        _off = engine::Handle<engine::GameObject>(&off->GetGameObject());
    }
    UIHelp::OnBtnClick(button, [this] { Press(); });
}

void UISwitchBtn::Init(bool iIsOn, OnSwitchBtnClick iOnClick) {
    Bind();
    _isOn = iIsOn;
    _onClicked = std::move(iOnClick);
    SetStatus(_isOn);
}

// Leaves _isOn alone, so the next press flips the stored state: stored off, shown on, a press
// gives on.
void UISwitchBtn::SetStatus(bool iIsOn) {
    Bind();
    if (engine::GameObject* on = _on.Get()) {
        on->SetActive(iIsOn);
    }
    if (engine::GameObject* off = _off.Get()) {
        off->SetActive(!iIsOn);
    }
}

bool UISwitchBtn::ShowsOn() const {
    engine::GameObject* on = _on.Get();
    return on != nullptr && on->ActiveSelf();
}

void UISwitchBtn::Press() {
    _isOn = !_isOn;
    SetStatus(_isOn);
    if (_onClicked) {
        // The handler may replace itself (Init again); run a copy.
        OnSwitchBtnClick handler = _onClicked;
        handler(_isOn);
    }
}

}  // namespace hx
