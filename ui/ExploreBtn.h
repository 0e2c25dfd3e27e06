// The HUD menu's exploration button: the tickets held out of 10, a red point while the tickets
// are full and exploration is open, a lock below the unlock level. A click opens the exploration
// panel, or below the unlock level shows the tip with that level.
#pragma once

#include "core/BtnItem.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class ExploreBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "ExploreBtn";

    engine::Handle<engine::ui::Button> btn_explore;
    engine::Handle<engine::GameObject> img_redPoint;
    engine::Handle<engine::GameObject> img_lock;
    engine::Handle<engine::ui::Text> txt_exploreCount;

    void OnClick();

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
    }

  protected:
    // The button on its own object and the children by name.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int shownTickets_ = -1;
};

}  // namespace hx
