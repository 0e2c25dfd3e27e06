// A small card of a worker or a guest: a card id below 10 is a worker card (the worker that many
// below the player's best, never below the first worker), any other id is a guest's.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class GuestCard : public engine::Component {
  public:
    // Card ids below this are worker cards.
    static constexpr int kWorkerCards = 10;

    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Text> txt_id;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Image> img_bg;
    engine::Handle<engine::GameObject> img_point;
    // Backgrounds: entry 0 for a worker card, else by quality.
    std::vector<std::string> sprites;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(txt_name);
        HX_FIELD(txt_id);
        HX_FIELD(img_icon);
        HX_FIELD(img_bg);
        HX_FIELD(img_point);
        HX_FIELD(sprites);
    }

    void init(int iCardId);
    // The worker a worker card shows: the player's best worker less the card id, at least the
    // first worker.
    static int WorkerIdFor(int iCardId, int iMaxItemId, int iMinItemId);
};

}  // namespace hx
