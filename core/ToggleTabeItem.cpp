/*
 * Plays a tab's select or unselect animation when its toggle really changes state.
 */
#include "core/ToggleTabeItem.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace hx {

void ToggleTabeItem::Awake() {
    animator = GetComponent<engine::Animator>();
    // A toggle set beforehand wins over one on the same object.
    if (toggle.Get() == nullptr) {
        toggle = GetComponent<engine::ui::Toggle>();
    }
    if (engine::ui::Toggle* t = toggle.Get()) {
        _listener = t->OnValueChanged().AddListener([this](bool on) { OnChanged(on); });
    }
}

void ToggleTabeItem::Start() {
    if (engine::ui::Toggle* t = toggle.Get()) {
        // Takes over the starting state without firing a trigger.
        toggleSelected = t->IsOn();
    }
}

void ToggleTabeItem::OnChanged(bool iOn) {
    // A repeated event with the same state must not restart the animation.
    if (iOn == toggleSelected) {
        return;
    }
    toggleSelected = iOn;
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(iOn ? "IsOnSelected" : "IsOnUnSelected");
    }
}

void ToggleTabeItem::OnDestroy() {
    // Zero marks that no listener was added.
    if (engine::ui::Toggle* t = toggle.Get(); t != nullptr && _listener != 0) {
        t->OnValueChanged().RemoveListener(_listener);
    }
    _listener = 0;
}

}  // namespace hx
