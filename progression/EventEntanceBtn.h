// The island's event entrance, least form until the timed events are built: its button shows
// while the player has a current event record and opens that event's welcome panel. EventBtn,
// the world map's event button, does the same from the events' unlock level on.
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
    // (also below the events' unlock level: the HUD's list builds its buttons only from that
    // level on, and the world map's button stays locked below it).
    EventDataInfo* ShownEvent() const;
    // Shows the button exactly when there is an event to open.
    void Refresh();
    void OnClick();

  protected:
    void Start() override;
    virtual const char* ClickEventName() const { return "event_click"; }

  private:
    engine::Routine RefreshEverySecond();
};

// The world map's event button.
class EventBtn : public EventEntanceBtn {
  public:
    static constexpr const char* NAME = "EventBtn";

  protected:
    const char* ClickEventName() const override { return "map_event_click"; }
};

}  // namespace hx
