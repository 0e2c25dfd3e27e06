/*
 * Runs the panel in two steps: InitUI copies the input and binds the children, then
 * RegisterUIEvent hooks the buttons, starts the fade and calls Fill, so InitUI has to come first.
 * PressClose and OnClose share closing_, and whichever runs first gives the boxes. Fill asks
 * CharacterShowMgr for a portrait by worker id and size, and OnDestroy releases it with the same
 * values, so data_.id and cacheRtWh must not change in between.
 */
#include "merge/UIUnlockWorkManLayer.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "platform/AdManager.h"
#include "world/BuildingManager.h"
#include "world/CharacterShowMgr.h"

namespace hx {

namespace {

std::string Localized(const std::string& iKey) {
    return Localization::Instance().Get(iKey);
}

}  // namespace

void UIUnlockWorkManLayer::InitUI(const UIDataPtr& iData) {
    UIMergeLayer::EnsureSprites();
    // If the record is null or of another type, data_ keeps its defaults and the later lookups run
    // with id and origin 0.
    if (auto data = std::dynamic_pointer_cast<UIUnlockWorkManLayerData>(iData)) {
        data_ = *data;
    }
    engine::GameObject& root = *GetGameObject();
    txt_name = BindChild<engine::ui::Text>(root, "img_bg/txt_name");
    txt_speed = BindChild<engine::ui::Text>(root, "img_bg/txt_speed");
    txt_earn = BindChild<engine::ui::Text>(root, "img_bg/txt_earn");
    img_icon = BindChild<engine::ui::Image>(root, "img_bg/img_icon");
    btn_close = BindChild<engine::ui::Button>(root, "img_bg/btn_close");
    btn_adGet = BindChild<engine::ui::Button>(root, "img_bg/btn_adGet");
    // Static, so that StepDone can answer without a panel object; OnDestroy clears it again.
    alive_ = true;
}

void UIUnlockWorkManLayer::RegisterUIEvent() {
    UIHelp::OnBtnClick(btn_close, [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet, [this] { PressClose(); });
    // The opening: the panel fades in over half a second while it is filled.
    auto* group = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = GetGameObject()->AddComponent<engine::ui::CanvasGroup>();
    }
    // The tween goes from the current alpha to 1, so a group left at 1 would show no fade at all.
    group->SetAlpha(0.0f);
    engine::TweenManager::Instance().Float([group] { return group->Alpha(); },
                                           [group](float v) { group->SetAlpha(v); }, 1.0f,
                                           kFadeTime, GetGameObject());
    Fill();
    // The board may not be open, and then there is no guide to release.
    if (auto* board = UIMgr::GetPanel<UIMergeLayer>()) {
        board->releaseWeakGuide();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/new_worker");
    }
    GameLog::Info(NAME, "Unlock完成耗时: " + std::to_string(TimeUtil::GetTimeStamp(true)));
}

// Each part is filled only if its child was found, so a layout without one still shows the rest.
// The halves of the origin worker do not depend on the new worker's row; when that row is missing,
// the fill stops after them with a logged error and gold keeps its "0".
void UIUnlockWorkManLayer::Fill() {
    engine::GameObject& root = *GetGameObject();
    const auto& workers = EntityData_ManCfgMgr::Instance();
    // Hidden before any lookup, so an early return below leaves no stale icon on show.
    if (img_icon != nullptr) {
        img_icon->GetGameObject()->SetActive(false);
    }
    // A missing origin row only leaves the two halves out and is not logged.
    if (auto origin = workers.GetDataByID(data_.origin)) {
        for (const char* half :
             {"UImerge_Ani/layer_effect/img_l", "UImerge_Ani/layer_effect/img_r"}) {
            engine::Transform* t = root.GetTransform().Find(half);
            auto* image =
                t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
            if (image != nullptr) {
                t->GetGameObject().SetActive(true);
                image->SetSprite(origin->Icon);
                // The native size has to be set before the scaling, which multiplies whatever size
                // is there: a sprite of 100 by 50 ends up 280 by 140.
                image->SetNativeSize();
                if (auto* rect = t->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
                    rect->SetSizeDelta(rect->SizeDelta() * 2.8f);
                }
            }
        }
    }
    auto row = workers.GetDataByID(data_.id);
    if (row == nullptr) {
        GameLog::Error(NAME, "Fill(): no worker row " + std::to_string(data_.id));
        return;
    }
    // The reward may carry quote marks around its text. Every quote at either end is dropped and
    // those inside stay, so "500" in quotes becomes plain 500 and a text of quotes alone becomes
    // empty.
    gold = row->FirstReward;
    while (!gold.empty() && gold.front() == '"') {
        gold.erase(gold.begin());
    }
    while (!gold.empty() && gold.back() == '"') {
        gold.pop_back();
    }
    // The icon gets its sprite but stays inactive; the worker is shown by the portrait in img_m.
    if (img_icon != nullptr) {
        img_icon->SetSprite(row->Icon);
        img_icon->SetNativeSize();
        img_icon->GetGameObject()->SetActive(false);
    }
    if (engine::Transform* m = root.GetTransform().Find("UImerge_Ani/layer_effect/img_m")) {
        auto* rect = m->GetGameObject().GetComponent<engine::ui::RectTransform>();
        auto* raw = m->GetGameObject().GetComponent<engine::ui::RawImage>();
        if (rect != nullptr && raw != nullptr) {
            const glm::vec2 size = rect->Size();
            // The size is cut to whole pixels, 255.8 becoming 255, and kept for the release in
            // OnDestroy. A size below one pixel either way skips the request here and the release
            // there.
            cacheRtWh = {static_cast<int>(size.x), static_cast<int>(size.y)};
            if (cacheRtWh.first > 0 && cacheRtWh.second > 0) {
                engine::RenderTexture* portrait = CharacterShowMgr::Instance().GetCharacterShow(
                    data_.id, cacheRtWh.first, cacheRtWh.second);
                raw->SetRenderTexture(portrait);
                // Without a portrait the object is hidden, so no empty picture is drawn.
                m->GetGameObject().SetActive(portrait != nullptr);
            }
        }
    }
    if (txt_name != nullptr) {
        txt_name->SetText(Localized(row->NickName));
    }
    // The level the merge reached, beside the two halves of the level before.
    if (auto* level = BindChild<engine::ui::Text>(root, "img_bg/txt_level")) {
        level->SetText(Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                                    {std::to_string(row->Level)}));
    }
    if (txt_speed != nullptr) {
        txt_speed->SetText(std::to_string(UIHelp::GetWorkManSpeedInfo(data_.id)));
    }
    if (txt_earn != nullptr) {
        const double perSec =
            EarningController::Instance().CalculateGoldPerSecPerWorkById(data_.id);
        // Rounded down before formatting, so 12.9 gold per second is shown from 12.
        txt_earn->SetText(NumberUtil::UnitFormat(UIHelp::CvtDouble(std::floor(perSec), true)) +
                          "/s");
    }
}

// The flag is set before the boxes are given, so neither a second press nor a later OnClose can
// give them again.
void UIUnlockWorkManLayer::PressClose() {
    if (closing_) {
        return;  // the closing sequence runs once: one set of boxes
    }
    closing_ = true;
    GiveBoxes();
    const bool event = BuildingManager::Instance().isEventScene;
    // Event scenes have their own threshold. A worker whose id equals it already asks for the ad.
    const int threshold =
        event ? ConstValue::MIN_UNLOCK_EVENT_WORKER_AD : ConstValue::MIN_UNLOCK_WORKER_AD;
    if (data_.id >= threshold) {
        // No callback is passed, so closing does not wait for the ad: CloseSelf follows the
        // request at once.
        AdManager::Instance().showInterstitial(InterstitialType::closeNewWorkUI, nullptr);
    }
    CloseSelf();
}

// BoxReward holds the worker id of the boxes and then their number: {4, 12} puts ten boxes of
// worker 4 on the board, since the number is capped at 10. A level below 3 is the normal case
// without a reward and returns silently, while a reward that is too short is logged.
void UIUnlockWorkManLayer::GiveBoxes() {
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(data_.id);
    if (row == nullptr || row->Level < 3) {
        return;
    }
    if (row->BoxReward.size() < 2) {
        GameLog::Error(NAME, "GiveBoxes(): worker " + std::to_string(data_.id) +
                                 " of level 3 or more has no box reward (BoxReward)");
        return;
    }
    const int boxId = row->BoxReward[0];
    const int count = std::min(row->BoxReward[1], 10);
    // Checked once before the loop, so an unknown worker gives no boxes at all. A count of zero or
    // less also gives none.
    if (EntityData_ManCfgMgr::Instance().GetDataByID(boxId) == nullptr) {
        GameLog::Error(NAME,
                       "GiveBoxes(): box reward worker " + std::to_string(boxId) + " has no row");
        return;
    }
    for (int i = 0; i < count; ++i) {
        MergeController::GiveBoxItem(boxId, BOXType::Normal);
    }
}

// Unlike PressClose, this path asks for no interstitial.
void UIUnlockWorkManLayer::OnClose() {
    // A close without the buttons (a scene change) gives the boxes too, once.
    if (!closing_) {
        closing_ = true;
        GiveBoxes();
    }
}

void UIUnlockWorkManLayer::OnDestroy() {
    Panel::OnDestroy();
    // destroyed_ answers for this one object through CheckGuideStepEnd, while alive_ answers for
    // the class through StepDone.
    destroyed_ = true;
    alive_ = false;
    // Both numbers are still 0 when Fill stopped before measuring img_m, and then there is nothing
    // to release.
    if (cacheRtWh.first > 0 && cacheRtWh.second > 0) {
        CharacterShowMgr::Instance().ReleaseCharaterShow(data_.id, cacheRtWh.first,
                                                         cacheRtWh.second);
    }
}

// This and the two getters below return an empty text when the label was not found in the layout.
std::string UIUnlockWorkManLayer::NameText() const {
    return txt_name != nullptr ? txt_name->GetText() : std::string();
}
std::string UIUnlockWorkManLayer::SpeedText() const {
    return txt_speed != nullptr ? txt_speed->GetText() : std::string();
}
std::string UIUnlockWorkManLayer::EarnText() const {
    return txt_earn != nullptr ? txt_earn->GetText() : std::string();
}

}  // namespace hx
