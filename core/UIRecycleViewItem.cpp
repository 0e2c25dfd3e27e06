/*
 * Holds one record per item and redraws when it is rebound. InitByData binds the item for the
 * first time and so opens it to RefreshByData and Refresh, which do nothing before that; the
 * drawing itself is left to UpdateUI in the concrete item.
 */
#include "core/UIRecycleViewItem.h"

#include <sstream>

namespace hx {

std::string UIRecycleViewItemData::ToString() const {
    std::ostringstream out;
    out << "{\"OrderValue\":" << OrderValue << "}";
    return out.str();
}

void UIRecycleViewItem::Awake() {
    InitUI();
    SetName();
}

void UIRecycleViewItem::InitData(std::shared_ptr<UIRecycleViewItemData> iData,
                                 RecycleViewItemTag iTag) {
    Data = std::move(iData);
    ItemTag = iTag;
}

void UIRecycleViewItem::RefreshByData(std::shared_ptr<UIRecycleViewItemData> iData,
                                      int iDisplayIndex, OnRecycleViewClicked iOnClicked) {
    if (!Initialized) {
        return;
    }
    InitData(std::move(iData), ItemTag);
    DisplayIndex = iDisplayIndex;
    if (iOnClicked) {
        OnClicked = std::move(iOnClicked);
    }
    SetName();
    UpdateUI();
}

void UIRecycleViewItem::InitByData(std::shared_ptr<UIRecycleViewItemData> iData,
                                   RecycleViewItemTag iTag, int iIndex, int iDisplayIndex,
                                   OnRecycleViewClicked iOnClicked) {
    InitData(std::move(iData), iTag);
    Index = iIndex;
    DisplayIndex = iDisplayIndex;
    OnClicked = std::move(iOnClicked);
    Initialized = true;
    UpdateUI();
    // Events are registered only in this first binding, not in RefreshByData, so recycling an item
    // does not register its handlers again.
    RegisterEvents();
}

void UIRecycleViewItem::Refresh() {
    if (Initialized) {
        UpdateUI();
    }
}

}  // namespace hx
