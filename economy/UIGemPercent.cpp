/*
 * Shows and pays the gem claim of one house, working from the time of its last claim and its
 * configured period. Compute does the arithmetic without any state, Now feeds it the clock, the
 * save and the config row, and both the display and the claim go through Now. Update runs each
 * frame, but _shownSecond limits redrawing to once a second; setting it to -1 forces the next
 * redraw. A claim stores the same time it was checked against, which empties the bar.
 */
#include "economy/UIGemPercent.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "world/HouseController.h"

namespace hx {

namespace {

template <class T>
engine::Handle<T> Bind(engine::GameObject& iRoot, const std::string& iPath) {
    T* found = BindChild<T>(iRoot, iPath);
    // A missing widget gives an empty handle, which is why UpdateUI tests each one before use.
    return found != nullptr ? engine::Handle<T>(found) : engine::Handle<T>();
}

engine::Handle<engine::GameObject> BindObject(engine::GameObject& iRoot, const std::string& iPath) {
    if (engine::Transform* t = iRoot.GetTransform().Find(iPath)) {
        return engine::Handle<engine::GameObject>(&t->GetGameObject());
    }
    GameLog::Error(iRoot.Name(), "layout has no " + iPath);
    return {};
}

}  // namespace

UIGemPercent::Figures UIGemPercent::Compute(std::int64_t iNow, std::int64_t iLastEarned,
                                            float iPeriodHours) {
    Figures f;
    // The integer part of the hours times 3600, as the period is configured.
    f.period = static_cast<std::int64_t>(iPeriodHours * 3600.0f);
    const std::int64_t run = iNow - iLastEarned;
    // Also catches periods under one second: 0.0001 h is 0.36 s and is cut to 0. Leaving here
    // keeps the division below from meeting a zero period.
    if (f.period <= 0) {
        // No period to wait for: full at once; a claim still needs a second since the last so
        // that taps in the same second pay once.
        f.period = 0;
        f.elapsed = 0;
        f.fill = 1.0f;
        f.percent = 100;
        f.ready = run >= 1;
        return f;
    }
    // A last claim in the future makes run negative and counts as 0; a long absence stops at the
    // period.
    f.elapsed = std::clamp<std::int64_t>(run, 0, f.period);
    f.ready = run >= f.period;
    f.fill = static_cast<float>(static_cast<double>(f.elapsed) / static_cast<double>(f.period));
    // Rounds down, so 100 appears no earlier than ready: 1799 s of 1800 s gives 99, and 450 s
    // gives 25.
    f.percent = static_cast<int>(f.elapsed * 100 / f.period);
    return f;
}

void UIGemPercent::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    layer_info = BindObject(root, "layer_info");
    img_bg = Bind<engine::ui::Button>(root, "layer_info/img_bg");
    img_percent = Bind<engine::ui::Image>(root, "layer_info/img_bg/img_percent");
    img_timeBG = BindObject(root, "layer_info/img_timeBG");
    txt_percent = Bind<engine::ui::Text>(root, "layer_info/img_bg/txt_percent");
    txt_time = Bind<engine::ui::Text>(root, "layer_info/img_timeBG/txt_time");
    txt_gem = Bind<engine::ui::Text>(root, "layer_info/txt_gem");
}

void UIGemPercent::OnOpen(const UIDataPtr& iData) {
    const auto* data = dynamic_cast<const UIGemPercentData*>(iData.get());
    // Opened without a house, it shows the house in use.
    _houseId = data != nullptr && data->houseId >= 0 ? data->houseId
                                                     : HouseController::GetCurrentHouseId();
    UIHelp::OnBtnClick(img_bg.Get(), [this] { OnBtnClaim(); });
    // Forces a draw, as the panel may be opened for another house within the second already shown.
    _shownSecond = -1;
    UpdateUI();
}

void UIGemPercent::Update() {
    UpdateUI();
}

UIGemPercent::Figures UIGemPercent::Now(std::int64_t& oNow) const {
    oNow = TimeUtil::GetTimeStamp(true);
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(_houseId);
    const HouseInfo* info = HouseController::GetHouseInfo(_houseId, false);
    // Without a record the last claim counts as now, so run is 0 and the house is not ready.
    const std::int64_t last = info != nullptr ? info->LastEarnedTime() : oNow;
    return Compute(oNow, last, row != nullptr ? row->Period : 0.0f);
}

void UIGemPercent::UpdateUI() {
    std::int64_t now = 0;
    const Figures f = Now(now);
    if (now == _shownSecond) {
        return;  // the figures change once a second
    }
    _shownSecond = now;
    if (engine::ui::Image* bar = img_percent.Get()) {
        bar->SetFillAmount(f.fill);
    }
    if (engine::GameObject* timeBg = img_timeBG.Get()) {
        // Hides the time left once the period is full. Without a period both figures are 0, so it
        // is hidden then too.
        timeBg->SetActive(f.elapsed < f.period);
    }
    if (engine::ui::Text* percent = txt_percent.Get()) {
        percent->SetText(Format("{0}%", f.percent));
    }
    if (engine::ui::Text* time = txt_time.Get()) {
        // After 1800 s of a 7200 s period this shows the remaining 5400 s.
        time->SetText(TimeUtil::GetTimeFormatH(f.period - f.elapsed));
    }
    if (engine::ui::Text* gem = txt_gem.Get()) {
        const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(_houseId);
        gem->SetText(Format("+{0}", NumberUtil::UnitFormat(std::to_string(row ? row->Gems : 0))));
    }
}

void UIGemPercent::OnBtnClaim() {
    // Checked before Now, because a missing row gives a period of 0 there and the claim could look
    // ready.
    if (HouseController::GetHouseInfo(_houseId, false) == nullptr ||
        EntityData_HouseCfgMgr::Instance().GetDataByID(_houseId) == nullptr) {
        GameLog::Error(NAME, Format("OnBtnClaim():no record or row of house {0}", _houseId));
        return;
    }
    std::int64_t now = 0;
    if (!Now(now).ready) {
        UIHelp::ShowTip(PopTipsType::GemsNotReady);
        return;
    }
    EventListenerManager::Instance().Trigger("GuideReceiveGem");
    // Passes on the time that was found ready, so the new period starts at that very second.
    ReceiveGem(now);
    QelSdkEvent payload;
    payload.type = std::to_string(_houseId);
    QelSdk::logEvent("building_gems_collect", payload);
}

void UIGemPercent::ReceiveGem(std::int64_t iNow) {
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(_houseId);
    HouseInfo* info = HouseController::GetHouseInfo(_houseId, false);
    if (row == nullptr || info == nullptr) {
        return;
    }
    UIHelp::AddGem(row->Gems, NAME);
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerGemChangeEff);
    // Restarts the period from the claim and drops any time beyond it. A second tap in the same
    // second finds run at 0 and is refused.
    info->LastEarnedTime(static_cast<int>(iNow));
    // The full bar may have been drawn in this same second, and UpdateUI would then skip the
    // redraw. It has to follow the new claim time, or the old figures would be drawn again.
    _shownSecond = -1;
    UpdateUI();
}

}  // namespace hx
