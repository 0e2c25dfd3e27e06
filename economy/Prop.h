// A bonus pickup lying on the island where a station fell. Least form: it holds its pickup id and
// a tap collects it (the pickup leaves the island; its reward comes with the boost and bonus
// panels).
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace hx {

class Prop : public engine::Component {
  public:
    void init(int iPropId) { _propId = iPropId; }
    int PropId() const { return _propId; }
    // The player tapped the pickup: it leaves the island.
    void OnTapped();

    template <class V>
    void Reflect(V& v) {
        (void)v;
    }

  protected:
    void Update() override;

  private:
    int _propId = 0;
};

}  // namespace hx
