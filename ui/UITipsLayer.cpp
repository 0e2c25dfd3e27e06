/*
 * Shows a rotating hint and, by chance, an offer of gold for watching a video. OnOpen picks the
 * hint, rolls for the offer and fixes the amount; the buttons then end in Leave, which tells the
 * opener and closes. Two flags steer this: _left lets the opener be told once per opening, and
 * _videoPending blocks the buttons while a video is running.
 */
#include "ui/UITipsLayer.h"

#include <climits>

#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_TipsCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/NoAdStrategyManager.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

// The drifting box's default chance in percent that the popup offers the video bonus.
constexpr int kDefaultAppearRate = 50;
// The merge rate of the video gold the bonus is based on.
constexpr float kVideoMergeRate = 6.0f;

}  // namespace

// Takes the video reward at the merge rate above and multiplies it by the floating box's reward
// rate. Amounts stay strings throughout: "1000" at a rate of 1.5 gives "1500".
std::string UITipsLayer::CalGold() {
    const std::string video = EarningController::Instance().GetAdRewardCoins(kVideoMergeRate);
    const double rate =
        NoAdStrategyManager::Instance().getRewardRate(ENoAdStrategy::AD_TYPE_FLOATBOX);
    return NumberUtil::MulFactorFloor(video, rate);
}

void UITipsLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Tips", "Texture/Tips/panel");
    engine::GameObject& root = *GetGameObject();
    if (engine::Transform* group = root.GetTransform().Find("img_box/layer_group")) {
        layer_group = &group->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no img_box/layer_group");
    }
    txt_gold = BindChild<engine::ui::Text>(root, "img_box/layer_group/txt_gold");
    txt_des = BindChild<engine::ui::Text>(root, "img_box/txt_des");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_freeGet = BindChild<engine::ui::Button>(root, "img_box/btn_freeGet");
    btn_adGet = BindChild<engine::ui::Button>(root, "img_box/btn_adGet");
}

void UITipsLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UITipsLayerData>(iData);
    // Never null after this, so Leave can read the callback without a check.
    _info = data != nullptr ? data : std::make_shared<UITipsLayerData>();
    _left = false;
    _videoPending = false;
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_freeGet.Get(), [this] { PressFreeGet(); });
    UIHelp::OnBtnClick(btn_adGet.Get(), [this] { PressAdGet(); });

    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const int n = player.tipsCnt;
    const auto& rows = EntityData_TipsCfgMgr::Instance().Dict();
    std::string hint;
    if (rows.Empty()) {
        GameLog::Error(NAME, "OnOpen(): the tips table has no rows");
    } else {
        // A counter made negative by a damaged save still picks a row.
        const int count = static_cast<int>(rows.Size());
        // In C++ the remainder keeps the sign of n, hence the second step: with 5 rows, 7 gives 2,
        // and -1 gives -1, then 4.
        const int index = ((n % count) + count) % count;
        const auto& row = (rows.begin() + index)->second;
        hint = Localization::Instance().Get(row->TipText);
    }
    // Stops at INT_MAX, as going further would overflow a signed int.
    player.tipsCnt = n < INT_MAX ? n + 1 : n;
    if (engine::ui::Text* des = txt_des.Get()) {
        des->SetText(hint);
    }

    const int roll = EarningController::Instance().Random(0, 99);
    const int rate = NoAdStrategyManager::Instance().getAppearRate(ENoAdStrategy::AD_TYPE_FLOATBOX,
                                                                   kDefaultAppearRate);
    // At a rate of 50, a roll of 49 makes the offer and a roll of 50 does not. n is the count
    // before this opening, so the very first popup comes without an offer, as does one with an
    // empty table.
    _offered = roll < rate && n > 0 && !rows.Empty();
    if (engine::GameObject* group = layer_group.Get()) {
        group->SetActive(_offered);
    }
    if (engine::ui::Button* ad = btn_adGet.Get()) {
        ad->GetGameObject()->SetActive(_offered);
    }
    // Clears the amount of an earlier opening, so that without an offer gold reads "0".
    gold.assign(1, '0');
    if (_offered) {
        gold = CalGold();
        if (engine::ui::Text* text = txt_gold.Get()) {
            std::string shown = NumberUtil::UnitFormat(gold);
            shown.insert(shown.begin(), '+');
            text->SetText(shown);
        }
    }
    QelSdkEvent payload;
    // Logged on opening, so it records which variant was shown and not which button was pressed.
    payload.type = std::string(_offered ? "ad" : "free");
    QelSdk::logEvent("building_gems_collect", payload);
}

std::string UITipsLayer::HintText() const {
    const engine::ui::Text* des = txt_des.Get();
    return des != nullptr ? des->GetText() : "";
}

void UITipsLayer::Leave() {
    if (_left) {
        return;
    }
    // Set before the callback runs, so a callback that leads back here returns at once instead of
    // calling itself again.
    _left = true;
    // The callback is copied to a local, so it stays valid even if _info is replaced while it
    // runs.
    if (auto callBack = _info->callBack) {
        callBack();
    }
    CloseSelf();
}

void UITipsLayer::PressClose() {
    // Ignored while a video is running; its result decides whether the popup leaves.
    if (!_videoPending) {
        Leave();
    }
}

void UITipsLayer::PressFreeGet() {
    if (!_videoPending) {
        Leave();
    }
}

void UITipsLayer::PressAdGet() {
    if (_videoPending || _left || !_offered) {
        return;
    }
    _videoPending = true;
    // The video may end after the popup was closed some other way: the player still gets the
    // gold watched for, and the opener hears once.
    engine::Handle<UITipsLayer> self(this);
    // Amount and record are copied for the callback, because the members may be gone or belong to
    // a later opening when the video ends.
    const std::string amount = gold;
    std::shared_ptr<UITipsLayerData> info = _info;
    UIHelp::WatchVideoAD("floatbox", [self, amount, info](bool iSuccess) {
        UITipsLayer* panel = self.Get();
        if (panel != nullptr) {
            // Cleared on failure as well, so the buttons work again and the video can be retried.
            panel->_videoPending = false;
        }
        if (!iSuccess) {
            return;  // the popup stays open with its offer
        }
        // The gold is added before the opener is told, and also when the panel no longer exists.
        UIHelp::AddCoin(amount, NAME);
        if (panel != nullptr) {
            panel->Leave();
        } else if (info->callBack) {
            info->callBack();
        }
    });
}

}  // namespace hx
