/*
 * Lists the rank bands stored in one event's record, one stacked row per band. InitUI takes the
 * event key from the panel data, hides the fixed last row and runs InitData, which copies the
 * bands and hands them to Draw. Draw makes a row for each band with an upper place, while
 * FillLastRow fills the fixed row for the open-ended one. That row's active flag is the state the
 * two share: it must be off before Draw runs, because Draw reads it to decide whether the row
 * takes part in the stacking.
 */
#include "progression/UIEventRankRewardsLayer.h"

#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/UIEventRankRewardItem.h"
#include "progression/UIEventRankRewardsLayerData.h"

namespace hx {

namespace {

// Gives nullptr both for a missing path and for an object without a Text, so callers need a single
// check.
engine::ui::Text* TextAt(engine::GameObject& iRow, const char* iPath) {
    engine::Transform* t = iRow.GetTransform().Find(iPath);
    return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void UIEventRankRewardsLayer::InitUI(const UIDataPtr& iData) {
    mData = std::dynamic_pointer_cast<UIEventRankRewardsLayerData>(iData);
    if (mData == nullptr) {
        // With no data, or data of another type, an empty key stands in, so InitData can read
        // mData without a null check.
        mData = std::make_shared<UIEventRankRewardsLayerData>();
        _data.clear();
    }
    engine::GameObject& root = *GetGameObject();
    anim = engine::Handle<engine::Animator>(root.GetComponent<engine::Animator>());
    if (engine::Transform* last = FindDeep(root.GetTransform(), "lastRankItem")) {
        lastRankItem = &last->GetGameObject();
        // Must come before InitData: only FillLastRow turns the row on again, so without an
        // open-ended band it stays hidden and takes no space.
        lastRankItem->SetActive(false);
    } else {
        GameLog::Error(NAME, "InitUI():the layout has no lastRankItem");
    }
    InitData();
    // Wired even when InitData gave up early, so a panel without rows can still be closed.
    if (engine::Transform* close = FindDeep(root.GetTransform(), "btn_close")) {
        UIHelp::OnBtnClick(close->GetGameObject().GetComponent<engine::ui::Button>(),
                           [this] { CloseAnim(); });
    } else {
        GameLog::Error(NAME, "InitUI():the layout has no btn_close");
    }
}

void UIEventRankRewardsLayer::InitData() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        GameLog::Error(NAME, "InitData():玩家数据不存在！!");
        return;
    }
    EventDataInfo* record = data->playerInfo.GetEventDataByKey(mData->EventKey);
    if (record == nullptr) {
        GameLog::Error(NAME,
                       Format("InitData():活动副本数据不存在！!(EventKey:{0})", mData->EventKey));
        return;
    }
    // A copy, so Bands() keeps showing what was read here even if the record changes later.
    _data = record->RankRewards;
    Draw();
}

void UIEventRankRewardsLayer::Draw() {
    engine::Transform* parent =
        lastRankItem.Get() != nullptr ? lastRankItem->GetTransform().Parent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    for (const EventRankRewardItem& band : _data) {
        // A MaxRankNo of -1 marks the band without an upper place; it uses the fixed row, not a
        // copy of the template.
        if (band.MaxRankNo == -1) {
            FillLastRow(band);
            continue;
        }
        engine::GameObject* copy = normalRankItem.Instantiate(*parent);
        auto* row = copy != nullptr ? copy->GetComponent<UIEventRankRewardItem>() : nullptr;
        if (row == nullptr) {
            GameLog::Error(NAME, "Draw():normalRankItem makes no UIEventRankRewardItem");
            continue;
        }
        copy->SetActive(true);
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        row->InitByData(band);
        _rows.emplace_back(row);
    }
    // The open-ended band's row stays at the end whatever the bands' order.
    if (lastRankItem.Get() != nullptr && lastRankItem->ActiveSelf()) {
        lastRankItem->GetTransform().SetAsLastSibling();
    }
    // Stack the rows top-down in their order under the parent.
    float y = -spacing;
    // With spacing 10 and two rows 80 high, the rows land at y -10 and -100, and y ends at -190.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        auto* rect = child != nullptr
                         ? child->GetGameObject().GetComponent<engine::ui::RectTransform>()
                         : nullptr;
        // Hidden children are passed over without moving y, so they leave no gap.
        if (rect == nullptr || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        y -= rect->SizeDelta().y + spacing;
    }
    if (auto* content = parent->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        // y has run downwards, so -y is the height used, with one gap above the first row and one
        // below the last: 190 in the example above.
        content->SetSizeDelta({content->SizeDelta().x, -y});
    }
}

void UIEventRankRewardsLayer::FillLastRow(const EventRankRewardItem& iBand) {
    engine::GameObject* row = lastRankItem.Get();
    if (row == nullptr) {
        return;
    }
    row->SetActive(true);
    if (engine::ui::Text* places = TextAt(*row, "RankCol/RankNoTxt")) {
        // A band starting at 101 reads "101+".
        places->SetText(Format("{0}+", iBand.MinRankNo));
        places->SetColour({kLastBandGrey, kLastBandGrey, kLastBandGrey, 1.0f});
    }
    if (engine::ui::Text* gems = TextAt(*row, "RankReward/Gem/GemsNumTxt")) {
        // Only the first reward is shown, 50 as "x50"; a band without rewards blanks the label so
        // that no text from the layout remains.
        gems->SetText(iBand.Rewards.empty() ? std::string() : Format("x{0}", iBand.Rewards[0].Num));
    }
}

std::vector<UIEventRankRewardItem*> UIEventRankRewardsLayer::Rows() const {
    std::vector<UIEventRankRewardItem*> rows;
    for (const auto& handle : _rows) {
        // Rows whose handle no longer resolves are left out, so the result can be shorter than the
        // number of rows made.
        if (UIEventRankRewardItem* row = handle.Get()) {
            rows.push_back(row);
        }
    }
    return rows;
}

void UIEventRankRewardsLayer::CloseAnim() {
    if (_closing) {
        return;
    }
    // Never reset here, so further taps while the clip plays do not start the closing again.
    _closing = true;
    CloseAfterClip(anim.Get(), kCloseClip);
}

}  // namespace hx
