/*
 * Runs a map button that shows the phase and the countdown of the timed event on one house. Start
 * binds the views, takes the house id from the object's name, listens for level-ups and makes the
 * first check; that order matters, since the lookup needs the id and the icon needs its view. A
 * check that finds the events unlocked and a record present shows the title layer and starts a
 * single per-second routine, which rewrites the texts. Every step reads the record through
 * eventData(), so an absent record leaves the button quiet.
 */
#include "progression/EventBtn.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "progression/EventViews.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "world/BuildingManager.h"
#include "world/IslandController.h"

namespace hx {

void EventBtn::Start() {
    BindViews();
    UIHelp::OnBtnClick(btn.Get(), [this] { OnClick(); });
    InitializeView();
}

void EventBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void EventBtn::BindViews() {
    engine::GameObject& root = *GetGameObject();
    EventViews::Bind(root, "btn", btn);
    EventViews::BindObject(root, "layer_title", layer_title);
    EventViews::BindObject(root, "layer_time", layer_time);
    EventViews::Bind(root, "txt_time", txt_time);
    EventViews::Bind(root, "txt_title", txt_title);
    EventViews::Bind(root, "img_icon", img_icon);
}

void EventBtn::InitializeView() {
    InitHouseId();
    OnRegisterEvent();
    CheckShowEvent();
}

void EventBtn::OnRegisterEvent() {
    // A level-up can unlock the events.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnPlayerLevelUp, this,
                                                      [this] { CheckShowEvent(); });
}

void EventBtn::InitHouseId() {
    std::string_view name = GetGameObject()->Name();
    // "event_12" leaves "12" here; a name without the prefix is parsed as it stands.
    if (name.starts_with(kNamePrefix)) {
        name.remove_prefix(std::string_view(kNamePrefix).size());
    }
    int id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole rest of the name must be a number: for "12a" the parse stops at the "a", end falls
    // short and the name is refused. The number must also have a house row. On refusal houseId
    // stays 0, which keeps eventData() from searching.
    if (error != std::errc() || end != name.data() + name.size() ||
        EntityData_HouseCfgMgr::Instance().GetDataByID(id) == nullptr) {
        GameLog::Warning(NAME, "InitHouseId(): the object " + GetGameObject()->Name() +
                                   " names no house; the button shows no event");
        return;
    }
    houseId = id;
    if (engine::ui::Image* icon = img_icon.Get()) {
        const std::string sprite =
            EventViews::HouseSprite(houseId, IslandController::Instance().GetCurIslandWeather());
        EventViews::EnsureSprite(sprite);
        icon->SetSprite(sprite);
        icon->SetNativeSize();
    }
}

// Searches by house id until a record is found, then remembers its key and from then on asks by
// key only. A found record without a key is still returned, but the next call searches by house
// again.
EventDataInfo* EventBtn::eventData() {
    if (_eventKey.empty() && houseId > 0) {
        EventDataInfo* found =
            GameDataManager::Instance().GetGameData().playerInfo.GetEventDataByRelatedId(houseId);
        if (found != nullptr) {
            _eventKey = found->Key.value_or("");
        }
        return found;
    }
    return _eventKey.empty() ? nullptr : EventViews::FindRecord(_eventKey);
}

void EventBtn::CheckShowEvent() {
    bLock = EventViews::EventsLocked();
    OnRefreshBtnUI();
}

void EventBtn::OnRefreshBtnUI() {
    engine::GameObject* title = layer_title.Get();
    if (bLock || eventData() == nullptr) {
        if (title != nullptr) {
            title->SetActive(false);
        }
        return;
    }
    if (title != nullptr) {
        title->SetActive(true);
    }
    // Each level-up comes through here again; without the flag every one of them would start
    // another routine beside the first.
    if (!boolInvokeStart) {
        boolInvokeStart = true;
        StartRoutine(UpdateEverySecond());
    }
}

// The first update runs before the first wait, so the texts are right as soon as the title layer
// shows.
engine::Routine EventBtn::UpdateEverySecond() {
    while (true) {
        UpdateState();
        co_await engine::Seconds{1.0f};
    }
}

// Before the start dt counts down to BeginTime, for example 1000 - 940 = 60 seconds; while the
// event runs it counts to EndTime. At the end dt keeps its last value, and the time layer is
// hidden instead.
void EventBtn::UpdateState() {
    const EventDataInfo* record = eventData();
    if (record == nullptr) {
        return;
    }
    const auto now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    const char* titleKey = nullptr;
    bool ended = false;
    if (record->IsNoticeBegin()) {
        dt = record->BeginTime - now;
        titleKey = "UITexts_B_71";
    } else if (record->IsBegin()) {
        dt = record->EndTime - now;
        titleKey = "UITexts_B_68";
    } else if (record->IsEnd()) {
        titleKey = "UITexts_B_72";
        ended = true;
    }
    if (engine::ui::Text* title = txt_title.Get(); title != nullptr && titleKey != nullptr) {
        title->SetText(Localization::Instance().Get(titleKey));
    }
    if (engine::GameObject* time = layer_time.Get(); time != nullptr && ended) {
        time->SetActive(false);
    }
    if (engine::ui::Text* time = txt_time.Get()) {
        time->SetText(TimeUtil::GetTimeFormatD(dt));
    }
}

// Asks for the lock afresh instead of reading bLock, which is only renewed at the start and at
// level-ups. The click is logged for unlocked players even when no record is found.
void EventBtn::OnClick() {
    if (EventViews::EventsLocked()) {
        GameLog::Warning(NAME, "当前等级未到达解锁条件");
        return;
    }
    if (const EventDataInfo* record = eventData()) {
        EventViews::OpenWelcome(*record);
    }
    QelSdk::logEvent("map_event_click");
}

}  // namespace hx
