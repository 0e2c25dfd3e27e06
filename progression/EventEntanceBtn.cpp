/*
 * Runs one event entry button: it binds the views, shows the event's icon and switches the layers
 * by the event's phase. InitEventId and Start both go through BindViews, so either may come first.
 * What ties the button to its event is the stored key: each frame and each click resolve it again,
 * and a key that no longer resolves leaves the layers as they were last set.
 */
#include "progression/EventEntanceBtn.h"

#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "data/save/EventDataInfo.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "progression/EventViews.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Walks the tree depth first and tests the descendants, not the root itself. A matching object is
// still descended into, so an icon nested in another icon is collected too.
void CollectIcons(engine::Transform& iRoot,
                  std::vector<engine::Handle<engine::ui::Image>>& oIcons) {
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        engine::Transform* child = iRoot.GetChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->GetGameObject().Name().starts_with("img_icon")) {
            if (auto* image = child->GetGameObject().GetComponent<engine::ui::Image>()) {
                oIcons.emplace_back(image);
            }
        }
        CollectIcons(*child, oIcons);
    }
}

}  // namespace

void EventEntanceBtn::BindViews() {
    if (_bound) {
        return;
    }
    // Set before the lookups, so the search runs once: a view not found now is not looked for on a
    // later call.
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    EventViews::Bind(root, "btn", btn);
    if (btn.Get() == nullptr) {
        if (auto* own = root.GetComponent<engine::ui::Button>()) {
            btn = own;
        }
    }
    EventViews::Bind(root, "txt_time", txt_time);
    EventViews::BindObject(root, "layer_noticeBegin", layer_noticeBegin);
    EventViews::BindObject(root, "layer_begin", layer_begin);
    EventViews::BindObject(root, "layer_end", layer_end);
    if (img_icons.empty()) {
        CollectIcons(root.GetTransform(), img_icons);
    }
}

void EventEntanceBtn::InitEventId(EventDataInfo* iRecord) {
    BindViews();
    // A null record and a record without a key both store an empty key, which eventData() reads as
    // no record.
    _eventKey = iRecord != nullptr ? iRecord->Key.value_or("") : std::string();
    if (iRecord == nullptr) {
        return;
    }
    const std::string sprite = EventViews::IconSprite(iRecord->RelatedId);
    EventViews::EnsureSprite(sprite);
    for (const auto& handle : img_icons) {
        if (engine::ui::Image* icon = handle.Get()) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
    }
    // Picks the layer at once instead of leaving the previous one up until the next Update.
    UpdateState();
}

EventDataInfo* EventEntanceBtn::eventData() const {
    return _eventKey.empty() ? nullptr : EventViews::FindRecord(_eventKey);
}

void EventEntanceBtn::Start() {
    InitializeView();
}

void EventEntanceBtn::InitializeView() {
    BindViews();
    UIHelp::OnBtnClick(btn.Get(), [this] { OnClick(); });
}

void EventEntanceBtn::OnClick() {
    if (const EventDataInfo* record = eventData()) {
        EventViews::OpenWelcome(*record);
    }
    // Logged even when the record is gone and no panel opens.
    QelSdk::logEvent("event_click");
}

void EventEntanceBtn::Update() {
    UpdateState();
}

// The phases are tested in order and the first that holds wins, so one layer is shown at a time.
// When none holds, the layers keep their last state.
void EventEntanceBtn::UpdateState() {
    const EventDataInfo* record = eventData();
    if (record == nullptr) {
        return;
    }
    if (record->IsNoticeBegin()) {
        SetShown(layer_noticeBegin, true);
        SetShown(layer_begin, false);
        SetShown(layer_end, false);
    } else if (record->IsBegin()) {
        SetShown(layer_noticeBegin, false);
        SetShown(layer_begin, true);
        SetShown(layer_end, false);
        if (engine::ui::Text* time = txt_time.Get()) {
            time->SetText(TimeUtil::GetTimeFormatD(BuildingManager::GetTime(record)));
        }
    } else if (record->IsEnd()) {
        SetShown(layer_noticeBegin, false);
        SetShown(layer_begin, false);
        SetShown(layer_end, true);
    }
}

}  // namespace hx
