// The short-lived label with the number of bricks added, floating over the house's brick point;
// it faces the main camera and goes after 2 seconds.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace hx {

class PopBrickItem : public engine::Component {
  public:
    static constexpr float kLifeSeconds = 2.0f;

    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> coinGo;
    float timePassed = 0.0f;

    // "ANI/txt_coin" under coinGo shows "+" and the amount in unit format.
    void PopGoldCoin(const std::string& iAddCoin);

    template <class V>
    void Reflect(V& v) {
        v.Field("canvas", canvas);
        v.Field("coinGo", coinGo);
    }

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace hx
