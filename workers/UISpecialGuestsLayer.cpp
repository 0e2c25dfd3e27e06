/*
 * Fills the guest panel on every opening: the previous items are destroyed, a copy of the given
 * ids is put in order, and one item per id is made from the template and placed by hand in a grid.
 * The parent is then resized to the height of the rows. Without data the id list is empty, and the
 * panel opens with no items.
 */
#include "workers/UISpecialGuestsLayer.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "workers/GuestItem.h"

namespace hx {

void UISpecialGuestsLayer::SortUnlockedFirst(std::vector<int>& ioIds) {
    std::stable_partition(ioIds.begin(), ioIds.end(), [](int id) {
        const GuestInfo* record = SpecialGuestInfo::GetDataById(id);
        return record != nullptr && !record->Lock();
    });
}

void UISpecialGuestsLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UISpecialGuestsLayerData>(iData);
    std::vector<int> ids = data != nullptr ? data->Ids : std::vector<int>();
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    for (const auto& handle : guestItems) {
        if (GuestItem* item = handle.Get()) {
            engine::DestroyImmediate(item->GetGameObject());
        }
    }
    guestItems.clear();
    engine::ui::RectTransform* parent = group_items.Get();
    if (parent == nullptr || !guestItem) {
        GameLog::Error(NAME, "layout has no group_items or item template");
        return;
    }
    SortUnlockedFirst(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::GameObject* go = guestItem.Instantiate(*parent->GetTransform());
        GuestItem* item = go != nullptr ? go->GetComponent<GuestItem>() : nullptr;
        if (item == nullptr) {
            GameLog::Error(NAME, "the item template has no GuestItem");
            return;
        }
        go->SetActive(true);
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        if (auto* rect = go->GetComponent<engine::ui::RectTransform>()) {
            // Columns are centred on the anchor and rows grow downwards: with three cells of 180
            // by 250, x is -180, 0 or 180, and y is -125 for the first row and -375 for the
            // second.
            rect->SetAnchoredPosition(glm::vec2((column - (kColumns - 1) * 0.5f) * kCellWidth,
                                                -(row + 0.5f) * kCellHeight));
        }
        item->init(ids[i]);
        guestItems.emplace_back(item);
    }
    // Rounds up so that a partly filled last row keeps its full height: 7 ids give (7 + 2) / 3 = 3
    // rows and a height of 750, no ids give 0.
    const int rows = (static_cast<int>(ids.size()) + kColumns - 1) / kColumns;
    parent->SetSizeDelta(glm::vec2(parent->SizeDelta().x, rows * kCellHeight));
}

void UISpecialGuestsLayer::PressClose() {
    CloseSelf();
}

}  // namespace hx
