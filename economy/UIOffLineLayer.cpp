/*
 * Shows the gold earned while away and pays it once, at a rate set by the button pressed. OnOpen
 * wires the buttons, fills the texts through ShowData and decides whether the video button can be
 * offered yet. Close, video and gems all lead to Pay with 1, 2 or 3, and Pay has the
 * EarningController pay its pending gold, so the amount on show is display only. _waiting blocks
 * these three while an answer is due, and _paid blocks a second payment.
 */
#include "economy/UIOffLineLayer.h"

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

// Names are taken relative to img_box: "img_progressBG/img_progress" is looked up as
// "img_box/img_progressBG/img_progress".
template <class T>
engine::Handle<T> Bind(engine::GameObject& iRoot, const std::string& iName) {
    T* found = BindChild<T>(iRoot, "img_box/" + iName);
    return found != nullptr ? engine::Handle<T>(found) : engine::Handle<T>();
}

// Switches the component's whole object, children included; a button the layout lacks is passed
// over.
void SetActive(engine::Component* iComponent, bool iActive) {
    if (iComponent != nullptr) {
        iComponent->GetGameObject()->SetActive(iActive);
    }
}

}  // namespace

void UIOffLineLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_gold = Bind<engine::ui::Text>(root, "txt_gold");
    img_progress = Bind<engine::ui::Image>(root, "img_progressBG/img_progress");
    txt_time = Bind<engine::ui::Text>(root, "txt_time");
    txt_maxTime1 = Bind<engine::ui::Text>(root, "txt_maxTime1");
    btn_close = Bind<engine::ui::Button>(root, "btn_close");
    btn_adGet = Bind<engine::ui::Button>(root, "btn_adGet");
    btn_adEnable = Bind<engine::ui::Button>(root, "btn_adEnable");
    btn_gemGet = Bind<engine::ui::Button>(root, "btn_gemGet");
    btn_help = Bind<engine::ui::Button>(root, "btn_help");
    if (engine::Transform* help = root.GetTransform().Find("img_box/layer_help")) {
        layer_help = engine::Handle<engine::GameObject>(&help->GetGameObject());
    } else {
        GameLog::Error(NAME, "layout has no img_box/layer_help");
    }
}

void UIOffLineLayer::OnOpen(const UIDataPtr& iData) {
    // An ad that loads while the panel is open brings the button as well, besides the readiness
    // query below.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnRewardAdLoaded, this,
                                                      [this] { ShowVideoButton(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet.Get(), [this] { PressAdGet(); });
    UIHelp::OnBtnClick(btn_gemGet.Get(), [this] { PressGemGet(); });
    UIHelp::OnBtnClick(btn_help.Get(), [this] { PressHelp(); });
    const auto* data = dynamic_cast<const UIOffLineLayerData*>(iData.get());
    // Missing data, or data of another type, shows the defaults: no gold and 0 of 120 minutes.
    ShowData(data != nullptr ? *data : UIOffLineLayerData{});
    if (engine::GameObject* help = layer_help.Get()) {
        help->SetActive(false);
    }
    // With NoMoreAds the button is offered at once, without asking whether a video is ready.
    if (GameDataManager::Instance().GetGameData().playerInfo.NoMoreAds) {
        ShowVideoButton();
        return;
    }
    // Comes before the query: if the answer arrived at once, setting the buttons afterwards would
    // hide the video button again.
    SetActive(btn_adEnable.Get(), true);
    SetActive(btn_adGet.Get(), false);
    std::weak_ptr<int> alive = _alive;
    QelSdk::isRewardAdReady([this, alive] {
        if (!alive.expired()) {
            ShowVideoButton();
        }
    });
}

void UIOffLineLayer::ShowVideoButton() {
    SetActive(btn_adEnable.Get(), false);
    SetActive(btn_adGet.Get(), true);
}

void UIOffLineLayer::ShowData(const UIOffLineLayerData& iData) {
    _shown = iData;
    const std::string minute = Localization::Instance().Get("min");
    if (engine::ui::Text* gold = txt_gold.Get()) {
        gold->SetText(
            Format("+{0}", NumberUtil::UnitFormat(iData.gold.empty() ? "0" : iData.gold)));
    }
    if (engine::ui::Image* bar = img_progress.Get()) {
        // Divided by 60 to match iData.min, which is in minutes. The bar takes its cap from the
        // constant and the text below from iData.maxMin, so a change to one does not move the
        // other.
        const float cap = static_cast<float>(ConstValue::MAX_OFFLINE_TIME / 60);
        bar->SetFillAmount(NumberUtil::CalculateProgress(static_cast<float>(iData.min), cap));
    }
    if (engine::ui::Text* time = txt_time.Get()) {
        time->SetText(Format("{0}{1}", iData.min, minute));
    }
    if (engine::ui::Text* maxTime = txt_maxTime1.Get()) {
        maxTime->SetText(Format("{0}{1}", iData.maxMin, minute));
    }
}

void UIOffLineLayer::Pay(int iMultiplier) {
    if (_paid) {
        return;
    }
    // Set before the payment, so nothing that the payment sets off can pay a second time.
    _paid = true;
    EarningController::Instance().PayPendingOfflineGold(iMultiplier);
    CloseSelf();
}

// Closing is itself a collection at the plain rate. While a video or gem answer is due the press
// is ignored, so that answer can still pay its higher rate.
void UIOffLineLayer::PressClose() {
    if (!_waiting) {
        Pay(1);
    }
}

void UIOffLineLayer::PressAdGet() {
    if (_waiting || _paid) {
        return;
    }
    _waiting = true;
    std::weak_ptr<int> alive = _alive;
    UIHelp::WatchVideoAD("offline", [this, alive](bool iOk) {
        if (alive.expired()) {
            return;  // the panel is gone: the answer pays nothing
        }
        // Cleared whatever the answer: after a failed video the gold is still unpaid and every way
        // of collecting is open again.
        _waiting = false;
        if (iOk) {
            Pay(2);
        }
    });
}

void UIOffLineLayer::PressGemGet() {
    if (_waiting || _paid) {
        return;
    }
    _waiting = true;
    std::weak_ptr<int> alive = _alive;
    // Pays only once the gems are confirmed; a refusal leaves the panel open with the gold
    // uncollected.
    UIHelp::CostGem("offline", ConstValue::OFFLINE_COST_GEM, [this, alive](bool iOk) {
        if (alive.expired()) {
            return;
        }
        _waiting = false;
        if (iOk) {
            Pay(3);
        }
    });
}

void UIOffLineLayer::PressHelp() {
    if (engine::GameObject* help = layer_help.Get()) {
        // A toggle, so the same button opens and closes the help, which OnOpen starts hidden.
        help->SetActive(!help->ActiveSelf());
    }
}

}  // namespace hx
