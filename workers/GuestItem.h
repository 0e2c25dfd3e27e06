// One guest of the guest list panel: portrait, name and level; an owned guest also shows its
// bonus and its shards towards the next star and opens the guest info panel on a tap, a locked
// one is greyed and refuses the tap with a tip.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class GuestItem : public engine::Component {
  public:
    // Backgrounds: entry 0 for a locked guest, else by quality.
    std::vector<std::string> sprites;
    // The name's colour for an owned and for a locked guest.
    glm::vec4 color1{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 color2{0.6f, 0.6f, 0.6f, 1.0f};

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(sprites);
        HX_FIELD(color1);
        HX_FIELD(color2);
    }

    // Shows the guest (its row and saved record).
    void init(int iGuestId);
    // The tap on the background, as a click would make it.
    void PressItem();
    int GuestId() const { return guestId; }
    bool Clickable() const { return bClick; }

  protected:
    void Awake() override;

  private:
    void Bind();

    int guestId = 0;
    bool bClick = true;
    bool _bound = false;
    engine::Handle<engine::ui::Image> img_bg, img_icon, img_buffIcon, img_progress;
    engine::Handle<engine::ui::Button> btn_bg;
    engine::Handle<engine::GameObject> img_lock, Layer_info;
    engine::Handle<engine::ui::Text> txt_name, txt_workType, txt_buff, txt_progress, txt_level;
};

}  // namespace hx
