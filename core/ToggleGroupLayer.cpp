/*
 * Gathers the change events of all listed tabs' toggles into the layer's single onValueChanged
 * event.
 */
#include "core/ToggleGroupLayer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace hx {

void ToggleGroupLayer::Awake() {
    toggleGroups = GetComponent<engine::ui::ToggleGroup>();
}

void ToggleGroupLayer::Start() {
    Subscribe();
}

// The tabs' own creation hooks have found their toggles by the time this runs.
void ToggleGroupLayer::Subscribe() {
    if (_subscribed) {
        return;
    }
    // A second pass would add second listeners and raise each change twice. Tabs listed after this
    // point are not forwarded.
    _subscribed = true;
    // The toggles may outlive the layer; through the handle, a late change then does nothing.
    engine::Handle<ToggleGroupLayer> self(this);
    for (const auto& handle : toggleTabItems) {
        ToggleTabeItem* tab = handle.Get();
        engine::ui::Toggle* toggle = tab != nullptr ? tab->toggle.Get() : nullptr;
        if (toggle == nullptr) {
            continue;
        }
        engine::Handle<engine::ui::Toggle> which(toggle);
        toggle->OnValueChanged().AddListener([self, which](bool on) {
            if (ToggleGroupLayer* layer = self.Get()) {
                layer->onValueChanged.Invoke(which.Get(), on);
            }
        });
    }
}

}  // namespace hx
