// A guest's detail card: its specialty icon, the income rate of its star, its idle gold per
// second, its role and the details text with its harvest times. Shown by the guest info panel
// and by the reward card of a newly won guest.
#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class GuestDetail : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> img_SpacialtyIcon;
    engine::Handle<engine::ui::Text> txt_buffRate;
    engine::Handle<engine::ui::Text> txt_detial;
    engine::Handle<engine::ui::Text> txt_idleRate;
    engine::Handle<engine::ui::Text> txt_famerInfo;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(img_SpacialtyIcon);
        HX_FIELD(txt_buffRate);
        HX_FIELD(txt_detial);
        HX_FIELD(txt_idleRate);
        HX_FIELD(txt_famerInfo);
    }

    void init(int iGuestId);
};

}  // namespace hx
