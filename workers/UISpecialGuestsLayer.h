// The guest list panel: one item per given guest id, the unlocked guests first.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace hx {

class GuestItem;

class UISpecialGuestsLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UISpecialGuestsLayer";
    std::vector<int> Ids;
};

class UISpecialGuestsLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISpecialGuestsLayer";
    // The items stand in rows of this many, each cell this large.
    static constexpr int kColumns = 3;
    static constexpr float kCellWidth = 180.0f;
    static constexpr float kCellHeight = 250.0f;

    engine::Handle<engine::ui::RectTransform> group_items;
    engine::Handle<engine::ui::Button> btn_close;
    // The item template.
    engine::TemplateField guestItem;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(group_items);
        HX_FIELD(btn_close);
        v.Field("GuestItem", guestItem);
    }

    void PressClose();
    const std::vector<engine::Handle<GuestItem>>& Items() const { return guestItems; }
    // Orders the ids so that unlocked guests come first (a guest without a record counts as
    // locked); the order within each group is kept.
    static void SortUnlockedFirst(std::vector<int>& ioIds);

  protected:
    void OnOpen(const UIDataPtr& iData) override;

  private:
    std::vector<engine::Handle<GuestItem>> guestItems;
};

}  // namespace hx
