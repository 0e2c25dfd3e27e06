// An on/off switch: one button (the switch itself, or its child "Root") that toggles the state,
// the "On" picture with its label "txt_on" shown while on and the "Off" picture with "txt_off"
// shown while off. Each press flips the state and tells the handler the new one.
#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

using OnSwitchBtnClick = std::function<void(bool)>;

class UISwitchBtn : public engine::Component {
  public:
    static constexpr const char* NAME = "UISwitchBtn";

    // Stores the state and the handler and shows the state.
    void Init(bool iIsOn, OnSwitchBtnClick iOnClick);
    // Shows the state without changing it.
    void SetStatus(bool iIsOn);
    // The press: flips the state, shows it and tells the handler.
    void Press();
    bool IsOn() const { return _isOn; }
    engine::ui::Button* Root() const { return _root.Get(); }
    // Whether the "On" picture is the one shown.
    bool ShowsOn() const;

    template <class V>
    void Reflect(V&) {}

  protected:
    void Awake() override;

  private:
    void Bind();

    bool _isOn = false;
    bool _bound = false;
    OnSwitchBtnClick _onClicked;
    engine::Handle<engine::ui::Button> _root;
    engine::Handle<engine::GameObject> _on;
    engine::Handle<engine::GameObject> _off;
};

}  // namespace hx
