/*
 * Fills a special guest's reveal card, wires its share and close buttons and turns the character
 * under a drag. InitUI binds the widgets, then OnOpen takes the guest id, without which neither
 * sharing nor releasing the character has a subject. A close runs from PressClose through a flight
 * event whose callbacks reach CloseUI, or straight to CloseUI when the flight's target panel is
 * absent. The flags _flying and _closed keep repeated taps and the flight's two callbacks from
 * closing the popup twice.
 */
#include "workers/UINewGuestLayer.h"

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardCard.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "workers/GuestWidgets.h"
#include "world/CharacterShowMgr.h"
#include "world/PanelParticleExtension.h"

namespace hx {

namespace {

// Passed as both width and height when OnDestroy releases the character show.
constexpr int kPortraitSize = 512;

}  // namespace

void UINewGuestLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "layer_special/btn_close"));
    btn_share = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "layer_special/btn_share"));
    if (engine::Transform* reward =
            root.GetTransform().Find("layer_special/btn_share/layer_reward")) {
        layer_reward = engine::Handle<engine::GameObject>(&reward->GetGameObject());
        if (auto* text = BindChild<engine::ui::Text>(
                root, "layer_special/btn_share/layer_reward/txt_reward")) {
            text->SetText(Format("+{0} \U0001F48E", guest_widgets::kShareGems));
        }
    } else {
        GameLog::Error(NAME, "layout has no layer_special/btn_share/layer_reward");
    }
}

// The steps run in a fixed order: the id is checked before any button is wired, and Callback runs
// last, so it finds the card and the reward badge already set. With an unknown id the method
// returns early and Callback is not run.
void UINewGuestLayer::OnOpen(const UIDataPtr& iData) {
    // Input of another kind, or none, reads as an empty one.
    mPrivateData = std::dynamic_pointer_cast<UINewGuestLayerData>(iData);
    if (mPrivateData == nullptr) {
        mPrivateData = std::make_shared<UINewGuestLayerData>();
    }
    _id = mPrivateData->id;
    // Nothing to reveal without the guest's row: the popup goes at once rather than showing an
    // empty card.
    if (EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(_id) == nullptr) {
        GameLog::Error(NAME, Format("OnOpen(): no guest {0}; closed", _id));
        CloseUI();
        return;
    }
    UIHelp::OnBtnClick(btn_share.Get(), [this] { PressShare(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    // guestCard is a reflected field and is not bound in InitUI, so it has its own null check
    // here.
    if (RewardCardGuest* card = guestCard.Get()) {
        RewardDropInfo reward;
        reward.type = RewardType::SpecialGuest;
        reward.entity_id = _id;
        reward.num = "1";
        card->initContent(reward);
    } else {
        GameLog::Error(NAME, "layout has no guest card");
    }
    SetShown(layer_reward.Get(), isShowReward);
    if (mPrivateData->Callback) {
        mPrivateData->Callback();
    }
}

bool UINewGuestLayer::RewardShown() const {
    engine::GameObject* reward = layer_reward.Get();
    return reward != nullptr && reward->ActiveSelf();
}

// The badge is hidden whatever the share did, so it advertises the gems only until the first
// press.
void UINewGuestLayer::PressShare() {
    guest_widgets::ShareGuest(NAME, _id, isShowReward);
    SetShown(layer_reward.Get(), false);
}

void UINewGuestLayer::PressClose() {
    if (_flying || _closed) {
        return;
    }
    // The flight is played by the HUD's shop button bar; without it there is nowhere to fly, so
    // the popup closes at once.
    if (UIMgr::GetPanel(kFlightTarget) == nullptr) {
        CloseUI();
        return;
    }
    // Set before the event is triggered, so a second tap cannot start another flight.
    _flying = true;
    auto flight = std::make_shared<PanelParticleEffData>();
    flight->EffectKey = kFlightEffect;
    flight->TargetPanelName = kFlightTarget;
    flight->EffectType = PanelParticleEffType::Move;
    // The parameters are positional: start point, name of the widget to fly to, speed.
    flight->EffectParam = {GetGameObject()->GetTransform().Position(), std::string(kFlightWidget),
                           kFlightSpeed};
    // The callbacks may run after the panel is gone, so they hold a handle and test it instead of
    // capturing this.
    engine::Handle<UINewGuestLayer> self(this);
    flight->StartCall = [self](engine::GameObject*) {
        if (UINewGuestLayer* panel = self.Get()) {
            panel->CloseUI();
        }
    };
    // Runs after StartCall in a normal flight, when CloseUI finds _closed set and does nothing.
    // The effect object is destroyed here, and it may be null.
    flight->CallBack = [self](engine::GameObject* iEffect) {
        if (iEffect != nullptr) {
            iEffect->GetScene().DestroyImmediate(iEffect);
        }
        // A flight that could not start still closes the popup.
        if (UINewGuestLayer* panel = self.Get()) {
            panel->CloseUI();
        }
    };
    EventListenerManager::Instance().Trigger(ListenerType::OnTrigPanelParticleEffect,
                                             {EventArg(flight)});
}

void UINewGuestLayer::CloseUI() {
    if (_closed) {
        return;
    }
    CloseSelf();
}

float UINewGuestLayer::TurnFor(float iDeltaX, float iFrameTime) const {
    return guest_widgets::TurnFor(rotateSpeed, iDeltaX, iFrameTime);
}

void UINewGuestLayer::DragTo(const glm::vec2& iTo, float iFrameTime) {
    RewardCardGuest* card = guestCard.Get();
    guest_widgets::DragTurn(card != nullptr ? card->GetCharacterGO() : nullptr, rotateSpeed,
                            touchPointStart, iTo, iFrameTime);
}

void UINewGuestLayer::OnBeginDrag(engine::ui::PointerEventData& data) {
    // Restarts the measure at the finger, otherwise the first OnDrag would turn the character by
    // the gap from the previous drag.
    touchPointStart = data.position;
}

void UINewGuestLayer::OnDrag(engine::ui::PointerEventData& data) {
    DragTo(data.position, GetScene()->GetTime().DeltaTime());
}

// The one place that sets _closed; CloseUI, PressClose and CheckGuideStepEnd all read it.
void UINewGuestLayer::OnClose() {
    _closed = true;
}

void UINewGuestLayer::OnDestroy() {
    RewardCardGuest* card = guestCard.Get();
    if (engine::GameObject* model = card != nullptr ? card->GetCharacterGO() : nullptr) {
        // Undoes the turn left by dragging, while the card can still give its model and before the
        // show is released.
        model->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    // An id of 0 is the default of empty input, so there is no guest to release.
    if (_id != 0) {
        CharacterShowMgr::Instance().ReleaseCharaterShow(_id, kPortraitSize, kPortraitSize);
    }
    Panel::OnDestroy();
}

}  // namespace hx
