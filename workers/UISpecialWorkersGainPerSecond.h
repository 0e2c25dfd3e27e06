// Pays the owned special guests' idle gold: at every tick of its timer the per-second idle gold
// of all owned guests (bAddAll) or of one guest (SpecialId at SpecialLevel) is added to the
// player's gold, and the coin effect shows briefly. The HUD's shop button carries the one that
// pays, for all guests, once a minute whatever panel is open; every islander card carries one
// for its guest with AutoAddCoin off, so no guest's gold is paid twice.
#pragma once

#include <string>

#include "core/UITimeRefresher.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace hx {

class UISpecialWorkersGainPerSecond : public UITimeRefresher {
  public:
    engine::Handle<engine::GameObject> CoinEffectGo;
    bool AutoAddCoin = true;
    float CoinEffectDurationTime = 1.0f;
    int SpecialId = -1;
    int SpecialLevel = 1;
    bool bAddAll = false;

    template <class V>
    void Reflect(V& v) {
        UITimeRefresher::Reflect(v);
        HX_FIELD(CoinEffectGo);
        HX_FIELD(AutoAddCoin);
        HX_FIELD(CoinEffectDurationTime);
        HX_FIELD(SpecialId);
        HX_FIELD(SpecialLevel);
        HX_FIELD(bAddAll);
    }

    // The summed idle gold per second of every owned guest, rounded down.
    static std::string GetSpecialAllCoin();
    // What one tick pays now ("0" when nothing would be paid).
    std::string TickAmount() const;

    void OnTimeRefresh(float iInterval, float iElapsed) override;

  protected:
    void Awake() override;

  private:
    engine::Routine HideCoinEffect(float iSeconds);
};

}  // namespace hx
