// The floating gold label that rises over the island when gold is earned: it faces the main
// camera, shows the amount with the normal or the critical look ("ANI" or "ANI_CRIT" under
// coinGo), and after 2 seconds hides itself and goes back to UIHelp's reuse pool.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace hx {

class PopCoinItem : public engine::Component {
  public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> coinGo;
    float timePassed = 0.0f;

    void PopGoldCoin(const std::string& iAmount, bool iCritical);
    // Points the label (and the canvas's event camera) at the main camera, when one is active.
    void FaceCurrCamera();
    bool Showing() const { return _showing; }

    template <class V>
    void Reflect(V& v) {
        v.Field("canvas", canvas);
        v.Field("coinGo", coinGo);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool _showing = false;
};

}  // namespace hx
