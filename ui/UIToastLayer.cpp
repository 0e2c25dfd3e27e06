/*
 * Delivers each new text to one of three places: the list of the panel already playing, the record
 * of a panel still on its way, or a new record that a panel is then opened with. Pending() and the
 * panel's _info refer to the same shared record, so texts added before OnOpen are played by the
 * same PlayQueue run as the first one. InitUI has to bind the strip before OnOpen starts the
 * queue, since PlayQueue reads the clip length once at its beginning.
 */
#include "ui/UIToastLayer.h"

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "world/PanelParticleExtension.h"

namespace hx {

namespace {

// The record of a toast opened but not loaded yet: texts added meanwhile go into it.
std::weak_ptr<UIToastLayerData>& Pending() {
    // Held weakly, so this static never keeps a record alive: once the other owners let go of it,
    // lock() gives null.
    static std::weak_ptr<UIToastLayerData> pending;
    return pending;
}

}  // namespace

void UIToastLayer::Reset() {
    Pending().reset();
}

void UIToastLayer::AddToast(int /*toastType*/, const EventArgs& iArgs) {
    if (iArgs.empty()) {
        GameLog::Error(NAME, "AddToast(): no text given");
        return;
    }
    std::string text = iArgs[0].Is<std::string>() ? iArgs[0].Get<std::string>() : std::string();
    // The panel can exist before OnOpen has given it a record, so _info is tested as well; in that
    // case the text goes on to the pending record below.
    if (auto* open = UIMgr::GetPanel<UIToastLayer>(); open != nullptr && open->_info != nullptr) {
        open->_info->contentList.push_back(std::move(text));
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (manager != nullptr && manager->IsOpen(NAME)) {
        if (auto pending = Pending().lock()) {
            pending->contentList.push_back(std::move(text));
        }
        return;
    }
    auto data = std::make_shared<UIToastLayerData>();
    data->contentList.push_back(std::move(text));
    // Stored before the panel is opened, so that a toast added during the opening already finds
    // this record.
    Pending() = data;
    UIMgr::OpenPanel<UIToastLayer>(PanelLevel::Toast, data);
}

void UIToastLayer::InitUI(const UIDataPtr&) {
    engine::Transform* strip = GetTransform()->Find(kClip);
    if (strip == nullptr) {
        GameLog::Error(NAME, std::string("layout has no ") + kClip);
        return;
    }
    AchiveToast = &strip->GetGameObject();
    _text = strip->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
    _animator = strip->GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

// Data of another type or null becomes an empty list, with which PlayQueue closes the panel
// straight away. The old routines are stopped first, because two queues would write to the same
// strip.
void UIToastLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIToastLayerData>(iData);
    _info = data != nullptr ? data : std::make_shared<UIToastLayerData>();
    _played = 0;
    StopAllRoutines();
    StartRoutine(PlayQueue());
}

engine::Routine UIToastLayer::PlayQueue() {
    engine::Animator* animator = _animator.Get();
    const float wait = animator != nullptr ? animator->GetClipLength(kClip) : 0.0f;
    // The size is read again on each round and the entry is reached by index, since AddToast may
    // append, and so reallocate the vector, while the routine waits. With a clip of 1.5 seconds,
    // three texts take 4.5 seconds.
    for (std::size_t i = 0; i < _info->contentList.size(); ++i) {
        if (engine::ui::Text* text = _text.Get()) {
            text->SetText(_info->contentList[i]);
        }
        if (engine::Animator* live = _animator.Get()) {
            live->Play(kState, -1, 0.0f);
        }
        ++_played;
        if (wait > 0.0f) {
            co_await engine::Seconds{wait};
        } else {
            co_await engine::NextFrame{};  // never a tight loop over a strip without its clip
        }
    }
    CloseSelf();
}

std::string UIToastLayer::ShownText() const {
    const engine::ui::Text* text = _text.Get();
    return text != nullptr ? text->GetText() : "";
}

// Without the HUD menu the call returns early and callBack is not run. If the strip was not found,
// the flight starts from the panel's own position.
void UIToastLayer::ShowFlyEffect(std::function<void()> callBack) {
    if (UIMgr::GetPanel("UIMenu") == nullptr) {
        return;
    }
    auto flight = std::make_shared<PanelParticleEffData>();
    flight->EffectKey = std::string("toastFlyEff");
    flight->TargetPanelName = std::string("UIMenu");
    flight->EffectType = PanelParticleEffType::Move;
    const engine::GameObject* strip = AchiveToast.Get();
    const glm::vec3 from =
        strip != nullptr ? strip->GetTransform().Position() : GetTransform()->Position();
    flight->EffectParam = {from, std::string("btn_management/img_geticon"), 10.0f};
    flight->StartCall = [](engine::GameObject*) {};
    flight->CallBack = [callBack](engine::GameObject* iEffect) {
        if (iEffect != nullptr) {
            iEffect->GetScene().DestroyImmediate(iEffect);
        }
        if (callBack) {
            callBack();
        }
    };
    EventListenerManager::Instance().Trigger(ListenerType::OnTrigPanelParticleEffect,
                                             {EventArg(flight)});
}

}  // namespace hx
