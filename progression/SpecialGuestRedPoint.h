// The badge that shows while a special guest has the shards for its next level. It refreshes
// whenever a guest's shards, lock or level change and each time it is enabled.
#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace hx {

class SpecialGuestRedPoint : public engine::Component {
  public:
    static constexpr const char* NAME = "SpecialGuestRedPoint";

    // The badge object; its child "img_redPoint" when the template leaves it unset.
    engine::Handle<engine::GameObject> icon;

    template <class V>
    void Reflect(V& v) {
        v.Field("icon", icon);
    }

    // Shows the badge exactly when some special guest can be levelled up.
    void UpdateUI();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool _listening = false;
};

}  // namespace hx
