// The small ad badge on reward buttons: shows sprite_ad, or sprite_noAd once the player owns the
// no-ads product (checked whenever the badge is enabled and on "OnRemoveAdSuccess").
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hx {

class UIAdIcon : public engine::Component {
  public:
    static constexpr const char* NAME = "UIAdIcon";
    std::string sprite_ad;
    std::string sprite_noAd;

    template <class V>
    void Reflect(V& v) {
        v.Field("sprite_ad", sprite_ad);
        v.Field("sprite_noAd", sprite_noAd);
    }

    void UpdateUI();

  protected:
    void Start() override;
    void OnEnable() override { UpdateUI(); }
    void OnDestroy() override;
};

}  // namespace hx
