// An on/off switch. A click flips it; every change calls onValueChanged with the new state. In
// a toggle group, switching one on switches the others off, and the one that is on cannot be
// switched off unless the group allows it. The optional graphic is shown while it is on.
#pragma once

#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins the group (leaving the old one); nullptr leaves.
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Reflect(V& v) {
        ReflectSelectable(v);
        v.Field("isOn", isOn_);
        v.Field("group", group_);
        v.Field("graphic", graphic_);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<ToggleGroup> registeredWith_;
    Handle<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine::ui
