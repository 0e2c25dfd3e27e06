/*
 * Keeps a switch's state, its graphic and its group in step. Changes go through Set, which applies
 * the group's rules before it updates the graphic and calls listeners. group_ is the group wanted,
 * registeredWith_ the one actually joined, which lasts only while the toggle is enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    // Reflect exposes isOn_ as a plain field, bypassing Set, so the graphic is matched to it here.
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        registeredWith_ = g;
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registeredWith_.Get()) {
        g->UnregisterToggle(*this);
    }
    // group_ is kept, so the next OnEnable joins again; the reset also makes a second call from
    // OnDestroy harmless.
    registeredWith_.Reset();
}

void Toggle::OnDestroy() {
    OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = registeredWith_.Get()) {
        old->UnregisterToggle(*this);
    }
    registeredWith_.Reset();
    group_ = group;
    if (group != nullptr && IsActiveAndEnabled()) {
        // Must precede NotifyToggleOn: the others may go off only if AnyTogglesOn already finds
        // this one on.
        group->RegisterToggle(*this);
        registeredWith_ = group;
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = registeredWith_.Get();
    if (g != nullptr && IsActiveAndEnabled() && g->IsActiveAndEnabled()) {
        // isOn_ already holds the new value, so AnyTogglesOn counts this toggle as off. Switching
        // off the last one where that isn't allowed turns it back on, and before == isOn_ then
        // keeps listeners silent.
        if (isOn_ || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (before != isOn_ && notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    data.used = true;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
