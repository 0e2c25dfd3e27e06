// The star table of one guest: a row per star the guest can reach, with the star's level and
// the guest's bonus at that star. Opened over the guest info panel (which it hides, and shows
// again when it closes).
#pragma once

#include <memory>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace hx {

// One row of the star table.
class GuestLevelItem : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> txt_level;
    engine::Handle<engine::ui::Text> txt_buff;
    engine::Handle<engine::ui::Image> img_line;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(txt_level);
        HX_FIELD(txt_buff);
        HX_FIELD(img_line);
    }

    // Shows the star row: its level and the guest's bonus at that star.
    void init(const EntityData_SpecialGuestLvlUpCfg& iRow);
};

class UIGuestLevelLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UIGuestLevelLayer";
    int id = 0;
};

class UIGuestLevelLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIGuestLevelLayer";
    // The height of a row and the gap between rows in the content, in pixels.
    static constexpr float kRowHeight = 84.0f;
    static constexpr float kRowGap = 6.0f;

    engine::Handle<engine::ui::ScrollRect> scrollView;
    engine::Handle<engine::ui::RectTransform> content;
    engine::Handle<engine::ui::Button> btn_close;
    // The row template.
    engine::TemplateField guestLevelItem;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(scrollView);
        HX_FIELD(content);
        HX_FIELD(btn_close);
        v.Field("GuestLevelItem", guestLevelItem);
    }

    // The close button, as a click would press it.
    void PressClose();
    int GuestId() const { return _id; }
    const std::vector<engine::Handle<GuestLevelItem>>& Rows() const { return guestLevelItems; }

  protected:
    void OnOpen(const UIDataPtr& iData) override;

  private:
    int _id = 0;
    std::vector<std::shared_ptr<EntityData_SpecialGuestLvlUpCfg>> config;
    std::vector<engine::Handle<GuestLevelItem>> guestLevelItems;
};

}  // namespace hx
