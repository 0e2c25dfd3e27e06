/*
 * Ties an event panel to one saved record and keeps its buttons and countdown in step with the
 * clock. Opening builds a key from event id and start time, looks the record up by it and starts a
 * routine that picks the button once a second, while the frame update rewrites the time. The enter
 * and reward presses work from the same stored ids. Without a record the title and buttons are
 * left as they are.
 */
#include "ui/UIUndergroundWorldEvent.h"

#include <algorithm>
#include <memory>

#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "platform/QelSdk.h"
#include "progression/UIEventRewardLayer.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Null buttons are skipped. The shown button must not be passed again as one of the other two,
// because the hiding runs last and would win.
void ShowOnly(engine::ui::Button* iShown, engine::ui::Button* iA, engine::ui::Button* iB) {
    if (iShown != nullptr) {
        iShown->GetGameObject()->SetActive(true);
    }
    for (engine::ui::Button* other : {iA, iB}) {
        if (other != nullptr) {
            other->GetGameObject()->SetActive(false);
        }
    }
}

}  // namespace

void UIUndergroundWorldEvent::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_bg/btn_close");
    btn_noticeBegin = BindChild<engine::ui::Button>(root, "img_bg/btn_noticeBegin");
    txt_time = BindChild<engine::ui::Text>(root, "img_bg/txt_time");
    txt_title = BindChild<engine::ui::Text>(root, "img_bg/txt_title");
    btn_begin = BindChild<engine::ui::Button>(root, "img_bg/btn_begin");
    btn_end = BindChild<engine::ui::Button>(root, "img_bg/btn_end");
}

void UIUndergroundWorldEvent::OnOpen(const UIDataPtr& iData) {
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_begin.Get(), [this] { PressBegin(); });
    UIHelp::OnBtnClick(btn_end.Get(), [this] { PressEnd(); });
    auto data = std::dynamic_pointer_cast<UIUndergroundWorldEventData>(iData);
    // Missing data, or data of another type, leaves the ids of the previous opening (0 the first
    // time), and the key is built from those.
    if (data != nullptr) {
        _eventId = data->eventId;
        _startTime = data->startTime;
        _relatedId = data->relatedId;
    }
    _key = EventDataInfo::GenerateEventKey(_eventId, _startTime);
    _record = GameDataManager::Instance().GetGameData().playerInfo.GetEventDataByKey(_key);
    if (engine::ui::Text* title = txt_title.Get();
        title != nullptr && _record != nullptr && _record->Title && !_record->Title->empty()) {
        title->SetText(Localization::Instance().Get(*_record->Title));
    }
    // Without a record this is the one write of the countdown, since Update() skips then.
    ShowTime();
    // A routine left from an earlier opening has to end first, or two would run side by side.
    StopAllRoutines();
    if (_record != nullptr) {
        StartRoutine(UpdateEverySecond());
    }
}

engine::Routine UIUndergroundWorldEvent::UpdateEverySecond() {
    while (true) {
        UpdateBtn();
        co_await engine::Seconds{1.0f};
    }
}

void UIUndergroundWorldEvent::UpdateBtn() {
    if (_record == nullptr) {
        return;
    }
    // The first phase that holds wins; when none does, the buttons stay as they were.
    if (_record->IsNoticeBegin()) {
        ShowOnly(btn_noticeBegin.Get(), btn_begin.Get(), btn_end.Get());
    } else if (_record->IsBegin()) {
        ShowOnly(btn_begin.Get(), btn_noticeBegin.Get(), btn_end.Get());
    } else if (_record->IsEnd()) {
        ShowOnly(btn_end.Get(), btn_noticeBegin.Get(), btn_begin.Get());
    }
}

int UIUndergroundWorldEvent::RemainSeconds() const {
    // An unset or passed time (an inverted record, a deadline gone by) counts down no further.
    return std::max(0, BuildingManager::GetTime(_record));
}

void UIUndergroundWorldEvent::ShowTime() {
    if (engine::ui::Text* time = txt_time.Get()) {
        time->SetText(TimeUtil::GetTimeFormatD(RemainSeconds()));
    }
}

void UIUndergroundWorldEvent::Update() {
    const engine::ui::Text* time = txt_time.Get();
    // A hidden text is not rewritten, so no string is formatted for it.
    if (_record != nullptr && time != nullptr && time->GetGameObject()->ActiveInHierarchy()) {
        ShowTime();
    }
}

void UIUndergroundWorldEvent::PressBegin() {
    QelSdk::logEvent("event_welcome_enter_click");
    // House, event and start time are all ints, so a swapped order would still compile. Unlike
    // PressEnd(), this method does not close the panel itself.
    LoadingController::Instance().LoadEventScene(_relatedId, _eventId, _startTime, nullptr);
}

void UIUndergroundWorldEvent::PressEnd() {
    QelSdk::logEvent("event_welcome_reward_click");
    // The event is handed over through this static key and not through the panel data, so it must
    // be set before the panel opens.
    UIEventRewardLayer::eventKey = EventDataInfo::GenerateEventKey(_eventId, _startTime);
    UIMgr::OpenPanel(UIEventRewardLayer::NAME, std::make_shared<UIEventRewardLayerData>(),
                     PanelLevel::PopUI);
    CloseSelf();
}

std::string UIUndergroundWorldEvent::TimeText() const {
    const engine::ui::Text* t = txt_time.Get();
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
