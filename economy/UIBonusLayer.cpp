/*
 * Offers the bricks of one moment's income for a video or for gems. InitUI fixes the amount and
 * the interval bounds, both ways of paying end in PayMaterial, and each choice moves the saved
 * DropBoxInterval: starting a video shortens it, a failed video or a plain refusal lengthens it.
 */
#include "economy/UIBonusLayer.h"

#include <cmath>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "economy/UIFloatBoxLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

void UIBonusLayer::InitUI(const UIDataPtr& iData) {
    // Missing data or data of another type leaves the close callback unset; the panel still works.
    if (auto data = std::dynamic_pointer_cast<UIBonusLayerData>(iData)) {
        closeCallback_ = data->closeCallback;
    }
    const BonusBounds bounds =
        BonusInterval::RefreshCfgValue(ERemoteCfg::AirDrop, UIFloatBoxLayer::Defaults(), NAME);
    MinTime = bounds.MinTime;
    MaxTime = bounds.MaxTime;
    ReduceTime = bounds.ReduceTime;
    isWatched = false;
    // Read once, so the amount shown is the one paid even if the income changes while the panel is
    // open.
    brick = EarningController::Instance().GetCollectMaxWorkerBrickPerSec();
    engine::GameObject& root = *GetGameObject();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressAdGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_gemGet"),
                       [this] { PressGemGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
    if (auto* txt_gem = BindChild<engine::ui::Text>(root, "img_box/btn_gemGet/txt_gem")) {
        txt_gem->SetText(std::to_string(kGemPrice));
    }
    if (auto* txt_gold = BindChild<engine::ui::Text>(root, "img_box/txt_gold")) {
        txt_gold->SetText(Format("+{0}", UIHelp::CvtDouble(brick)));
    }
}

void UIBonusLayer::Lengthen() {
    int& interval = GameDataManager::Instance().GetGameData().playerInfo.DropBoxInterval;
    interval = BonusInterval::Lengthened(interval, {MinTime, MaxTime, ReduceTime});
}

void UIBonusLayer::Shorten() {
    int& interval = GameDataManager::Instance().GetGameData().playerInfo.DropBoxInterval;
    interval = BonusInterval::Shortened(interval, {MinTime, MaxTime, ReduceTime});
}

void UIBonusLayer::PayMaterial() {
    // Only whole bricks are paid: 12.7 adds 12, while 0.4 adds 0 and raises no effect, though the
    // panel still closes.
    const double whole = std::floor(brick);
    UIHelp::AddMaterial(static_cast<int>(whole));
    if (whole > 0.0) {
        EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerBrickChangeEff);
    }
    CloseSelf();
}

void UIBonusLayer::PressAdGet() {
    if (Waiting() || offer_.Done()) {
        return;
    }
    // Set on the press, not on success: after a failed video Lengthen has already run, and
    // PressClose must not lengthen a second time.
    isWatched = true;
    Shorten();
    offer_.Video(
        kTag, [this] { PayMaterial(); },
        [this](bool iOk) {
            if (!iOk) {
                Lengthen();
            }
        });
}

void UIBonusLayer::PressGemGet() {
    offer_.Gems(kTag, kGemPrice, [this] { PayMaterial(); });
}

void UIBonusLayer::PressClose() {
    // A refused Decline keeps the panel open and the interval untouched.
    if (!offer_.Decline()) {
        return;
    }
    if (!isWatched) {
        Lengthen();
    }
    CloseSelf();
}

void UIBonusLayer::OnDestroy() {
    Panel::OnDestroy();
    // Tied to destruction, so the callback follows a payment as well as a refusal.
    PaidOffer::RunOnce(closeCallback_);
}

}  // namespace hx
