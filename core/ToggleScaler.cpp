/*
 * Keeps the toggle's scale in step with its state, from Awake on.
 */
#include "core/ToggleScaler.h"

#include "engine/scene/Transform.h"

namespace hx {

void ToggleScaler::Awake() {
    engine::ui::Toggle::Awake();
    OnValueChanged().AddListener([this](bool on) { ApplyScale(on); });
    // Applies the starting state, which raises no change event here.
    ApplyScale(IsOn());
}

void ToggleScaler::ApplyScale(bool iOn) {
    const float s = iOn ? Scaler : 1.0f;
    GetTransform()->SetLocalScale({s, s, s});
}

void ToggleScaler::OnDestroy() {
    OnValueChanged().RemoveAllListeners();
    engine::ui::Toggle::OnDestroy();
}

}  // namespace hx
