// A tab of a ToggleGroupLayer: when its toggle turns on or off it fires the animator trigger
// "IsOnSelected" or "IsOnUnSelected". The four state name fields are kept for the templates
// and not used.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

namespace hx {

class ToggleTabeItem : public engine::Component {
  public:
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::Animator> animator;
    bool toggleSelected = false;
    std::string TrueToFalse;
    std::string FalseToTrue;
    std::string TrueState;
    std::string TalseState;

    template <class V>
    void Reflect(V& v) {
        v.Field("toggle", toggle);
        v.Field("TrueToFalse", TrueToFalse);
        v.Field("FalseToTrue", FalseToTrue);
        v.Field("TrueState", TrueState);
        v.Field("TalseState", TalseState);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnChanged(bool iOn);
    engine::ui::UiEvent<bool>::ListenerId _listener = 0;
};

}  // namespace hx
