/*
 * Builds and maintains the entry buttons of the valid events. The start, level-ups, the periodic
 * refresh and the arrival of a server list all lead to CheckShowEvent, which collects the valid
 * records, makes or rebinds a button for each and then drops the buttons whose key is no longer
 * collected. boolInitialized stops later checks from building again until a new server list resets
 * it.
 */
#include "progression/EventBtnList.h"

#include <glm/glm.hpp>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "progression/EventEntanceBtn.h"
#include "progression/EventViews.h"

namespace hx {

void EventBtnList::Start() {
    CheckShowEvent();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnPlayerLevelUp, this, [this] { CheckShowEvent(); });
    // The server's list may come after the start and change the events: the buttons follow it
    // at once rather than at the next refresh.
    bus.AddEventListener(ListenerType::OnEventListRefreshed, this, [this] {
        // Without this reset CheckShowEvent would stop at its early return. The buttons in lists
        // are kept, so those whose event is still valid are rebound rather than made twice.
        boolInitialized = false;
        CheckShowEvent();
    });
}

void EventBtnList::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void EventBtnList::OnTimeRefresh(float, float) {
    CheckShowEvent();
}

void EventBtnList::CheckShowEvent() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    eventDatas.clear();
    for (const auto& [key, record] : data->playerInfo.GetValidEventDatas()) {
        eventDatas[key] = record;
    }
    // Returns before boolInitialized is set, so a later check can still build once events exist.
    if (eventDatas.empty()) {
        return;
    }
    // The locked case leaves boolInitialized false, so the level-up that unlocks the events gets
    // past this point.
    if (EventViews::EventsLocked() || boolInitialized) {
        // Said once: the check repeats every minute for as long as the island is shown.
        if (!_reportedNothingToBuild) {
            _reportedNothingToBuild = true;
            GameLog::Warning(NAME, "无需生成活动副本");
        }
        return;
    }
    for (const auto& [key, record] : data->playerInfo.GetValidEventDatas()) {
        if (!EventViews::HasHouse(*record)) {
            // Such an event could not be entered; its key stays out of the list.
            GameLog::Error(NAME, Format("CheckShowEvent(): the event {0} names the house {1}, "
                                        "which has no row; no button",
                                        key, record->RelatedId));
            // Taking the key out also lets ClearEventData remove a button made for this event
            // earlier. The loop runs over its own fetched list, so erasing from eventDatas does
            // not disturb it.
            eventDatas.erase(key);
            continue;
        }
        UpdateEventEntanceBtn(*record);
    }
    ClearEventData();
    boolInitialized = true;
}

// Rebinds the button of this key while its object still lives. An entry whose handle has gone
// empty falls through, and the new button takes its place under the same key.
void EventBtnList::UpdateEventEntanceBtn(EventDataInfo& iRecord) {
    const std::string key = iRecord.Key.value_or("");
    if (auto found = lists.find(key); found != lists.end() && found->second.Get() != nullptr) {
        found->second.Get()->InitEventId(&iRecord);
        return;
    }
    engine::GameObject* copy = btnItem.Instantiate(*GetTransform());
    EventEntanceBtn* button = copy != nullptr ? copy->GetComponent<EventEntanceBtn>() : nullptr;
    if (button == nullptr) {
        GameLog::Error(NAME, "UpdateEventEntanceBtn(): the template holds no EventEntanceBtn");
        if (copy != nullptr) {
            GetScene()->Destroy(copy);
        }
        return;
    }
    // The size is read before the new entry is added: the first button keeps the template's place,
    // and the third sits 2 * 130 = 260 lower.
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
        const glm::vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition(
            glm::vec2(at.x, at.y - kRowSpacing * static_cast<float>(lists.size())));
    }
    lists[key] = button;
    // The record is set before the copy is activated, so the button is not shown without its
    // event.
    button->InitEventId(&iRecord);
    copy->SetActive(true);
}

// Must run after eventDatas is complete, because a key missing there costs the button its object.
// The iterator moves on by ++ only for a kept entry; erase already returns the next one. An entry
// with an empty handle is simply dropped.
void EventBtnList::ClearEventData() {
    for (auto it = lists.begin(); it != lists.end();) {
        if (eventDatas.contains(it->first)) {
            ++it;
            continue;
        }
        if (EventEntanceBtn* button = it->second.Get()) {
            GetScene()->Destroy(button->GetGameObject());
        }
        it = lists.erase(it);
    }
}

}  // namespace hx
