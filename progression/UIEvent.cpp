/*
 * Keeps the event screen's clock running and turns bus flags and button presses into tweens.
 * Opening the panel sets the title once and starts a routine that rewrites the time label each
 * second from the record eventData() finds. Two bus events carry a bool that fades the up or down
 * button through Fade(), which both buttons share while each keeps its own target alpha. A press
 * ends in OnCameraScrollMove(), where both directions use one tween id, so the latest press wins.
 */
#include "progression/UIEvent.h"

#include <limits>
#include <memory>

#include "core/EventArg.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "progression/EventViews.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// An empty argument list, or a first argument that is not a bool, counts as false, so such an
// event fades the button out.
bool FlagOf(const EventArgs& iArgs) {
    const bool* flag = iArgs.empty() ? nullptr : std::get_if<bool>(&iArgs[0]);
    return flag != nullptr && *flag;
}

}  // namespace

void UIEvent::InitUI(const UIDataPtr&) {
    EventViews::EnsureSprite("Texture/Event/up");
    engine::GameObject& root = *GetGameObject();
    btn_up = BindChild<engine::ui::Button>(root, "btn_up");
    btn_down = BindChild<engine::ui::Button>(root, "btn_down");
    txt_time = BindChild<engine::ui::Text>(root, "img_timeBar/txt_time");
    txt_title = BindChild<engine::ui::Text>(root, "img_timeBar/txt_title");
    UIHelp::OnBtnClick(btn_up.Get(), [this] { OnScrollToTop(); });
    UIHelp::OnBtnClick(btn_down.Get(), [this] { OnScrollToBottom(); });
}

void UIEvent::RegisterUIEvent() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // Both handlers capture this, so neither may be called once the panel is gone.
    bus.AddEventListener(ListenerType::OnEventLeaveFirstFloor, this,
                         [this](const EventArgs& a) { CheckShowBtnUpLayer(FlagOf(a)); });
    bus.AddEventListener(ListenerType::OnEventLeaveCurrentFloor, this,
                         [this](const EventArgs& a) { CheckShowBtnDownLayer(FlagOf(a)); });
}

void UIEvent::OnOpen(const UIDataPtr&) {
    if (const EventDataInfo* record = eventData(); record != nullptr &&
                                                   txt_title.Get() != nullptr && record->Title &&
                                                   !record->Title->empty()) {
        txt_title.Get()->SetText(Localization::Instance().Get(*record->Title));
    }
    // UpdateEverySecond() has no exit of its own, so without this stop a reopened panel would run
    // a second clock loop beside the first.
    StopAllRoutines();
    StartRoutine(UpdateEverySecond());
}

EventDataInfo* UIEvent::eventData() {
    // Once a key is known the panel stays with that event and no longer asks for the current one.
    // A record without a key leaves _eventKey empty, so the next call asks again.
    if (!_eventKey.empty()) {
        return EventViews::FindRecord(_eventKey);
    }
    GameData* data = GameDataManager::Instance().FindGameData();
    EventDataInfo* record = data != nullptr ? data->playerInfo.GetCurEventData() : nullptr;
    if (record != nullptr) {
        _eventKey = record->Key.value_or("");
    }
    return record;
}

engine::Routine UIEvent::UpdateEverySecond() {
    while (true) {
        // Written before the wait, so the label does not show stale text for the first second.
        UpdateTime();
        co_await engine::Seconds{1.0f};
    }
}

void UIEvent::UpdateTime() {
    if (engine::ui::Text* time = txt_time.Get()) {
        time->SetText(TimeUtil::GetTimeFormatFixTwo(BuildingManager::GetTime(eventData())));
    }
}

std::string UIEvent::TimeText() const {
    const engine::ui::Text* time = txt_time.Get();
    return time != nullptr ? time->GetText() : std::string();
}

void UIEvent::CheckShowBtnUpLayer(bool iShow) {
    Fade(btn_up.Get(), _upTarget, iShow);
}

void UIEvent::CheckShowBtnDownLayer(bool iShow) {
    Fade(btn_down.Get(), _downTarget, iShow);
}

void UIEvent::Fade(engine::ui::Button* iButton, float& ioTarget, bool iShow) {
    auto* image =
        iButton != nullptr ? iButton->GetGameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // ioTarget starts at -1, which equals neither 1 nor 0, so the first call is decided by the
    // image's alpha alone: an image already at 1 that is asked to show starts no tween.
    const float target = iShow ? 1.0f : 0.0f;
    // The flags come every frame: a fade already on its way to the target goes on.
    if (image->Colour().a == target || ioTarget == target) {
        return;
    }
    ioTarget = target;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // A fade running the other way has to stop first, or two tweens would write the same alpha in
    // turn.
    tweens.KillTarget(image);
    engine::ui::Image* faded = image;
    tweens.Float([faded] { return faded->Colour().a; },
                 [faded](float a) {
                     // The colour is read again at each step and only its alpha replaced, so a
                     // tint set during the fade is kept.
                     glm::vec4 c = faded->Colour();
                     c.a = a;
                     faded->SetColour(c);
                 },
                 target, kFadeSeconds, image);
}

void UIEvent::OnScrollToTop() {
    OnCameraScrollMove(kTopY);
}

void UIEvent::OnScrollToBottom() {
    // The lowest float stands for "no position". It survives when there is no house or when the
    // house leaves y alone, and then the camera stays where it is.
    float y = std::numeric_limits<float>::lowest();
    if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
        house->GetCurrentSundriesPosY(y);
    }
    if (y != std::numeric_limits<float>::lowest()) {
        OnCameraScrollMove(y);
    }
}

void UIEvent::OnCameraScrollMove(float iTargetY) {
    if (!BuildingManager::Instance().isEventScene) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::Transform* rig = camera != nullptr ? camera->GetTransform()->Parent() : nullptr;
    if (rig == nullptr) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // Stops the move still under way, so pressing up and then down does not leave two tweens
    // pulling the rig apart.
    tweens.Kill(kCameraTweenId);
    tweens.MoveAxis(rig, engine::TweenManager::Axis::Y, iTargetY, kMoveSeconds)
        .SetId(kCameraTweenId);
}

}  // namespace hx
