// The entry panel of one timed event: its title, its countdown and the button of its phase: a
// notice button before it begins, an enter button while it runs (loads the event scene) and a
// reward button after its end (opens the event's reward panel).
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class EventDataInfo;

class UIUndergroundWorldEventData : public PanelData {
  public:
    int eventId = 0;
    // The event's begin time stamp (seconds), part of its key.
    int startTime = 0;
    // The event's house, loaded when the player enters.
    int relatedId = 0;
};

class UIUndergroundWorldEvent : public Panel {
  public:
    static constexpr const char* NAME = "UIUndergroundWorldEvent";

    // Shows the button of the event's phase; without a record nothing changes.
    void UpdateBtn();
    // The seconds the countdown shows: to the begin, the end or the reward deadline by phase,
    // never below 0 (also 0 without a record).
    int RemainSeconds() const;

    void PressClose() { CloseSelf(); }
    void PressBegin();
    void PressEnd();

    engine::ui::Button* CloseButton() const { return btn_close.Get(); }
    engine::ui::Button* NoticeButton() const { return btn_noticeBegin.Get(); }
    engine::ui::Button* BeginButton() const { return btn_begin.Get(); }
    engine::ui::Button* EndButton() const { return btn_end.Get(); }
    std::string TimeText() const;
    const EventDataInfo* Record() const { return _record; }
    const std::string& EventKey() const { return _key; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    engine::Routine UpdateEverySecond();
    void ShowTime();

    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_noticeBegin;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Text> txt_title;
    engine::Handle<engine::ui::Button> btn_begin;
    engine::Handle<engine::ui::Button> btn_end;
    int _eventId = 0;
    int _startTime = 0;
    int _relatedId = 0;
    std::string _key;
    // The player's record of the event, kept for the panel's lifetime (records live in the
    // player record for the whole run).
    EventDataInfo* _record = nullptr;
};

}  // namespace hx
