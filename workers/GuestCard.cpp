/*
 * Fills a card with either a worker or a special guest, depending on whether the id is below
 * kWorkerCards. Both branches set background and name and pick an icon, which the shared last step
 * shows as the portrait. Worker cards are relative to the player's progress, so the same id can
 * show a different worker later.
 */
#include "workers/GuestCard.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "workers/GuestWidgets.h"

namespace hx {

using guest_widgets::SetSprite;
using guest_widgets::SetText;

// With highest item 1030 and minimum 1001, card 5 gives 1025; with highest 1003 it would be 998
// and becomes 1001.
int GuestCard::WorkerIdFor(int iCardId, int iMaxItemId, int iMinItemId) {
    return std::max(iMaxItemId - iCardId, iMinItemId);
}

void GuestCard::init(int iCardId) {
    Localization& texts = Localization::Instance();
    std::string icon;
    if (iCardId < kWorkerCards) {
        if (engine::GameObject* point = img_point.Get()) {
            point->SetActive(true);
        }
        const int worker =
            WorkerIdFor(iCardId, GameDataManager::Instance().GetGameData().playerInfo.MaxItemId(),
                        ConstValue::GetMinItem());
        SetText(txt_id, std::to_string(worker - 1000));
        SetSprite(img_bg, sprites, 0, false);
        const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(worker);
        // Number and background are already set here, but name and portrait keep their previous
        // content when the row is missing.
        if (row == nullptr) {
            GameLog::Error("GuestCard", Format("init(): no worker {0}", worker));
            return;
        }
        SetText(txt_name, texts.Get(row->NickName));
        icon = row->BigIcon;
    } else {
        if (engine::GameObject* point = img_point.Get()) {
            point->SetActive(false);
        }
        const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iCardId);
        if (row == nullptr) {
            GameLog::Error("GuestCard", Format("init(): no guest {0}", iCardId));
            return;
        }
        SetSprite(img_bg, sprites, guest_widgets::Quality(row->Quality), false);
        SetText(txt_name, texts.Get(row->Name));
        icon = row->Avatar;
    }
    guest_widgets::ShowPortrait(img_icon.Get(), icon);
}

}  // namespace hx
