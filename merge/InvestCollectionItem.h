// One of the shop's three daily piece offers: a collection piece or a guest shard shown on its
// reward card, bought once for a rewarded video (first row) or for gems (other rows; the
// quality's gem price per piece). A bought offer is marked "0" in the saved list and its
// buttons go inert until the shop redraws its offers.
#pragma once

#include <functional>

#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class ExploreReward;

class InvestCollectionItem : public engine::Component {
  public:
    static constexpr const char* NAME = "InvestCollectionItem";
    static constexpr const char* kPlacement = "shopFragment";
    static constexpr const char* kOnSale = "1";
    static constexpr const char* kSold = "0";

    engine::Handle<ExploreReward> rewardPiece;
    engine::Handle<ExploreReward> rewardCollection;
    engine::Handle<engine::ui::Button> btn_ad;
    engine::Handle<engine::ui::Button> btn_gem;
    engine::Handle<engine::ui::Text> text_gem;

    void InitContent(const RewardDropInfo& iData, int iItemIndex);
    void PressAd();
    void PressGem();

    const RewardDropInfo& Reward() const { return reward; }
    int CostGem() const { return costGem; }
    int Index() const { return index; }
    ExploreReward* Item() const { return item.Get(); }
    // On sale: the saved record says "1" and the offer has a price.
    bool Buyable() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("rewardPiece", rewardPiece);
        v.Field("rewardCollection", rewardCollection);
        v.Field("btn_ad", btn_ad);
        v.Field("btn_gem", btn_gem);
        v.Field("text_gem", text_gem);
    }

  private:
    void Bind();
    void RefreshButtons();
    // Marks the row busy and runs the payment; its answer delivers on success.
    void Pay(const std::function<void(std::function<void(bool)>)>& iPayment);
    void Deliver();
    // The quality of the offered piece (0 when its row is missing).
    int Quality() const;

    engine::Handle<ExploreReward> item;
    RewardDropInfo reward;
    int costGem = 0;
    int index = -1;
    bool _bound = false;
    // The offer has a quality of 1 to 3 and a whole piece count.
    bool _sellable = false;
    // A video or gem payment is on its way: further presses wait for its answer.
    bool _pending = false;
    int _generation = 0;  // counts fills; a payment answers only the fill it started on
};

}  // namespace hx
