/*
 * Drives the balloon from Update: delta counts the wait down, bPlay marks a flight that is due,
 * and age counts the flight down. SetDelta leads back to the start of a wait, on opening, after an
 * untapped flight, on Resume and when a tapped offer closes. A tap hands SetDelta to the float box
 * as its close action, so the next wait reads DropBoxInterval as that box left it. Update does
 * nothing until bVaild is set.
 */
#include "economy/UIBonusPercent.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BonusInterval.h"
#include "economy/UIBonusLayer.h"
#include "economy/UIFloatBoxLayer.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// The panels during which the balloon stands still: the bonus panel, and the float boxes its
// tap opened (their closing starts the next wait).
bool OfferOpen() {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) {
        return false;
    }
    // A panel that is still loading counts too, so a second tap before the box appears does not
    // open another one.
    for (const char* name :
         {UIBonusLayer::NAME, UIFloatBoxLayer::NAME, UIPurchaseAirDropLayer::NAME}) {
        if (ui->IsOpen(name) || ui->IsLoading(name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UIBonusPercent::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    if (engine::Transform* bonus = root.GetTransform().Find("layer_fly/btn_bonus")) {
        btn_bonus = &bonus->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no layer_fly/btn_bonus");
    }
    img_balloon = BindChild<engine::ui::Button>(root, "layer_fly/btn_bonus/img_balloon");
    UIHelp::OnBtnClick(img_balloon, [this] { PressBalloon(); });
    bVaild = AdPointsController::Instance().IsPointActivated(EAdPointType::AirDrop);
    animator = root.GetComponentInChildren<engine::Animator>();
    animationClipName = "UIBonusPercent_2";
    if (animator != nullptr && animator->HasClip(animationClipName)) {
        maxAge = animator->GetClipLength(animationClipName);
    }
    // Comes last, because it copies maxAge into age, hides btn_bonus and stops the animator, which
    // are all set above.
    SetDelta();
}

void UIBonusPercent::ShowBalloon(bool iShow) {
    if (btn_bonus != nullptr && btn_bonus->ActiveSelf() != iShow) {
        btn_bonus->SetActive(iShow);
    }
}

bool UIBonusPercent::BalloonShown() const {
    return btn_bonus != nullptr && btn_bonus->ActiveSelf();
}

void UIBonusPercent::SetDelta() {
    delta =
        static_cast<float>(GameDataManager::Instance().GetGameData().playerInfo.DropBoxInterval);
    age = maxAge;
    ShowBalloon(false);
    if (animator != nullptr) {
        animator->SetSpeed(0.0f);
    }
    // Arms the next flight. Update clears it when the balloon starts, so the clip and the log
    // event start once per flight.
    bPlay = true;
}

void UIBonusPercent::Pause() {
    // About eleven and a half days. What was left of the old wait is lost, as Resume starts a full
    // one.
    delta = kPausedDelta;
    ShowBalloon(false);
}

void UIBonusPercent::Resume() {
    SetDelta();
}

void UIBonusPercent::UnlockBonus() {
    int& interval = GameDataManager::Instance().GetGameData().playerInfo.DropBoxInterval;
    interval = BonusInterval::OriginalTime(ERemoteCfg::AirDrop, interval, NAME);
    bPlay = true;
    bVaild = true;
    // No wait this time: the balloon flies at the next Update that finds no offer open.
    delta = 0.0f;
}

void UIBonusPercent::OnClick() {
    GameLog::Error(NAME, "Click Bonus");
}

void UIBonusPercent::Update() {
    if (!bVaild || OfferOpen()) {
        return;
    }
    // The frame that uses up the wait still returns: with 0.01 s left and a frame of 0.02 s delta
    // becomes -0.01, and the flight starts one Update later.
    if (delta > 0.0f) {
        delta -= GetScene()->GetTime().DeltaTime();
        return;
    }
    if (bPlay) {
        ShowBalloon(true);
        if (animator != nullptr) {
            // SetDelta left the speed at 0, so without this the clip would stand still.
            animator->SetSpeed(1.0f);
            animator->Play(animationClipName, -1, 0.0f);
        }
        bPlay = false;
        QelSdk::logEvent(BuildingManager::Instance().isEventScene ? "event_vip_bonus_event"
                                                                  : "vip_bonus_event");
    }
    if (age < 0.0f) {
        SetDelta();
    }
    age -= GetScene()->GetTime().DeltaTime();
}

void UIBonusPercent::PressBalloon() {
    if (!BalloonShown() || OfferOpen()) {
        return;
    }
    const bool noAds = GameDataManager::Instance().GetGameData().playerInfo.NoMoreAds;
    // The box may outlive this panel, so the close action holds a handle and does nothing once the
    // panel is gone.
    engine::Handle<UIBonusPercent> self(this);
    auto restart = [self] {
        if (UIBonusPercent* balloon = self.Get()) {
            balloon->SetDelta();
        }
    };
    // The box with the purchase button needs both a high-value player and NoMoreAds unset;
    // everyone else gets the plain box.
    if (!AdManager::Instance().isUserHighValue() || noAds) {
        auto data = std::make_shared<UIFloatBoxLayerData>();
        data->closeCallback = restart;
        UIMgr::OpenPanel(UIFloatBoxLayer::NAME, data, PanelLevel::Common);
    } else {
        auto data = std::make_shared<UIPurchaseAirDropLayerData>();
        data->closeCallback = restart;
        UIMgr::OpenPanel(UIPurchaseAirDropLayer::NAME, data, PanelLevel::Common);
    }
    QelSdk::logEvent(BuildingManager::Instance().isEventScene ? "event_vip_bonus_click"
                                                              : "vip_bonus_click");
}

}  // namespace hx
