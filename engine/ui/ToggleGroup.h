// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles_; }
    // Switches every toggle off, also when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // `t` was switched on: the others go off.
    void NotifyToggleOn(Toggle& t, bool notify = true);
    // Without allowSwitchOff and with no toggle on, the first active one goes on; with
    // several on, only the first stays on.
    void EnsureValidState();

    template <class V>
    void Reflect(V& v) {
        v.Field("allowSwitchOff", allowSwitchOff_);
    }

  protected:
    void Start() override { EnsureValidState(); }

  private:
    void Prune();

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
