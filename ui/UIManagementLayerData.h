// Input of the management screen (UIManagementLayer), and how the HUD's management buttons open
// it.
#pragma once

#include <memory>

#include "core/PanelData.h"

namespace hx {

class Panel;

class UIManagementLayerData : public PanelData {
  public:
    // The house whose build cards it lists; a value not above 0 is replaced, when the screen
    // opens, by the house shown (HouseController::currentHouseId).
    int HouseId = 0;

    // The record for the house shown by the open house preview panel (its UIPreviewLayerData's
    // houseId; 0 when it carries none); none without a preview panel.
    static std::shared_ptr<UIManagementLayerData> ForPreview(const Panel* iPreview);
    // Opens the management screen on Common: on the previewed house while the house preview
    // panel is open, otherwise without a record (the house being built).
    static void OpenFromHud();
};

}  // namespace hx
