/*
 * Turns the open house preview, when there is one, into the input record of the management screen
 * and opens that screen with it.
 */
#include "ui/UIManagementLayerData.h"

#include "core/Panel.h"
#include "core/UIMgr.h"
#include "ui/UIPreviewLayerData.h"

namespace hx {

std::shared_ptr<UIManagementLayerData> UIManagementLayerData::ForPreview(const Panel* iPreview) {
    if (iPreview == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<UIManagementLayerData>();
    // A preview with data of another type, or with none, still gives a record.
    if (const auto* preview = dynamic_cast<const UIPreviewLayerData*>(iPreview->Data().get())) {
        data->HouseId = preview->houseId;
    }
    return data;
}

void UIManagementLayerData::OpenFromHud() {
    UIMgr::OpenPanel("UIManagementLayer", ForPreview(UIMgr::GetPanel("UIPreviewLayer")),
                     PanelLevel::Common);
}

}  // namespace hx
