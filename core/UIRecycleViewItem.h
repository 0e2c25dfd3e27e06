// The base of every recycle-view item: a scene component that draws one record. The view binds
// it with InitByData, rebinds it with RefreshByData as it recycles, and redraws it with Refresh.
// The concrete item wires its buttons to OnClicked.
#pragma once

#include <memory>

#include "core/RecycleViewTypes.h"
#include "core/UIRecycleViewItemData.h"
#include "engine/scene/Component.h"

namespace hx {

class UIRecycleViewItem : public engine::Component {
  public:
    bool Initialized = false;
    RecycleViewItemTag ItemTag = RecycleViewItemTag::None;
    RecycleViewItemType Type = RecycleViewItemType::Normal;
    int Index = -1;
    int DisplayIndex = -1;
    std::shared_ptr<UIRecycleViewItemData> Data;
    OnRecycleViewClicked OnClicked;

    double OrderValue() const { return Data ? Data->OrderValue : 0.0; }

    virtual void InitData(std::shared_ptr<UIRecycleViewItemData> iData, RecycleViewItemTag iTag);
    virtual void InitUI() {}
    virtual void SetName() {}
    virtual void RegisterEvents() {}
    // Rebinds an initialised item to another record; the handler is replaced only when given.
    virtual void RefreshByData(std::shared_ptr<UIRecycleViewItemData> iData, int iDisplayIndex,
                               OnRecycleViewClicked iOnClicked = nullptr);
    virtual void InitByData(std::shared_ptr<UIRecycleViewItemData> iData, RecycleViewItemTag iTag,
                            int iIndex, int iDisplayIndex, OnRecycleViewClicked iOnClicked);
    // Redraws an initialised item.
    virtual void Refresh();
    // Draws Data.
    virtual void UpdateUI() = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
    }

  protected:
    void Awake() override;
};

}  // namespace hx
