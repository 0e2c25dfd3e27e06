/*
 * Offers boxNum boxed workers for a video and adjusts the saved wait of the golden box by the
 * answer. Opening loads the time bounds that AddTime and SubTime hand to BonusInterval. A video
 * press shortens the wait before the video starts, and a failed video or a close without a press
 * calls AddTime. The reward is one worker kind, chosen from the highest worker reached, and it is
 * placed through MergeController.
 */
#include "economy/UIGoldenBoxLayer.h"

#include <algorithm>
#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/BOXType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "world/BuildingManager.h"

namespace hx {

BonusBounds UIGoldenBoxLayer::Defaults() {
    return {ConstValue::AD_DEFAULT_MIN_TIME, ConstValue::AD_DEFAULT_MAX_TIME,
            ConstValue::AD_DEFAULT_REDUCE_TIME};
}

void UIGoldenBoxLayer::InitUI(const UIDataPtr& iData) {
    UIMergeLayer::EnsureSprites();
    RefreshCfgValue();
    if (auto data = std::dynamic_pointer_cast<UIGoldenBoxLayerData>(iData)) {
        // Kept until OnDestroy, so it also runs when the panel closes after a video.
        onCloseCall_ = data->onCloseCall;
    }
    engine::GameObject& root = *GetGameObject();
    Localization& texts = Localization::Instance();
    if (auto* txt_gold = BindChild<engine::ui::Text>(root, "img_box/txt_gold")) {
        txt_gold->SetText(texts.Get("UITexts_B_44", {std::to_string(boxNum)}));
    }
    if (auto* txt_des = BindChild<engine::ui::Text>(root, "img_box/txt_des")) {
        txt_des->SetText(texts.Get("UITexts_B_45", {std::to_string(boxNum)}));
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressAdGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
}

void UIGoldenBoxLayer::RefreshCfgValue() {
    const BonusBounds bounds =
        BonusInterval::RefreshCfgValue(ERemoteCfg::GoldenBox, Defaults(), NAME);
    MinTime = bounds.MinTime;
    MaxTime = bounds.MaxTime;
    ReduceTime = bounds.ReduceTime;
}

void UIGoldenBoxLayer::AddTime() {
    GameData& data = GameDataManager::Instance().GetGameData();
    // The golden box has its own interval and its own count of closes in the save, so declining it
    // leaves the balloon's wait alone.
    BonusInterval::AddTime(data.playerInfo.GoldenBoxInterval, data.goldBoxCloseCount,
                           {MinTime, MaxTime, ReduceTime}, ENoAdStrategy::AD_TYPE_GOLDBOX);
}

void UIGoldenBoxLayer::SubTime() {
    GameData& data = GameDataManager::Instance().GetGameData();
    BonusInterval::SubTime(data.playerInfo.GoldenBoxInterval, data.goldBoxCloseCount,
                           {MinTime, MaxTime, ReduceTime}, ENoAdStrategy::AD_TYPE_GOLDBOX);
}

int UIGoldenBoxLayer::BonusWorkerId() {
    const int maxItem = GameDataManager::Instance().GetGameData().playerInfo.MaxItemId();
    auto top = EntityData_ManCfgMgr::Instance().GetDataByID(maxItem);
    // Seven levels below the best worker, but at least 2: level 20 gives 13, while level 8 or a
    // missing row gives 2.
    const int level = std::max(2, (top != nullptr ? top->Level : 0) - 7);
    const bool event = BuildingManager::Instance().isEventScene;
    for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
        // Event and normal workers can share a level, so the id range must match the current scene
        // too. The first match in the table wins.
        if (row != nullptr && row->Level == level && (id >= ConstValue::EventWorkManId) == event) {
            return id;
        }
    }
    GameLog::Error(NAME, Format("SendBonus():no {0} worker row of level {1}",
                                event ? "event" : "normal", level));
    return 0;
}

void UIGoldenBoxLayer::SendBonus() {
    const int id = BonusWorkerId();
    // 0 means that no row matched; BonusWorkerId has logged it and no box is given.
    if (id == 0) {
        return;
    }
    // A full board brings a tip but does not stop the payment: the loop below still hands over all
    // boxNum boxes.
    if (MergeController::GetEmptySpace().empty()) {
        UIHelp::ShowTip(PopTipsType::NotEnoughSpaces);
    }
    for (int i = 0; i < boxNum; ++i) {
        MergeController::GiveBoxItem(id, BOXType::Bonus);
    }
}

void UIGoldenBoxLayer::PressAdGet() {
    // SubTime runs before Video gets a say, so this test has to come first. Without it each
    // further tap during a video would shorten the wait again.
    if (Waiting() || offer_.Done()) {
        return;
    }
    // Set at the press and not at the answer, so a close after a failed video does not add to the
    // lengthening done by the callback below.
    isWatched = true;
    SubTime();
    offer_.Video(
        kTag,
        [this] {
            SendBonus();
            CloseSelf();
        },
        [this](bool iOk) {
            if (!iOk) {
                AddTime();
            }
        });
}

void UIGoldenBoxLayer::PressClose() {
    // A refused decline changes nothing: the panel stays open and the wait keeps its length.
    if (!offer_.Decline()) {
        return;
    }
    // Changes the save before closing, so the close action already finds the new interval.
    if (!isWatched) {
        AddTime();
    }
    CloseSelf();
}

void UIGoldenBoxLayer::OnDestroy() {
    Panel::OnDestroy();
    // Once only, also when the panel goes without its button (a scene change).
    PaidOffer::RunOnce(onCloseCall_);
}

}  // namespace hx
