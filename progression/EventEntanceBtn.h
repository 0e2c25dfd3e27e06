// The island's event entrance, least form until the timed events are built: its button shows
// while the player has a current event record and has reached the events' unlock level, and
// opens that event's welcome panel.
#pragma once

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace hx {

class EventDataInfo;

class EventEntanceBtn : public engine::Component {
  public:
    static constexpr const char* NAME = "EventEntanceBtn";

    // The child button; taken by name ("btn_event") when the template leaves it unset.
    engine::Handle<engine::ui::Button> btn_event;

    template <class V>
    void Reflect(V& v) {
        v.Field("btn_event", btn_event);
    }

    // The event the button opens: the first current event record (by notice time), or null
    // below the unlock level.
    static EventDataInfo* ShownEvent();
    // Shows the button exactly when there is an event to open.
    void Refresh();
    void OnClick();

  protected:
    void Start() override;

  private:
    engine::Routine RefreshEverySecond();
};

}  // namespace hx
