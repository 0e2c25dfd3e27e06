#include "progression/EventEntanceBtn.h"

#include <memory>

#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "ui/UIUndergroundWorldEvent.h"

namespace hx {

void EventEntanceBtn::Start() {
    if (btn_event.Get() == nullptr) {
        if (engine::Transform* t = GetGameObject()->GetTransform().Find("btn_event")) {
            btn_event = t->GetGameObject().GetComponent<engine::ui::Button>();
        }
    }
    UIHelp::OnBtnClick(btn_event.Get(), [this] { OnClick(); });
    StartRoutine(RefreshEverySecond());
}

engine::Routine EventEntanceBtn::RefreshEverySecond() {
    while (true) {
        Refresh();
        co_await engine::Seconds{1.0f};
    }
}

EventDataInfo* EventEntanceBtn::ShownEvent() const {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr ||
        data->playerInfo.UserLevel() < ConstValue::GetUnlockLevel(FuncUnLockType::Event)) {
        return nullptr;
    }
    auto valid = data->playerInfo.GetValidEventDatas();
    return valid.empty() ? nullptr : valid.front().second;
}

void EventEntanceBtn::Refresh() {
    if (engine::ui::Button* button = btn_event.Get()) {
        button->GetGameObject()->SetActive(ShownEvent() != nullptr);
    }
}

void EventEntanceBtn::OnClick() {
    const EventDataInfo* event = ShownEvent();
    if (event == nullptr) {
        Refresh();
        return;
    }
    auto data = std::make_shared<UIUndergroundWorldEventData>();
    data->eventId = event->ID;
    data->startTime = event->BeginTime;
    data->relatedId = event->RelatedId;
    UIMgr::OpenPanel(UIUndergroundWorldEvent::NAME, data, PanelLevel::PopUI);
    QelSdk::logEvent(ClickEventName());
}

}  // namespace hx
