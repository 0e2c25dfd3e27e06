#include "progression/UIEventRewardLayer.h"

#include "core/Format.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"

namespace hx {

std::string UIEventRewardLayer::eventKey;

void UIEventRewardLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_title = BindChild<engine::ui::Text>(root, "img_bg/txt_title");
    txt_info = BindChild<engine::ui::Text>(root, "img_bg/txt_info");
    btn_close = BindChild<engine::ui::Button>(root, "img_bg/btn_close");
    btn_ok = BindChild<engine::ui::Button>(root, "img_bg/btn_ok");
}

void UIEventRewardLayer::OnOpen(const UIDataPtr&) {
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_ok.Get(), [this] { PressClose(); });
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const EventDataInfo* record = player.GetEventDataByKey(eventKey);
    std::string title = "Event rewards";
    std::string info = "This event is over.";
    if (record != nullptr) {
        if (record->Title && !record->Title->empty()) {
            title = Localization::Instance().Get(*record->Title);
        }
        const EventRankSettlementRewardItem& settled = record->RankSettlementRewards;
        if (EventDataInfo::GenerateEventKey(settled.EventId, settled.StartTime) == eventKey &&
            settled.MyRankNo > 0) {
            info = Format("You ranked No.{0}.", settled.MyRankNo);
        } else {
            info = "Your ranking is settled when the event's rewards are handed out.";
        }
        if (record->RankRewarded) {
            info += "\nRewards collected.";
        }
    }
    if (engine::ui::Text* t = txt_title.Get()) {
        t->SetText(title);
    }
    if (engine::ui::Text* t = txt_info.Get()) {
        t->SetText(info);
    }
}

std::string UIEventRewardLayer::InfoText() const {
    const engine::ui::Text* t = txt_info.Get();
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
