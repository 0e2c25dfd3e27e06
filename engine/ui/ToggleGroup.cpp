/*
 * Keeps the toggles of a group exclusive. Toggles register themselves while enabled, and
 * Toggle::Set calls NotifyToggleOn, which switches the others off through their own Set. The list
 * holds handles in registration order, and ones whose toggle is gone are skipped or pruned.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Prune() {
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(), [](const auto& h) { return !h; }),
        toggles_.end());
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    Prune();
    for (const auto& h : toggles_) {
        if (h.Get() == &t) {
            return;
        }
    }
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const auto& h) { return !h || h.Get() == &t; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const auto& h) { return h && h->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_) {
        if (h && h->IsOn()) {
            out.push_back(h.Get());
        }
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify) {
    // Iterates over a copy because listeners called by SetIsOn may register or unregister toggles,
    // which would invalidate iterators into toggles_.
    const auto snapshot = toggles_;
    for (const auto& h : snapshot) {
        if (h && h.Get() != &t) {
            notify ? h->SetIsOn(false) : h->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle straight back on. The group's own
    // setting is restored after the loop.
    allowSwitchOff_ = true;
    const auto snapshot = toggles_;
    for (const auto& h : snapshot) {
        if (h) {
            notify ? h->SetIsOn(false) : h->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    // Needed before front() below, which must be a live toggle.
    Prune();
    auto on = ActiveToggles();
    if (!allowSwitchOff_ && on.empty() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    if (on.size() > 1) {
        // The earliest registered one wins: with A off and B and C on, B stays on and C goes off.
        NotifyToggleOn(*on.front());
    }
}

}  // namespace engine::ui
