// The timed event's button on the island map: an object named "event_" + house id whose title
// layer shows, from the events' unlock level on, the phase of the event on that house and its
// countdown. Its click opens the event's welcome panel.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class EventDataInfo;

class EventBtn : public engine::Component {
  public:
    static constexpr const char* NAME = "EventBtn";
    static constexpr const char* kNamePrefix = "event_";

    // The views; each one the template leaves unset is taken by its name below the object.
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::GameObject> layer_time;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Text> txt_title;
    engine::Handle<engine::GameObject> layer_title;
    engine::Handle<engine::ui::Image> img_icon;

    // The seconds the countdown shows.
    int dt = 0;
    // The event house of the object's name; 0 when the name names no house.
    int houseId = 0;
    // The per-second update has been started.
    bool boolInvokeStart = false;
    // The player is below the events' unlock level.
    bool bLock = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("btn", btn);
        v.Field("layer_time", layer_time);
        v.Field("txt_time", txt_time);
        v.Field("txt_title", txt_title);
        v.Field("layer_title", layer_title);
        v.Field("img_icon", img_icon);
    }

    // The valid event on houseId, looked up until one is found; then that record, read by its
    // key (a record the event list replaces or drops is never read through a stale pointer).
    EventDataInfo* eventData();
    void InitializeView();
    void InitHouseId();
    void CheckShowEvent();
    void OnRefreshBtnUI();
    void UpdateState();
    void OnClick();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnRegisterEvent();
    void BindViews();
    engine::Routine UpdateEverySecond();

    std::string _eventKey;
};

}  // namespace hx
