// A toggle that scales itself uniformly to Scaler while on and to 1 while off.
#pragma once

#include "engine/ui/Toggle.h"

namespace hx {

class ToggleScaler : public engine::ui::Toggle {
  public:
    float Scaler = 1.2f;

    template <class V>
    void Reflect(V& v) {
        engine::ui::Toggle::Reflect(v);
        v.Field("Scaler", Scaler);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyScale(bool iOn);
};

}  // namespace hx
