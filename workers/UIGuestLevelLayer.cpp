/*
 * Fills a scrolling list with the star rows of one guest. OnOpen collects the config rows whose
 * AvatarID matches the id, destroys the list items of an earlier opening, then makes one item per
 * row from the template and places it by hand. The guest info panel is hidden meanwhile, and
 * PressClose brings it back.
 */
#include "workers/UIGuestLevelLayer.h"

#include <string>

#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "workers/GuestWidgets.h"
#include "workers/PlayerItem.h"
#include "workers/UIGuestInfoLayer.h"

namespace hx {

using guest_widgets::SetText;

void GuestLevelItem::init(const EntityData_SpecialGuestLvlUpCfg& iRow) {
    SetText(txt_level, PlayerItem::LevelText(iRow.Level));
    SetText(txt_buff, BuffController::GetSpecialGuestStarUpDataTxtInfo(iRow.AvatarID, iRow.Level));
}

void UIGuestLevelLayer::OnOpen(const UIDataPtr& iData) {
    // Input of another kind reads as the defaults.
    auto data = std::dynamic_pointer_cast<UIGuestLevelLayerData>(iData);
    _id = data != nullptr ? data->id : 0;
    UIMgr::HidePanel(UIGuestInfoLayer::NAME);
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });

    config.clear();
    // The table holds the rows of all guests; the matching ones keep the order in which Dict()
    // yields them, which is also their order on screen.
    for (const auto& [key, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        if (row->AvatarID == _id) {
            config.push_back(row);
        }
    }
    // Opened again: the rows are made anew.
    for (const auto& handle : guestLevelItems) {
        if (GuestLevelItem* item = handle.Get()) {
            // Has to come before the list is cleared, as its handles are how the old items are
            // found.
            engine::DestroyImmediate(item->GetGameObject());
        }
    }
    guestLevelItems.clear();
    engine::ui::RectTransform* parent = content.Get();
    if (parent == nullptr || !guestLevelItem) {
        GameLog::Error(NAME, "layout has no content or row template");
        return;
    }
    // y is the top edge of the next row and runs downwards from -6. Rows are placed by their
    // middle: -6 - 42 = -48 for the first, -138 for the second.
    float y = -kRowGap;
    for (const auto& row : config) {
        engine::GameObject* go = guestLevelItem.Instantiate(*parent->GetTransform());
        GuestLevelItem* item = go != nullptr ? go->GetComponent<GuestLevelItem>() : nullptr;
        if (item == nullptr) {
            GameLog::Error(NAME, "the row template has no GuestLevelItem");
            return;
        }
        go->SetActive(true);
        item->init(*row);
        if (auto* rect = go->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(glm::vec2(0.0f, y - kRowHeight * 0.5f));
        }
        y -= kRowHeight + kRowGap;
        guestLevelItems.emplace_back(item);
    }
    // Three rows leave y at -6 - 3 * 90 = -276, so the content becomes 276 high, with a gap below
    // the last row too.
    parent->SetSizeDelta(glm::vec2(parent->SizeDelta().x, -y));
}

void UIGuestLevelLayer::PressClose() {
    CloseSelf();
    UIMgr::ShowPanel(UIGuestInfoLayer::NAME);
}

}  // namespace hx
