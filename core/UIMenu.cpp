/*
 * Fills the house bar with the current house's name and its build progress. InitUI binds the two
 * labels once, and Refresh then rereads the house state on show and on each update, so no change
 * notification is needed.
 */
#include "core/UIMenu.h"

#include "core/Localization.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/ui/Text.h"
#include "merge/UIBuyBtnLayer.h"
#include "world/HouseController.h"

namespace hx {

void UIMenu::InitUI(const UIDataPtr&) {
    _houseName = BindChild<engine::ui::Text>(*GetGameObject(), "img_houseBar/txt_houseName");
    _progress = BindChild<engine::ui::Text>(*GetGameObject(), "img_houseBar/txt_progress");
}

void UIMenu::RegisterUIEvent() {
    PanelParticleExtension::Register(this);
    // An already registered button layer is left as it is, keeping its level.
    if (UIMgr::GetPanel(UIBuyBtnLayer::NAME) == nullptr) {
        UIMgr::OpenPanel(UIBuyBtnLayer::NAME, PanelLevel::Common);
    }
}

void UIMenu::Refresh() {
    const int houseId = HouseController::currentHouseId;
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    if (_houseName != nullptr) {
        // The row names a text key ("House_Name_1001"); the text is the player's language's.
        _houseName->SetText(row != nullptr && !row->Name.empty()
                                ? Localization::Instance().Get(row->Name)
                                : "House " + std::to_string(houseId));
    }
    if (_progress != nullptr) {
        // An id of 0 or below skips the lookup and counts as nothing built. House 1001 with build
        // index 3 but no row shows "House 1001" and "3 / 0".
        HouseInfo* info = houseId > 0 ? HouseController::GetHouseInfo(houseId, true) : nullptr;
        const int built = info != nullptr ? info->BuildIndex() : 0;
        const int total = row != nullptr ? row->Total : 0;
        _progress->SetText(std::to_string(built) + " / " + std::to_string(total));
    }
}

}  // namespace hx
