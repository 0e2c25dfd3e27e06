/*
 * Fills one row of the harvest list for a house and reacts to its go-to button. UpdateUI stores
 * the house id, asks IsAllJobsVacancies which of the two panels to show, and writes the gold and
 * brick text only when the info panel is shown. The stored id also decides what a later button
 * click does, so UpdateUI has to run before a click can mean a real house.
 */
#include "world/HouseHarvestItem.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "world/HouseController.h"
#include "world/WorldItem.h"

namespace hx {

namespace {

void Show(const engine::Handle<engine::GameObject>& iGo, bool iShown) {
    if (engine::GameObject* go = iGo.Get()) {
        go->SetActive(iShown);
    }
}

}  // namespace

HouseHarvestItem::HouseHarvestItem() : _loader(engine::AssetLoader::Allocate()) {}

HouseHarvestItem::~HouseHarvestItem() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void HouseHarvestItem::Awake() {
    Show(InfoGo, false);
    Show(GotoGo, false);
    UIHelp::OnBtnClick(GotoBtn.Get(), [this] { OnGotoBtnClick(); });
}

void HouseHarvestItem::OnDestroy() {
    // The destructor makes the same test, which covers an item that is destroyed without OnDestroy
    // having run.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

std::string HouseHarvestItem::HarvestText(const std::string& iGold, long long iBricks) {
    if (iBricks <= 0) {
        return NumberUtil::UnitFormat(iGold);
    }
    // The brick mark of the top bar, in its colour, after the gold when there is any.
    const std::string bricks =
        "<color=#CC5940>\u25A0</color> " + NumberUtil::UnitFormat(std::to_string(iBricks));
    return NumberUtil::CompareTwoStringNum(iGold, "0") > 0
               ? NumberUtil::UnitFormat(iGold) + "  " + bricks
               : bricks;
}

void HouseHarvestItem::UpdateUI(int houseId, const std::string& gold, int bricks) {
    _houseId = houseId;
    if (engine::ui::Image* icon = img_houseIcon.Get()) {
        icon->SetSprite(WorldItem::HouseIconSprite(houseId));
    }
    // The id must be stored before this call, because IsAllJobsVacancies takes no parameter and
    // reads _houseId.
    const bool vacant = IsAllJobsVacancies();
    Show(InfoGo, !vacant);
    Show(GotoGo, vacant);
    if (!vacant) {
        if (engine::ui::Text* text = txt_gold.Get()) {
            text->SetText(HarvestText(gold, bricks));
        }
    }
    if (houseId == 1001) {
        Show(img_line, false);
    }
}

bool HouseHarvestItem::IsAllJobsVacancies() const {
    // The id is -1 until the first UpdateUI. That case answers false without an error line, unlike
    // the two cases of missing data below.
    if (_houseId < 0) {
        return false;
    }
    HouseInfo* record = HouseController::GetHouseInfo(_houseId, true);
    if (record == nullptr) {
        GameLog::Error("HouseHarvestItem",
                       Format("IsAllJobsVacancies():房屋存档信息不存在!(id:{0})", _houseId));
        return false;
    }
    if (EntityData_HouseCfgMgr::Instance().GetDataByID(_houseId) == nullptr) {
        GameLog::Error(
            "HouseHarvestItem",
            Format("IsAllJobsVacancies():房屋信息不存在请检查Excel表!(id:{0})", _houseId));
        return false;
    }
    return record->GetHarvestPointsInfo().GetHouseSpecialWork() <= 0;
}

void HouseHarvestItem::OnGotoBtnClick() {
    // The MaxHouseId house goes through the loading controller, while another id is opened as a
    // preview.
    if (_houseId == GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId()) {
        LoadingController::Instance().LoadingHouse(true, nullptr);
    } else {
        HouseController::PreviewHouse(_houseId);
    }
}

}  // namespace hx
