/*
 * Looks up the house row for the current house id, wraps it in the ornaments editor's input record
 * and opens the editor with that record. The record is built before the panel opens, so a house
 * without a row ends in an error line and no panel.
 */
#include "ui/UIOrnamentsLayerData.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "world/HouseController.h"

namespace hx {

std::shared_ptr<UIOrnamentsLayerData> UIOrnamentsLayerData::ForShownHouse(
    std::string_view iCaller) {
    const int houseId = HouseController::currentHouseId;
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    if (house == nullptr) {
        GameLog::Error(iCaller,
                       Format("house {0} has no row; the ornaments editor stays closed", houseId));
        return nullptr;
    }
    auto data = std::make_shared<UIOrnamentsLayerData>();
    // Config() copies the row, so the record does not depend on the table's own object afterwards.
    data->Config(*house);
    return data;
}

bool UIOrnamentsLayerData::OpenForShownHouse(std::string_view iCaller) {
    auto data = ForShownHouse(iCaller);
    if (data == nullptr) {
        return false;
    }
    UIMgr::OpenPanel("UIOrnamentsLayer", data, PanelLevel::Common);
    return true;
}

}  // namespace hx
