// The reward-list popup: one item view per reward in a horizontal strip, a claim and a close
// button, and for a settled event ranking a line with the event and the rank. It may grant the
// rewards itself when it opens; on closing it plays the top bar's gain effects and the flight
// of a special-guest card. Every feature that pays a list of rewards opens it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/save/EventRankSettlementRewardItem.h"
#include "data/save/RewardDropInfo.h"
#include "engine/template/TemplateField.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class ExploreReward;

class UIExploreRewardLayerData : public PanelData {
  public:
    const std::vector<RewardDropInfo>& Datas() const { return datas; }
    void Datas(std::vector<RewardDropInfo> iDatas) { datas = std::move(iDatas); }
    std::optional<EventRankSettlementRewardItem> rankItem;
    bool autoSendReward = true;
    bool ShowGemEffect = true;
    bool ShowGoldEffect = true;

  private:
    std::vector<RewardDropInfo> datas;
};

class UIExploreRewardLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIExploreRewardLayer";

    // The item templates, one per reward kind (inline templates of the layout).
    engine::TemplateField rewardGold;
    engine::TemplateField rewardGem;
    engine::TemplateField rewardExploreTicket;
    engine::TemplateField rewardOrnament;
    engine::TemplateField rewardWorkMan;
    engine::TemplateField rewardSpecialGuest;
    engine::TemplateField rewardSkin;
    engine::TemplateField rewardPiece;
    engine::TemplateField rewardAvatar;
    engine::TemplateField rewardCollection;

    const std::vector<ExploreReward*>& Rewards() const { return rewards; }
    // The close action of both buttons; it runs once.
    void PressClose();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(rewardGold);
        HX_FIELD(rewardGem);
        HX_FIELD(rewardExploreTicket);
        HX_FIELD(rewardOrnament);
        HX_FIELD(rewardWorkMan);
        HX_FIELD(rewardSpecialGuest);
        HX_FIELD(rewardSkin);
        HX_FIELD(rewardPiece);
        HX_FIELD(rewardAvatar);
        HX_FIELD(rewardCollection);
    }

  protected:
    void OnOpen(const UIDataPtr& iData) override;

  private:
    const engine::TemplateField* TemplateOf(RewardType iType);
    // The card of one reward in the strip, when its kind has one.
    void ShowReward(const RewardDropInfo& iReward, engine::Transform* iContent);

    std::shared_ptr<UIExploreRewardLayerData> _info;
    std::vector<ExploreReward*> rewards;
    bool bGoldEffect = false;
    bool bGemEffect = false;
    bool bSpecialEffect = false;
    bool _closed = false;
};

}  // namespace hx
