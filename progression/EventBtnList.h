// The island screen's list of event entry buttons: one copy of its template per valid event
// record, made the first time a check finds valid records at or above the events' unlock level
// (at start, at each level-up and every Interval seconds), and made again whenever the game
// server's event list arrives. Events whose house has no row get no button.
#pragma once

#include <map>
#include <string>

#include "core/UITimeRefresher.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"

namespace hx {

class EventDataInfo;
class EventEntanceBtn;

class EventBtnList : public UITimeRefresher {
  public:
    static constexpr const char* NAME = "EventBtnList";
    // The vertical distance between two entry buttons.
    static constexpr float kRowSpacing = 130.0f;

    // The entry button template (its root holds an EventEntanceBtn).
    engine::TemplateField btnItem;
    // The buttons made, by event key.
    std::map<std::string, engine::Handle<EventEntanceBtn>> lists;
    // The valid records of the last check, by event key (read during that check only).
    std::map<std::string, EventDataInfo*> eventDatas;
    bool boolInitialized = false;

    template <class V>
    void Reflect(V& v) {
        UITimeRefresher::Reflect(v);
        v.Field("btnItem", btnItem);
    }

    void CheckShowEvent();
    void OnTimeRefresh(float iInterval, float iElapsed) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool _reportedNothingToBuild = false;
    void UpdateEventEntanceBtn(EventDataInfo& iRecord);
    void ClearEventData();
};

}  // namespace hx
