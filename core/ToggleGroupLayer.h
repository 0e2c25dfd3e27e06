// A row of tabs over a toggle group: any tab that turns on or off raises onValueChanged with its
// toggle and the new state.
#pragma once

#include <vector>

#include "core/ToggleTabeItem.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace hx {

using ToggleGroupLayerEvent = engine::ui::UiEvent<engine::ui::Toggle*, bool>;

class ToggleGroupLayer : public engine::Component {
  public:
    engine::Handle<engine::ui::ToggleGroup> toggleGroups;
    std::vector<engine::Handle<ToggleTabeItem>> toggleTabItems;
    ToggleGroupLayerEvent onValueChanged;

    // Forwards the tabs' toggle changes to onValueChanged (once; Start does it too). A panel that
    // switches its tabs while it is initialised, before the first Start, calls it first.
    void Subscribe();

    template <class V>
    void Reflect(V& v) {
        v.Field("toggleTabItems", toggleTabItems);
    }

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool _subscribed = false;
};

}  // namespace hx
