// The input of the guest info panel: the guest and what runs when the panel closes (the panel
// itself comes with the guest panels; until then opening it by name logs that it has no
// layout).
#pragma once

#include <functional>

#include "core/PanelData.h"

namespace hx {

class UIGuestInfoLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UIGuestInfoLayer";
    int Id = 0;
    std::function<void()> OnClosed;
};

}  // namespace hx
