// One entry button of the island screen's event list (EventBtnList): the event's icon, the
// layer of its phase (announced, running with the time to its end, ended) and a click that
// opens the event's welcome panel.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class EventDataInfo;

class EventEntanceBtn : public engine::Component {
  public:
    static constexpr const char* NAME = "EventEntanceBtn";

    // The views; those the template leaves unset are taken by name below the object
    // ("img_icons": every image whose object name begins with "img_icon").
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::ui::Text> txt_time;
    std::vector<engine::Handle<engine::ui::Image>> img_icons;
    engine::Handle<engine::GameObject> layer_noticeBegin;
    engine::Handle<engine::GameObject> layer_begin;
    engine::Handle<engine::GameObject> layer_end;

    template <class V>
    void Reflect(V& v) {
        v.Field("btn", btn);
        v.Field("txt_time", txt_time);
        v.Field("layer_noticeBegin", layer_noticeBegin);
        v.Field("layer_begin", layer_begin);
        v.Field("layer_end", layer_end);
    }

    // Shows the record's event (its icon on every icon image); null shows none.
    void InitEventId(EventDataInfo* iRecord);
    // The record shown: looked up by its key in the player record at each call, so a record
    // the event list replaced or dropped is never read; null without one.
    EventDataInfo* eventData() const;
    void InitializeView();
    void OnClick();
    // The layer of the record's phase; the time to the end while it runs.
    void UpdateState();

  protected:
    void Start() override;
    void Update() override;

  private:
    void BindViews();

    std::string _eventKey;
    bool _bound = false;
};

}  // namespace hx
